#pragma once
// Sets, holders and listeners are ordered by when they were made, not by where they
// live in memory, so that every run visits them in the same order.
#include <cstdint>
#include <utility>

namespace kolta::properties {

// A process-wide serial number, one per call.
std::uint64_t next_creation_number();

// The key under which an object is ordered: its creation number, then the object. The
// number alone decides, so a key never needs the object to be alive.
template <class T>
using CreationKey = std::pair<std::uint64_t, T*>;

template <class T>
CreationKey<T> creation_key(T* object) {
    return {object->creation_number(), object};
}

}  // namespace kolta::properties
