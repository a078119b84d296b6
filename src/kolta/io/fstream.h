#pragma once
// The binary file streams: a stream bound to its own file buffer. Opening closes an
// open file first, takes the stream's exception mask, opens the file in binary mode
// and reads or writes the header (unless the options have no_header).
#include <string>

#include "kolta/io/file_buf.h"
#include "kolta/io/stream.h"

namespace kolta::io {

class FStreamMixin {
public:
    FileBuf& file_buf() { return file_buf_; }
    bool is_open() const { return file_buf_.is_open(); }

protected:
    FileBuf file_buf_;
};

class IFStream : public FStreamMixin, public IStream {
public:
    IFStream();
    // Opens at once (see open).
    explicit IFStream(const std::string& path, int open_mode = 0, std::uint32_t exception_mask = 0);
    ~IFStream() override;

    // Opens path with open_mode | in | binary; the stream's state afterwards.
    std::uint32_t open(const std::string& path, int open_mode = 0, std::uint32_t exception_mask = 0);
    void close();
};

class OFStream : public FStreamMixin, public OStream {
public:
    OFStream();
    // Opens at once (see open).
    explicit OFStream(const std::string& path, int open_mode = mode::trunc,
                      std::uint32_t exception_mask = 0);
    ~OFStream() override;

    // Opens path with open_mode | out | binary; the stream's state afterwards.
    std::uint32_t open(const std::string& path, int open_mode = mode::trunc,
                       std::uint32_t exception_mask = 0);
    // Writes the buffer out and closes the file; a failed final write fails the stream.
    void close();
};

}  // namespace kolta::io
