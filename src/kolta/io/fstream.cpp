#include "kolta/io/fstream.h"

namespace kolta::io {


IFStream::IFStream() { IStream::init(static_cast<StreamBufEx*>(&file_buf_)); }

IFStream::IFStream(const std::string& path, int open_mode, std::uint32_t exception_mask) : IFStream() {
    open(path, open_mode, exception_mask);
}

IFStream::~IFStream() { file_buf_.close(); }

std::uint32_t IFStream::open(const std::string& path, int open_mode, std::uint32_t exception_mask) {
    if (file_buf_.is_open()) close();
    // The state is cleared under the previous mask, then the new mask applies.
    reset_state_(0);
    exceptions(exception_mask);
    if (!file_buf_.open(path, open_mode | mode::in | mode::binary)) {
        const ErrorInfo info(path.c_str(), file_buf_.last_error());
        set_state(failbit, info);
        return state();
    }
    if (!(options() & no_header)) read_header();
    return state();
}

void IFStream::close() {
    file_buf_.close();
    IStream::close();
}

OFStream::OFStream() { OStream::init(static_cast<StreamBufEx*>(&file_buf_)); }

OFStream::OFStream(const std::string& path, int open_mode, std::uint32_t exception_mask) : OFStream() {
    open(path, open_mode, exception_mask);
}

OFStream::~OFStream() { file_buf_.close(); }

std::uint32_t OFStream::open(const std::string& path, int open_mode, std::uint32_t exception_mask) {
    if (file_buf_.is_open()) close();
    // The state is cleared under the previous mask, then the new mask applies.
    reset_state_(0);
    exceptions(exception_mask);
    if (!file_buf_.open(path, open_mode | mode::out | mode::binary)) {
        const ErrorInfo info(path.c_str(), file_buf_.last_error());
        set_state(failbit, info);
        return state();
    }
    if (!(options() & no_header)) write_header();
    return state();
}

void OFStream::close() {
    if (file_buf_.is_open() && !file_buf_.close()) set_state(failbit);
    OStream::close();
}

}  // namespace kolta::io
