#include "properties/creation_order.h"

#include <atomic>

namespace kolta::properties {

namespace {
std::atomic<std::uint64_t> next_number{1};
}

std::uint64_t next_creation_number() { return next_number.fetch_add(1, std::memory_order_relaxed); }

std::uint64_t next_creation_numbers(std::uint64_t count) {
    return next_number.fetch_add(count, std::memory_order_relaxed);
}

}  // namespace kolta::properties
