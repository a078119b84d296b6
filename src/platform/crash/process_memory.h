#pragma once
// The memory figures of the developer overlay: the process's memory in use and its peak,
// and the physical memory still available to programs, in bytes (0 where unknown).
#include <cstdint>

namespace platform {

struct ProcessMemory {
    std::int64_t in_use = 0;
    std::int64_t peak = 0;
    std::int64_t available = 0;
};

ProcessMemory process_memory();

}  // namespace platform
