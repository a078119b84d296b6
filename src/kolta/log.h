#pragma once
// Log channels, entries and log streams.
//
// A channel is a process-wide (name, kind, level) object. Writing starts by asking a
// channel for an entry; the entry handle writes to the channel's log stream, or does
// nothing when the channel is switched off. An entry ends when its last handle dies.
// Each entry line starts with "[name] " and "error: " or "warning: "; further lines of
// the entry are indented by the width of that prefix.
#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>

#include "kolta/file.h"
#include "kolta/log_levels.h"

namespace kolta {

// The stream buffer behind a log stream: prefixes entries, indents continuation lines,
// opens its file at its first write-out (the replaced file survives as ".prev") and
// echoes errors and warnings to an attached debugger.
class LogFileBuf : public std::streambuf {
public:
    LogFileBuf();
    ~LogFileBuf() override;
    LogFileBuf(const LogFileBuf&) = delete;
    LogFileBuf& operator=(const LogFileBuf&) = delete;

    // Names the file opened at the next write-out; open_mode 0 means no file. An open file
    // is written out and closed first, so that the log moves on to the new one.
    void set_file(const std::string& file_name, int open_mode);
    // The file name; empty when none is set or the file failed to open.
    std::string file_name() const;
    int open_mode() const { return open_mode_; }

    // Starts an entry: writes out text still pending from an entry of another name or
    // kind, then builds the prefix. name may be null (no "[...]" part).
    void begin_entry(const char* name, int kind, int level);
    // Ends an entry: a text that does not end with a line end gets one, so that the
    // next entry starts on its own line.
    void end_entry();
    const std::string& prefix() const { return prefix_; }

    // Held by an entry for its whole life.
    std::recursive_mutex& mutex() { return mutex_; }

    // For tests: pretend a debugger is (not) attached.
    void set_debugger_echo(bool echo) { debugger_echo_ = echo; }

    // The most a file of the log takes: a run that logs without end (a script in a loop)
    // must not fill the disk. The write-out that would pass it writes instead the line
    // "The log is cut here: it reached its ceiling of N MiB" and the file takes nothing
    // more; a new file (set_file) starts afresh.
    static constexpr std::uint64_t kDefaultCeiling = std::uint64_t(64) << 20;
    void set_ceiling(std::uint64_t bytes);

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool write_out(int_type pending);
    bool ensure_buffer();

    mutable std::recursive_mutex mutex_;
    bool debugger_echo_;
    File file_;
    int open_mode_ = 0;
    std::string file_name_;
    std::unique_ptr<char[]> buffer_;
    std::size_t buffer_size_ = 0;
    std::string entry_name_;
    bool entry_has_name_ = false;
    int entry_kind_ = 2;
    int entry_level_ = 0;
    std::string prefix_;
    bool at_entry_start_ = true;
    bool after_line_end_ = false;
    // Whether the current entry has written text out, and its last character.
    bool entry_written_ = false;
    char last_written_ = 0;
    // What the file took so far, and whether it reached the ceiling.
    std::uint64_t ceiling_ = kDefaultCeiling;
    std::uint64_t file_bytes_ = 0;
    bool file_at_line_start_ = true;
    bool full_ = false;
};

class LogStream : public std::ostream {
public:
    // Hands file_name and open_mode | out to the buffer.
    LogStream(LogFileBuf& buffer, const std::string& file_name, int open_mode);
    // A stream whose buffer has no file: everything written is discarded.
    explicit LogStream(LogFileBuf& buffer);

    LogFileBuf& buffer() { return *buffer_; }

    // Holds the buffer's lock while an entry is open; flushes the entry at its end.
    class Sentry {
    public:
        explicit Sentry(LogStream& stream);
        ~Sentry();
        Sentry(const Sentry&) = delete;
        Sentry& operator=(const Sentry&) = delete;
        bool ok() const { return ok_; }

    private:
        LogStream& stream_;
        std::unique_lock<std::recursive_mutex> lock_;
        bool ok_;
        int exceptions_;
    };

private:
    LogFileBuf* buffer_;
};

// The handle of one open entry; writes go nowhere when the handle is empty.
class LogEntry {
public:
    LogEntry() = default;
    LogEntry(LogStream* stream, std::shared_ptr<LogStream::Sentry> sentry)
        : stream_(stream), sentry_(std::move(sentry)) {}

    template <class T>
    const LogEntry& operator<<(const T& value) const {
        if (stream_) *stream_ << value;
        return *this;
    }
    const LogEntry& operator<<(std::ostream& (*manipulator)(std::ostream&)) const {
        if (stream_) manipulator(*stream_);
        return *this;
    }
    explicit operator bool() const { return stream_ != nullptr; }
    LogStream* stream() const { return stream_; }

private:
    LogStream* stream_ = nullptr;
    std::shared_ptr<LogStream::Sentry> sentry_;
};

class LogChannel {
public:
    enum Kind { error = 0, warning = 1, information = 2 };
    using SinkGetter = LogStream* (*)();

    // Kind mask: bit value 1 gives an error channel, else 2 a warning channel, else an
    // information channel. Named channels fetch or create their name's table at once.
    // A named channel on the default log stream.
    LogChannel(const std::string& name, int kind_mask, int level = 0);
    // A named channel on its own stream.
    LogChannel(LogStream* sink, const std::string& name, int kind_mask, int level = 0);
    // Unnamed channels use the default table and write no "[name]" part.
    LogChannel(LogStream* sink, int kind_mask, int level = 0);
    LogChannel(SinkGetter sink_getter, int kind_mask, int level = 0);
    LogChannel(const LogChannel&) = delete;
    LogChannel& operator=(const LogChannel&) = delete;

    // An entry at the channel's level, or at an explicit level.
    LogEntry stream() const { return stream(level_); }
    LogEntry stream(int level) const;
    // An entry whose name, prefix and table are those of name instead of the channel's.
    LogEntry stream_named(const std::string& name) const;

    // The file name of the channel's log buffer; empty before the channel fetched its
    // stream, or when the buffer has no file name.
    std::string file_name() const;

    // Points the channel at another stream (tests capture a channel this way).
    void set_sink(LogStream* sink);

    const std::string& name() const { return name_; }
    int kind() const { return kind_; }
    int level() const { return level_; }

private:
    LogEntry open_entry(const char* name, const std::string* table_name, int level) const;

    mutable LogStream* sink_ = nullptr;
    SinkGetter sink_getter_ = nullptr;
    std::string name_;
    bool has_name_ = false;
    LogLevels* levels_ = nullptr;
    int kind_ = information;
    int level_ = 0;
};

// The stream of the log file named after the executable, created on first use.
LogStream* default_log_stream();
// The executable's file name without folder and extension, and ".log" ("_kolta.log"
// when the executable's name cannot be obtained).
const std::string& log_file_name();
// The same with ".log.ini": the settings file read at the first entry request.
const std::string& log_settings_file_name();
// A log file name from an executable's name: "_kolta" stands in for a missing one.
std::string log_name_for_module(const std::string& module_name, const char* extension);
// Makes a log buffer and stream that live as long as the process, writing to
// file_name (opened with open_mode | out at the first write-out).
LogStream* make_log_stream(const std::string& file_name, int open_mode);

// Opens an entry on channel and writes value; the caller may go on writing.
template <class T>
LogEntry log_message(const LogChannel& channel, const T& value) {
    LogEntry entry = channel.stream();
    entry << value;
    return entry;
}

}  // namespace kolta
