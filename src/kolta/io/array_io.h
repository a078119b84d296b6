#pragma once
// The counted-array form of streams: a u32 count, where a first value 0xFFFFFFFE is a
// marker after which the real count follows as a second u32, then the elements, each in
// its own form.
//
// Counts come from files: they are checked against the bytes left before anything is
// allocated, so that a damaged count fails the stream instead of claiming gigabytes.
#include <cstdint>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "kolta/io/stream.h"

namespace kolta::io {

inline constexpr std::uint32_t array_count_marker = 0xFFFFFFFEu;

// Reads a count of elements of at least min_element_bytes each; false (the stream failed)
// when the count cannot fit in the bytes left.
inline bool read_array_count(IStream& s, std::uint32_t& count, std::uint64_t min_element_bytes) {
    count = 0;
    s >> count;
    if (s.ok() && count == array_count_marker) s >> count;
    if (!s.ok()) {
        count = 0;
        return false;
    }
    if (!s.count_fits(std::uint64_t(count) * min_element_bytes)) {
        count = 0;
        s.set_state(Stream::failbit);
        return false;
    }
    return true;
}

// A plain u32 count (no marker) under the same check.
inline bool read_plain_count(IStream& s, std::uint32_t& count, std::uint64_t min_element_bytes) {
    count = 0;
    s >> count;
    if (!s.ok()) return false;
    if (!s.count_fits(std::uint64_t(count) * min_element_bytes)) {
        count = 0;
        s.set_state(Stream::failbit);
        return false;
    }
    return true;
}

// Strings in the string form; the previous contents are replaced.
inline IStream& operator>>(IStream& s, std::vector<std::string>& strings) {
    strings.clear();
    std::uint32_t count = 0;
    if (!read_array_count(s, count, 4)) return s;
    strings.reserve(count);
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string text;
        read_string(s, text);
        if (s.ok()) strings.push_back(std::move(text));
    }
    return s;
}

inline OStream& operator<<(OStream& s, const std::vector<std::string>& strings) {
    s << std::uint32_t(strings.size());
    for (const std::string& text : strings) write_string(s, text);
    return s;
}

// Lists and ordered sets of strings: a count, then each string in the container's order.
// Reading empties the container first; writing stops once the stream has failed.
namespace detail {
template <class Container, class Add>
IStream& read_strings(IStream& s, Container& strings, Add add) {
    strings.clear();
    std::uint32_t count = 0;
    if (!read_array_count(s, count, 4)) return s;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string text;
        read_string(s, text);
        if (s.ok()) add(strings, std::move(text));
    }
    return s;
}
template <class Container>
OStream& write_strings(OStream& s, const Container& strings) {
    s << std::uint32_t(strings.size());
    for (const std::string& text : strings) {
        if (!s.ok()) break;
        write_string(s, text);
    }
    return s;
}
}  // namespace detail

inline IStream& operator>>(IStream& s, std::list<std::string>& strings) {
    return detail::read_strings(s, strings, [](auto& to, std::string&& text) { to.push_back(std::move(text)); });
}
inline IStream& operator>>(IStream& s, std::set<std::string>& strings) {
    return detail::read_strings(s, strings, [](auto& to, std::string&& text) { to.insert(std::move(text)); });
}
inline OStream& operator<<(OStream& s, const std::list<std::string>& strings) { return detail::write_strings(s, strings); }
inline OStream& operator<<(OStream& s, const std::set<std::string>& strings) { return detail::write_strings(s, strings); }

// 8-byte values, raw little-endian like the 4-byte ones.
inline IStream& read_u64(IStream& s, std::uint64_t& value) {
    s.read_number(value);
    return s;
}
inline OStream& write_u64(OStream& s, std::uint64_t value) {
    s.put_number(value);
    return s;
}

// 2-byte values, as the stream's other values: little-endian, read only while good.
inline IStream& read_u16(IStream& s, std::uint16_t& value) {
    s.read_number(value);
    return s;
}
inline OStream& write_u16(OStream& s, std::uint16_t value) {
    s.put_number(value);
    return s;
}

}  // namespace kolta::io
