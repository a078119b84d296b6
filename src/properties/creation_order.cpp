#include "properties/creation_order.h"

#include <atomic>

namespace kolta::properties {

std::uint64_t next_creation_number() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace kolta::properties
