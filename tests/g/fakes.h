#pragma once
// Streams in memory for keyed-track, controller and animation tests: bytes built by hand or
// written by the classes, read back through a header stream.
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "kolta/io/stream.h"

namespace g_test {

inline std::string u32(std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
inline std::string u16(std::uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); }
inline std::string u8(std::uint8_t v) { return std::string(1, char(v)); }
inline std::string f32(float v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
inline std::string header() { return std::string("kolta::io::Stream") + u32(2); }

// Writes with the object's own writer and returns the bytes after the header.
template <class T>
std::string saved(const T& object) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out.write_header();
    object.save(out);
    return buffer.str().substr(header().size());
}

// Loads body (without header) into object; the stream's state afterwards.
template <class T>
std::uint32_t loaded(T& object, const std::string& body, std::int64_t* left = nullptr) {
    std::stringbuf buffer(header() + body, std::ios::in);
    kolta::io::IStream in(&buffer);
    in.read_header();
    object.load(in);
    if (left) *left = in.bytes_left();
    return in.state();
}

}  // namespace g_test
