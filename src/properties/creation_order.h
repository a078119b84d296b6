#pragma once
// Sets, holders and listeners are ordered by when they were made, not by where they
// live in memory, so that every run visits them in the same order.
#include <cstdint>
#include <utility>

namespace kolta::properties {

// A process-wide serial number, one per call.
std::uint64_t next_creation_number();
// The first of count consecutive serial numbers.
std::uint64_t next_creation_numbers(std::uint64_t count);

// Serial numbers for a thread that makes many objects in a row (a loader), taken in
// blocks: the objects it makes are still in the order they were made.
class CreationNumbers {
public:
    std::uint64_t next() {
        if (next_ == end_) {
            next_ = next_creation_numbers(block);
            end_ = next_ + block;
        }
        return next_++;
    }

private:
    static constexpr std::uint64_t block = 256;
    std::uint64_t next_ = 0;
    std::uint64_t end_ = 0;
};

// The key under which an object is ordered: its creation number, then the object. The
// number alone decides, so a key never needs the object to be alive.
template <class T>
using CreationKey = std::pair<std::uint64_t, T*>;

template <class T>
CreationKey<T> creation_key(T* object) {
    return {object->creation_number(), object};
}

}  // namespace kolta::properties
