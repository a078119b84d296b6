#include "kolta/log.h"

#include <cstring>
#include <exception>

#include "kolta/file_paths.h"
#include "kolta/log_folder.h"
#include "platform/file_io.h"

namespace kolta {
namespace {

// While the log does its own file work (reading settings, opening and writing a log
// file), the file layer's messages about it are not logged. The suspension holds for the
// working thread only: a process-wide one would drop the entries of every other thread
// during each write-out.
thread_local int t_suspended = 0;

class SuspendLog {
public:
    SuspendLog() { ++t_suspended; }
    ~SuspendLog() { --t_suspended; }
};

// The settings file is read once, at the first entry request of the process.
void read_settings_once() {
    static bool started = false;  // guarded by log_lock()
    if (started) return;
    started = true;
    SuspendLog suspend;
    const std::string folder = module_folder();
    if (folder.empty()) return;
    // Without a readable settings file every channel keeps its default level.
    static_cast<void>(read_log_settings_file(folder + "/" + log_settings_file_name(), log_tables()));
}

int kind_of_mask(int kind_mask) {
    if (kind_mask & 1) return LogChannel::error;
    if (kind_mask & 2) return LogChannel::warning;
    return LogChannel::information;
}

struct OwnedLogStream {
    LogFileBuf buffer;
    LogStream stream;
    OwnedLogStream(const std::string& file_name, int open_mode) : stream(buffer, file_name, open_mode) {}
};

}  // namespace

// --- LogFileBuf ---

LogFileBuf::LogFileBuf() : debugger_echo_(platform::debugger_attached()) {}

LogFileBuf::~LogFileBuf() {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (pptr() != pbase()) write_out(traits_type::eof());
    file_.close();
}

void LogFileBuf::set_file(const std::string& file_name, int open_mode) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (file_.is_open()) {
        if (pptr() != pbase()) write_out(traits_type::eof());
        file_.close();
    }
    file_name_ = file_name;
    open_mode_ = open_mode;
    file_bytes_ = 0;
    file_at_line_start_ = true;
    full_ = false;
}

void LogFileBuf::set_ceiling(std::uint64_t bytes) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    ceiling_ = bytes;
}

std::string LogFileBuf::file_name() const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    return file_name_;
}

void LogFileBuf::begin_entry(const char* name, int kind, int level) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    const char* new_name = name ? name : "";
    if (pptr() != pbase() && (entry_name_ != new_name || entry_kind_ != kind)) {
        write_out(traits_type::eof());
    }
    entry_name_ = new_name;
    entry_has_name_ = name != nullptr;
    entry_kind_ = kind;
    entry_level_ = level;
    prefix_.clear();
    if (name) {
        prefix_ += '[';
        prefix_ += name;
        prefix_ += "] ";
    }
    if (kind == 0) prefix_ += "error: ";
    else if (kind == 1) prefix_ += "warning: ";
    at_entry_start_ = true;
    after_line_end_ = false;
    entry_written_ = false;
}

void LogFileBuf::end_entry() {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    const bool pending = pptr() != pbase();
    if (!pending && !entry_written_) return;
    const char last = pending ? pptr()[-1] : last_written_;
    if (last != '\n') sputc('\n');
}

bool LogFileBuf::ensure_buffer() {
    if (buffer_) return true;
    buffer_size_ = AbstractFile::page_size();
    if (buffer_size_ < 16) buffer_size_ = 4096;
    buffer_.reset(new char[buffer_size_]);
    // The last two bytes stay free: one for the character overflow receives, one for
    // a terminating zero.
    setp(buffer_.get(), buffer_.get() + buffer_size_ - 2);
    return true;
}

LogFileBuf::int_type LogFileBuf::overflow(int_type c) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (!(open_mode_ & mode::out)) return traits_type::eof();
    if (!buffer_) {
        ensure_buffer();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    return write_out(c) ? traits_type::not_eof(c) : traits_type::eof();
}

int LogFileBuf::sync() {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    return write_out(traits_type::eof()) ? 0 : -1;
}

