#pragma once
// Small helpers for building and comparing the bytes of streams in tests.
#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>

#include "kolta/io/io_log.h"

namespace stream_test {

inline std::string u32(std::uint32_t v) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

inline std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

inline std::string header(std::uint32_t options = 2) { return "kolta::io::Stream" + u32(options); }

// A length-prefixed text as the stream writes it.
inline std::string text(const std::string& s) { return u32(static_cast<std::uint32_t>(s.size())) + s; }

inline std::string hex(const std::string& s) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (!out.empty()) out.push_back(' ');
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// An output buffer that cannot report its position.
class AppendOnlyBuf : public std::streambuf {
public:
    std::string data;

protected:
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) data.push_back(static_cast<char>(c));
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        data.append(s, static_cast<std::size_t>(n));
        return n;
    }
};

// An input buffer that cannot seek.
class ForwardOnlyBuf : public std::streambuf {
public:
    explicit ForwardOnlyBuf(std::string bytes) : data_(std::move(bytes)) {
        setg(data_.data(), data_.data(), data_.data() + data_.size());
    }

private:
    std::string data_;
};

// Collects the log lines of the stream layer while it lives.
class LogCapture {
public:
    LogCapture() { previous_ = kolta::io::set_io_log_sink(&LogCapture::sink); lines().clear(); }
    ~LogCapture() { kolta::io::set_io_log_sink(previous_); }
    static std::string& lines() {
        static std::string all;
        return all;
    }

private:
    static void sink(kolta::io::IoLogKind kind, const std::string& text) {
        const char* tag = kind == kolta::io::IoLogKind::warning ? "W:"
                          : kind == kolta::io::IoLogKind::error ? "E:"
                                                                : "U:";
        lines() += tag + text + "\n";
    }
    kolta::io::IoLogSink previous_;
};

}  // namespace stream_test
