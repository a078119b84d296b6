#pragma once
// The buffered file buffer behind the binary file streams.
//
// BasicFileBuf reads and writes a kolta::AbstractFile that it does not own, with the
// behaviour of the standard file buffer: one buffer used for reading or for writing, a
// seek between the two, a putback area. Every stream of the program is binary with the
// default locale, so no character conversion takes place. The buffer is a multiple of
// the system's page size, at least 4096 bytes.
//
// Other buffers for streams (pak files, demo files) only need what std::streambuf asks:
// xsgetn for reads and seekoff for positions; a buffer that can name its file and its
// last error derives from kolta::io::StreamBufEx.
#include <cstdint>
#include <memory>
#include <string>

#include "kolta/file.h"
#include "kolta/io/stream.h"

namespace kolta::io {

class BasicFileBuf : public StreamBufEx {
public:
    BasicFileBuf() = default;
    ~BasicFileBuf() override;
    BasicFileBuf(const BasicFileBuf&) = delete;
    BasicFileBuf& operator=(const BasicFileBuf&) = delete;

    // Binds a file (not owned) and the name that failure messages use.
    void bind(AbstractFile* file, std::string name = std::string());
    AbstractFile* file() const { return file_; }

    const ErrorInfo* last_error() const override;
    const char* file_name() const override { return name_.c_str(); }

    // The buffer size for a page size: the smallest multiple of it that is at least 4096.
    static std::size_t buffer_size_for(std::size_t page_size);
    std::size_t buffer_size() const { return size_; }

protected:
    int_type underflow() override;
    int_type overflow(int_type c = traits_type::eof()) override;
    int_type pbackfail(int_type c = traits_type::eof()) override;
    std::streamsize showmanyc() override;
    std::streamsize xsputn(const char* data, std::streamsize n) override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which = std::ios_base::in | std::ios_base::out) override;
    pos_type seekpos(pos_type position,
                     std::ios_base::openmode which = std::ios_base::in | std::ios_base::out) override;
    std::streambuf* setbuf(char* buffer, std::streamsize size) override;
    int sync() override;
    void imbue(const std::locale& locale) override;

    // Writes the put area out and leaves writing mode; false on a failed write.
    bool leave_writing();
    // Drops the get area (and a pending putback) and leaves reading mode.
    void leave_reading();
    bool allocate();
    void reset_modes();

    AbstractFile* file_ = nullptr;
    std::string name_;

private:
    bool open_for(int mode_bit) const { return file_ && file_->is_open() && (file_->mode() & mode_bit); }
    bool write_out();

    std::unique_ptr<char[]> owned_;
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    bool reading_ = false;
    bool writing_ = false;
    bool error_ = false;
    bool putback_ = false;
    bool used_ = false;
    // The file position that the start of the buffer stands for.
    std::int64_t buffer_position_ = 0;
    // The furthest point written in the put area (writes may seek back inside it).
    char* put_high_ = nullptr;
    // The get area saved while a putback is pending.
    char* saved_eback_ = nullptr;
    char* saved_gptr_ = nullptr;
    char* saved_egptr_ = nullptr;
    char putback_area_[4] = {};
};

// The buffer that owns its kolta::File.
class FileBuf : public BasicFileBuf {
public:
    FileBuf();
    // Opens at once.
    FileBuf(const std::string& path, int open_mode);
    ~FileBuf() override;

    // The buffer, or null when the file did not open.
    FileBuf* open(const std::string& path, int open_mode);
    bool is_open() const { return owned_file_ && owned_file_->is_open(); }
    // Writes the buffer out and closes the file; the buffer, or null when the final
    // write or the close failed.
    FileBuf* close();

private:
    std::unique_ptr<File> owned_file_;
};

}  // namespace kolta::io