bool LogFileBuf::write_out(int_type pending) {
    if (!buffer_) return traits_type::eq_int_type(pending, traits_type::eof());
    if (!traits_type::eq_int_type(pending, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(pending);
        pbump(1);
    }
    const std::size_t length = static_cast<std::size_t>(pptr() - pbase());
    if (length == 0) return true;
    pbase()[length] = 0;

    if (!file_.is_open() && !file_name_.empty()) {
        bool opened;
        {
            SuspendLog suspend;
            opened = open_file(file_, file_name_, open_mode_);
        }
        if (!opened) file_name_.clear();  // never tried again
    }

    std::string out;
    out.reserve(length + prefix_.size() * 4);
    if (at_entry_start_) {
        out = prefix_;
        at_entry_start_ = false;
    } else if (after_line_end_) {
        out.append(prefix_.size(), ' ');
        after_line_end_ = false;
    }
    const char* text = pbase();
    for (std::size_t i = 0; i < length; ++i) {
        out += text[i];
        if (text[i] == '\n' && i + 1 < length) out.append(prefix_.size(), ' ');
    }
    if (text[length - 1] == '\n') after_line_end_ = true;
    entry_written_ = true;
    last_written_ = text[length - 1];

    bool written = false;
    if (debugger_echo_ && entry_kind_ <= 1) {
        platform::debugger_output(out);
        written = true;
    }
    if (file_.is_open() && full_) {
        // Past the ceiling the text is dropped as if written: the stream stays good.
        written = true;
    } else if (file_.is_open()) {
        SuspendLog suspend;  // a failed write must not log back into this buffer
        if (file_bytes_ + out.size() > ceiling_) {
            full_ = true;
            out = std::string(file_at_line_start_ ? "" : "\n") + "The log is cut here: it reached its ceiling of " +
                  std::to_string(ceiling_ >> 20) + " MiB (" + std::to_string(ceiling_) + " bytes)\n";
        }
        const int n = file_.write(out.data(), static_cast<int>(out.size()));
        if (n > 0) {
            file_bytes_ += static_cast<std::uint64_t>(n);
            file_at_line_start_ = out[static_cast<std::size_t>(n) - 1] == '\n';
        }
        if (n == static_cast<int>(out.size())) written = true;
    }
    setp(buffer_.get(), buffer_.get() + buffer_size_ - 2);
    return written;
}

// --- LogStream ---

LogStream::LogStream(LogFileBuf& buffer, const std::string& file_name, int open_mode)
    : std::ostream(&buffer), buffer_(&buffer) {
    buffer.set_file(file_name, open_mode | mode::out);
}

LogStream::LogStream(LogFileBuf& buffer) : std::ostream(&buffer), buffer_(&buffer) {}

LogStream::Sentry::Sentry(LogStream& stream)
    : stream_(stream), lock_(stream.buffer().mutex()), ok_(stream.good()),
      exceptions_(std::uncaught_exceptions()) {
    if (stream.tie()) stream.tie()->flush();
}

LogStream::Sentry::~Sentry() {
    // The entry is written out while the lock is still held, so that no other entry
    // can slip between its text and its write-out.
    if (std::uncaught_exceptions() <= exceptions_) {
        try {
            stream_.buffer().end_entry();
            stream_.flush();
        } catch (...) {
        }
    }
    lock_.unlock();
}

// --- LogChannel ---

LogChannel::LogChannel(const std::string& name, int kind_mask, int level)
    : LogChannel(static_cast<LogStream*>(nullptr), name, kind_mask, level) {
    sink_getter_ = default_log_stream;
}

LogChannel::LogChannel(LogStream* sink, const std::string& name, int kind_mask, int level)
    : sink_(sink), name_(name), has_name_(true), kind_(kind_of_mask(kind_mask)), level_(level) {
    std::lock_guard<std::recursive_mutex> guard(log_lock());
    levels_ = &log_tables().named(name_);
}

LogChannel::LogChannel(LogStream* sink, int kind_mask, int level)
    : sink_(sink), kind_(kind_of_mask(kind_mask)), level_(level) {}

LogChannel::LogChannel(SinkGetter sink_getter, int kind_mask, int level)
    : sink_getter_(sink_getter), kind_(kind_of_mask(kind_mask)), level_(level) {}

LogEntry LogChannel::stream(int level) const {
    return open_entry(has_name_ ? name_.c_str() : nullptr, nullptr, level);
}

LogEntry LogChannel::stream_named(const std::string& name) const {
    return open_entry(name.c_str(), &name, level_);
}

LogEntry LogChannel::open_entry(const char* name, const std::string* table_name, int level) const {
    // The log's own file work logs nothing, and takes no lock for it.
    if (t_suspended > 0) return LogEntry();
    LogStream* sink;
    SinkGetter getter;
    {
        std::lock_guard<std::recursive_mutex> guard(log_lock());
        read_settings_once();
        LogLevelTables& tables = log_tables();
        const LogLevels* table = levels_;
        if (table_name) table = tables.find(*table_name);
        if (!table) table = &tables.defaults;
        if (!tables.master.passes(kind_, level) || !table->passes(kind_, level)) return LogEntry();
        sink = sink_;
        getter = sink_getter_;
    }
    // The process-wide lock is never held while a buffer's lock is taken: a buffer's
    // write-out logs through the file layer, which takes the process-wide lock while the
    // buffer's is held. So the sink is made, and the entry's buffer locked, outside it.
    if (!sink && getter) {
        LogStream* made = getter();
        std::lock_guard<std::recursive_mutex> guard(log_lock());
        if (!sink_) sink_ = made;
        sink = sink_;
    }
    if (!sink) return LogEntry();
    auto sentry = std::make_shared<LogStream::Sentry>(*sink);
    sink->buffer().begin_entry(name, kind_, level);
    return LogEntry(sink, std::move(sentry));
}

std::string LogChannel::file_name() const {
    LogStream* sink;
    {
        std::lock_guard<std::recursive_mutex> guard(log_lock());
        sink = sink_;
    }
    return sink ? sink->buffer().file_name() : std::string();
}

void LogChannel::set_sink(LogStream* sink) {
    std::lock_guard<std::recursive_mutex> guard(log_lock());
    sink_ = sink;
}

// --- Default log stream and names ---

LogStream* make_log_stream(const std::string& file_name, int open_mode) {
    // Never destroyed: entries flush as they end, and channels may log at exit.
    auto* owned = new OwnedLogStream(file_name, open_mode);
    return &owned->stream;
}

LogStream* default_log_stream() {
    static LogStream* stream = make_log_stream(log_file_name(), mode::out | mode::trunc);
    return stream;
}

std::string log_name_for_module(const std::string& module_name, const char* extension) {
    return (module_name.empty() ? std::string("_kolta") : module_name) + extension;
}

namespace {
std::string module_base_name() {
    PathBuffer name;
    module_name(name);
    return name;
}
}  // namespace

namespace {
bool& log_files_off_setting() {
    static bool off = false;  // guarded by log_lock()
    return off;
}

std::string& log_folder_setting() {
    // Never destroyed: the leak report at exit still asks for it.
    static auto* folder = new std::string;  // guarded by log_lock()
    return *folder;
}
}  // namespace

void turn_log_files_off() {
    std::lock_guard<std::recursive_mutex> guard(log_lock());
    log_files_off_setting() = true;
}

bool log_files_off() {
    std::lock_guard<std::recursive_mutex> guard(log_lock());
    return log_files_off_setting();
}

void set_log_folder(const std::string& folder) {
    std::lock_guard<std::recursive_mutex> guard(log_lock());
    log_folder_setting() = folder;
}

std::string log_folder() {
    std::lock_guard<std::recursive_mutex> guard(log_lock());
    return log_folder_setting();
}

std::string log_file_path(const std::string& name) {
    if (log_files_off()) return {};
    const std::string folder = log_folder();
    return folder.empty() ? name : folder + "/" + name;
}

const std::string& log_file_name() {
    static const std::string name = log_file_path(log_name_for_module(module_base_name(), ".log"));
    return name;
}

const std::string& log_settings_file_name() {
    static const std::string name = log_name_for_module(module_base_name(), ".log.ini");
    return name;
}

}  // namespace kolta
