#include "kolta/io/file_buf.h"

#include <algorithm>
#include <new>

namespace kolta::io {

namespace {

constexpr std::size_t minimum_buffer = 4096;

}  // namespace

BasicFileBuf::~BasicFileBuf() = default;

std::size_t BasicFileBuf::buffer_size_for(std::size_t page_size) {
    if (page_size == 0) page_size = 4096;
    return (minimum_buffer + page_size - 1) / page_size * page_size;
}

void BasicFileBuf::bind(AbstractFile* file, std::string name) {
    file_ = file;
    name_ = std::move(name);
    reset_modes();
}

const ErrorInfo* BasicFileBuf::last_error() const { return file_ ? file_->error_info() : nullptr; }

void BasicFileBuf::reset_modes() {
    setg(nullptr, nullptr, nullptr);
    setp(nullptr, nullptr);
    reading_ = writing_ = error_ = putback_ = false;
    put_high_ = nullptr;
    buffer_position_ = 0;
}

bool BasicFileBuf::allocate() {
    if (buffer_) return true;
    size_ = buffer_size_for(AbstractFile::page_size());
    owned_.reset(new (std::nothrow) char[size_]);
    buffer_ = owned_.get();
    if (!buffer_) size_ = 0;
    return buffer_ != nullptr;
}

std::streambuf* BasicFileBuf::setbuf(char* buffer, std::streamsize size) {
    if (used_ || buffer_) return this;
    if (buffer && size > 0) {
        buffer_ = buffer;
        size_ = static_cast<std::size_t>(size);
    } else if (!buffer && size == 0) {
        owned_.reset(new (std::nothrow) char[1]);
        buffer_ = owned_.get();
        size_ = buffer_ ? 1 : 0;
    }
    return this;
}

void BasicFileBuf::imbue(const std::locale&) {
    // Every stream is binary in the default locale: there is no conversion to change.
}

BasicFileBuf::int_type BasicFileBuf::underflow() {
    if (putback_) {
        setg(saved_eback_, saved_gptr_, saved_egptr_);
        putback_ = false;
        if (gptr() && gptr() < egptr()) return traits_type::to_int_type(*gptr());
    }
    if (gptr() && gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (!open_for(mode::in) || writing_ || error_ || !allocate()) return traits_type::eof();
    used_ = true;
    if (!reading_) {
        const std::int64_t position = file_->seek(0, 1);
        if (position < 0) return traits_type::eof();
        buffer_position_ = position;
        reading_ = true;
    } else {
        buffer_position_ += egptr() - eback();
    }
    const int want = static_cast<int>(std::min<std::size_t>(size_, 1u << 30));
    const int got = file_->read(buffer_, want);
    if (got <= 0) {
        setg(buffer_, buffer_, buffer_);
        return traits_type::eof();
    }
    setg(buffer_, buffer_, buffer_ + got);
    return traits_type::to_int_type(*gptr());
}

bool BasicFileBuf::write_out() {
    char* high = std::max(put_high_ ? put_high_ : pbase(), pptr());
    const std::int64_t n = high - pbase();
    if (n > 0) {
        const int written = file_->write(pbase(), static_cast<int>(n));
        if (written != n) {
            error_ = true;
            return false;
        }
        buffer_position_ += n;
    }
    setp(buffer_, buffer_ + size_);
    put_high_ = buffer_;
    return true;
}

BasicFileBuf::int_type BasicFileBuf::overflow(int_type c) {
    if (!open_for(mode::out) || reading_ || error_ || !allocate()) return traits_type::eof();
    used_ = true;
    if (!writing_) {
        const std::int64_t position = file_->seek(0, 1);
        buffer_position_ = position < 0 ? 0 : position;
        setp(buffer_, buffer_ + size_);
        put_high_ = buffer_;
        writing_ = true;
    } else if (pptr() == epptr() && !write_out()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        if (pptr() == epptr() && !write_out()) return traits_type::eof();
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize BasicFileBuf::xsputn(const char* data, std::streamsize n) {
    if (!writing_ || n < static_cast<std::streamsize>(size_)) return std::streambuf::xsputn(data, n);
    // A large block goes straight to the file after what is buffered.
    if (!leave_writing()) return 0;
    std::streamsize done = 0;
    while (done < n) {
        const int step = static_cast<int>(std::min<std::streamsize>(n - done, 1 << 30));
        const int written = file_->write(data + done, step);
        if (written > 0) done += written;
        if (written != step) {
            error_ = true;
            break;
        }
    }
    return done;
}

bool BasicFileBuf::leave_writing() {
    if (!writing_) return true;
    const std::int64_t logical = buffer_position_ + (pptr() - pbase());
    char* high = std::max(put_high_ ? put_high_ : pbase(), pptr());
    const std::int64_t end = buffer_position_ + (high - pbase());
    bool ok = write_out();
    setp(nullptr, nullptr);
    put_high_ = nullptr;
    writing_ = false;
    if (ok && logical != end) ok = file_->seek(logical, 0) == logical;
    return ok;
}

void BasicFileBuf::leave_reading() {
    putback_ = false;
    setg(nullptr, nullptr, nullptr);
    reading_ = false;
}

int BasicFileBuf::sync() {
    if (writing_) return leave_writing() ? 0 : -1;
    return 0;
}

BasicFileBuf::int_type BasicFileBuf::pbackfail(int_type c) {
    if (!reading_) return traits_type::eof();
    const bool has_char = !traits_type::eq_int_type(c, traits_type::eof());
    if (!putback_ && gptr() && gptr() > eback()) {
        gbump(-1);
        if (has_char) *gptr() = traits_type::to_char_type(c);
        return traits_type::not_eof(c);
    }
    if (!has_char) return traits_type::eof();
    if (!putback_) {
        saved_eback_ = eback();
        saved_gptr_ = gptr();
        saved_egptr_ = egptr();
        putback_ = true;
        setg(putback_area_, putback_area_ + sizeof putback_area_, putback_area_ + sizeof putback_area_);
    }
    if (gptr() == eback()) return traits_type::eof();
    gbump(-1);
    *gptr() = traits_type::to_char_type(c);
    return c;
}

std::streamsize BasicFileBuf::showmanyc() {
    if (!file_ || !file_->is_open() || writing_ || error_) return -1;
    if (putback_) return egptr() - gptr();
    const std::int64_t position = reading_ ? buffer_position_ + (egptr() - eback()) : file_->seek(0, 1);
    const auto size = static_cast<std::int64_t>(file_->size());
    return position >= 0 && position < size ? size - position : 0;
}

BasicFileBuf::pos_type BasicFileBuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                             std::ios_base::openmode) {
    if (!file_ || !file_->is_open()) return pos_type(off_type(-1));
    if (offset != 0 && !(file_->mode() & mode::binary)) return pos_type(off_type(-1));
    if (direction == std::ios_base::cur) {
        if (reading_) {
            std::int64_t logical = 0;
            if (putback_) {
                logical = buffer_position_ + (saved_gptr_ - saved_eback_) - (egptr() - gptr());
            } else {
                logical = buffer_position_ + (gptr() - eback());
            }
            if (offset == 0) return pos_type(logical);
            return seekpos(pos_type(logical + offset));
        }
        if (writing_) {
            const std::int64_t logical = buffer_position_ + (pptr() - pbase());
            if (offset == 0) return pos_type(logical);
            return seekpos(pos_type(logical + offset));
        }
        return pos_type(file_->seek(offset, 1));
    }
    if (!leave_writing()) return pos_type(off_type(-1));
    leave_reading();
    return pos_type(file_->seek(offset, direction == std::ios_base::beg ? 0 : 2));
}

BasicFileBuf::pos_type BasicFileBuf::seekpos(pos_type position, std::ios_base::openmode) {
    if (!file_ || !file_->is_open()) return pos_type(off_type(-1));
    const std::int64_t target = static_cast<std::int64_t>(position);
    if (target < 0) return pos_type(off_type(-1));
    // Moves inside the buffered data cost nothing: back-patching lengths and stepping back
    // over a header probe stay in memory.
    if (writing_) {
        char* high = std::max(put_high_ ? put_high_ : pbase(), pptr());
        if (target >= buffer_position_ && target <= buffer_position_ + (high - pbase())) {
            put_high_ = high;
            setp(pbase(), epptr());
            pbump(static_cast<int>(target - buffer_position_));
            return position;
        }
    } else if (reading_ && !putback_ && target >= buffer_position_ &&
               target <= buffer_position_ + (egptr() - eback())) {
        setg(eback(), eback() + (target - buffer_position_), egptr());
        return position;
    }
    if (!leave_writing()) return pos_type(off_type(-1));
    leave_reading();
    return pos_type(file_->seek(target, 0));
}

FileBuf::FileBuf() = default;

FileBuf::FileBuf(const std::string& path, int open_mode) { open(path, open_mode); }

FileBuf::~FileBuf() { close(); }

FileBuf* FileBuf::open(const std::string& path, int open_mode) {
    if (is_open()) return nullptr;
    if (!owned_file_) owned_file_ = std::make_unique<File>();
    if (!owned_file_->open(path, open_mode)) {
        bind(owned_file_.get(), path);
        return nullptr;
    }
    bind(owned_file_.get(), path);
    return this;
}

FileBuf* FileBuf::close() {
    if (!is_open()) return nullptr;
    bool ok = leave_writing();
    leave_reading();
    ok = owned_file_->close() && ok;
    reset_modes();
    return ok ? this : nullptr;
}

}  // namespace kolta::io
