#pragma once
// The core library's file layer: a thin file object over a system handle with the
// standard stream open modes, text-mode reading and failures reported on the
// "kolta.io" log channels, and opening by name with a folder search, a ".prev" backup
// of an overwritten file and unique-name fall-backs.
//
// File failures never throw: they return false or 0 and refresh the file's error
// description. A File belongs to one thread at a time.
#include <cstdint>
#include <memory>
#include <string>

#include "kolta/exception.h"

namespace kolta {

// Open-mode bits as the saved files and the log layer use them (not the values of
// std::ios_base on this system).
namespace mode {
inline constexpr int in = 1;
inline constexpr int out = 2;
inline constexpr int ate = 4;     // position at the end after opening
inline constexpr int app = 8;     // every write goes to the end
inline constexpr int trunc = 16;
inline constexpr int binary = 32; // no text conversion on reading
}  // namespace mode

class AbstractFile {
public:
    AbstractFile();
    virtual ~AbstractFile() = default;
    AbstractFile(const AbstractFile&) = delete;
    AbstractFile& operator=(const AbstractFile&) = delete;

    // Opens through the virtual open and keeps the mode on success.
    [[nodiscard]] bool open(const std::string& path, int open_mode);
    // Closes an open file; the mode is cleared only when closing succeeded.
    bool close();
    std::uint64_t size() { return do_size(); }
    bool flush() { return do_flush(); }
    int read(void* buffer, int count) { return do_read(buffer, count); }
    int write(const void* buffer, int count) { return do_write(buffer, count); }
    // origin 0 begin, 1 current, 2 end; the new position or -1.
    std::int64_t seek(std::int64_t offset, int origin) { return do_seek(offset, origin); }
    ErrorInfo* error_info() { return do_error_info(); }

    // The bytes that text takes in the file: its length in binary mode, else its length
    // plus the number of line feeds in it.
    std::size_t text_size(const char* text, std::size_t length) const;

    int mode() const { return mode_; }
    bool is_open() const { return mode_ != 0; }

    // The system's memory page size, read when the first file object was made.
    static std::size_t page_size();

protected:
    void set_mode(int open_mode) { mode_ = open_mode; }
    virtual bool do_open(const std::string& path, int open_mode) = 0;
    virtual bool do_close() = 0;
    virtual std::uint64_t do_size() = 0;
    virtual bool do_flush() = 0;
    virtual int do_read(void* buffer, int count) = 0;
    virtual int do_write(const void* buffer, int count) = 0;
    virtual std::int64_t do_seek(std::int64_t offset, int origin) = 0;
    virtual ErrorInfo* do_error_info() = 0;

private:
    int mode_ = 0;
};

class File : public AbstractFile {
public:
    File();
    ~File() override;

    // Adopts an open system handle without owning it; false when a file is open or the
    // handle is invalid.
    [[nodiscard]] bool attach(int handle, int open_mode);
    int handle() const { return handle_; }
    const SystemErrorInfo& error() const { return error_; }

protected:
    bool do_open(const std::string& path, int open_mode) override;
    bool do_close() override;
    std::uint64_t do_size() override;
    bool do_flush() override;
    int do_read(void* buffer, int count) override;
    int do_write(const void* buffer, int count) override;
    std::int64_t do_seek(std::int64_t offset, int origin) override;
    ErrorInfo* do_error_info() override { return &error_; }

private:
    void fail(const char* what);

    int handle_;
    bool owns_handle_ = false;
    SystemErrorInfo error_;
};

// Opens path, searching its own folder, the executable's folder, an application-data
// sub-folder named after the file, the temporary folder and the current folder in
// turn (a read looks in the first of them only). A write keeps the file it replaces
// as the ".prev" sibling and falls back to unique names. false when file is open.
[[nodiscard]] bool open_file(File& file, const std::string& path, int open_mode);
// Opens folder/name+extension with the ".prev" backup and the unique-name fall-back.
[[nodiscard]] bool open_in_folder(File& file, const std::string& folder, const std::string& name,
                    const std::string& extension, int open_mode);

namespace detail {
// open_file with the executable's folder given (tests stand in an unwritable one).
[[nodiscard]] bool open_file_from(File& file, const std::string& path, int open_mode, const std::string& exe_folder);
}  // namespace detail

// n written in base 36 with lower-case letters: 1 -> "1", 10 -> "a", 36 -> "10".
std::string base36(unsigned n);

}  // namespace kolta
