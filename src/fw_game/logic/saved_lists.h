#pragma once
// Saved object lists of the game layer: a u32 count (a first 0xFFFFFFFE announces a
// second u32 holding the count), then one object reference per element. Readers append.
#include <cstdint>
#include <memory>
#include <vector>

#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"

namespace kolta::fw_game::logic {

// The smallest object reference: marker, id and reserved word.
inline constexpr uint64_t kMinReferenceBytes = 12;

template <class T>
void write_object_list(io::OStream& s, const std::vector<std::shared_ptr<T>>& list) {
    s << uint32_t(list.size());
    for (const auto& object : list) s << object;
}

// Null references are skipped: no list of the game layer holds an empty entry. Reading
// stops at the first failure, keeping what was read.
template <class T>
void read_object_list(io::IStream& s, std::vector<std::shared_ptr<T>>& list) {
    uint32_t count = 0;
    if (!io::read_array_count(s, count, kMinReferenceBytes)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::shared_ptr<T> object;
        s >> object;
        if (s.ok() && object) list.push_back(std::move(object));
    }
}

// Weak entries: an expired one is written as an empty reference.
template <class T>
void write_weak_list(io::OStream& s, const std::vector<std::weak_ptr<T>>& list) {
    s << uint32_t(list.size());
    for (const auto& entry : list) s << entry.lock();
}

// Replaces the list; the stream keeps what it read alive until the load ends, by which
// time the objects' owners hold them. Empty references are skipped.
template <class T>
void read_weak_list(io::IStream& s, std::vector<std::weak_ptr<T>>& list) {
    list.clear();
    uint32_t count = 0;
    if (!io::read_array_count(s, count, kMinReferenceBytes)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::shared_ptr<T> object;
        s >> object;
        s.keep_alive().add(object);
        if (s.ok() && object) list.push_back(object);
    }
}

}  // namespace kolta::fw_game::logic
