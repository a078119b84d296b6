#pragma once
// The counted-array form of streams: a u32 count, where a first value 0xFFFFFFFE is a
// marker after which the real count follows as a second u32, then the elements, each in
// its own form.
//
// Counts come from files: they are checked against the bytes left before anything is
// allocated, so that a damaged count fails the stream instead of claiming gigabytes.
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kolta/io/stream.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"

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
// A set's count carries no marker: 0xFFFFFFFE is a count like any other.
inline IStream& operator>>(IStream& s, std::set<std::string>& strings) {
    strings.clear();
    std::uint32_t count = 0;
    if (!read_plain_count(s, count, 4)) return s;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string text;
        read_string(s, text);
        if (s.ok()) strings.insert(std::move(text));
    }
    return s;
}
inline OStream& operator<<(OStream& s, const std::list<std::string>& strings) { return detail::write_strings(s, strings); }
inline OStream& operator<<(OStream& s, const std::set<std::string>& strings) { return detail::write_strings(s, strings); }

// Name-to-amount tables: a u32 entry count (no marker), then per entry in key order the
// name as a string and the amount as a 32-bit float. Reading replaces the table; an entry
// read twice keeps its last amount.
inline OStream& operator<<(OStream& s, const std::map<std::string, float>& table) {
    s << std::uint32_t(table.size());
    for (const auto& [name, amount] : table) {
        if (!s.ok()) break;
        write_string(s, name);
        s.put_number(amount);
    }
    return s;
}
inline IStream& operator>>(IStream& s, std::map<std::string, float>& table) {
    table.clear();
    std::uint32_t count = 0;
    if (!read_plain_count(s, count, 8)) return s;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        float amount = 0.0f;
        read_string(s, name);
        s.read_number(amount);
        if (s.ok()) table[std::move(name)] = amount;
    }
    return s;
}

// 8-byte values, raw little-endian like the 4-byte ones.
inline IStream& read_u64(IStream& s, std::uint64_t& value) {
    s.read_number(value);
    return s;
}
inline OStream& write_u64(OStream& s, std::uint64_t value) {
    s.put_number(value);
    return s;
}

// The 8-byte plain values of the math namespace (points, vectors, sizes of two 4-byte
// fields): their bytes as they lie, x then y. A stream that is not good reads nothing and
// fails.
template <class V>
concept EightBytePair = sizeof(V) == 8 && std::is_trivially_copyable_v<V> && std::is_class_v<V>;

template <EightBytePair V>
inline IStream& read_pair(IStream& s, V& value) {
    if (!s.ok()) {
        s.set_state(Stream::failbit);
        return s;
    }
    unsigned char bytes[8];
    if (s.read_checked(bytes, 8)) std::memcpy(&value, bytes, 8);
    return s;
}
template <EightBytePair V>
inline OStream& write_pair(OStream& s, const V& value) {
    unsigned char bytes[8];
    std::memcpy(bytes, &value, 8);
    s.write(bytes, 8);
    return s;
}

template <class T>
inline IStream& operator>>(IStream& s, math::Point2<T>& value) { return read_pair(s, value); }
template <class T>
inline OStream& operator<<(OStream& s, const math::Point2<T>& value) { return write_pair(s, value); }
template <class T>
inline IStream& operator>>(IStream& s, math::Vector2<T>& value) { return read_pair(s, value); }
template <class T>
inline OStream& operator<<(OStream& s, const math::Vector2<T>& value) { return write_pair(s, value); }
template <class T>
inline IStream& operator>>(IStream& s, math::Dimensions2<T>& value) { return read_pair(s, value); }
template <class T>
inline OStream& operator<<(OStream& s, const math::Dimensions2<T>& value) { return write_pair(s, value); }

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
