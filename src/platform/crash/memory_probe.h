#pragma once
// Guarded reads of the process's own memory: an address that is not mapped yields false,
// never a fault (the kernel copies through process_vm_readv).
#include <cstddef>

namespace platform {

bool read_own_memory(const void* address, void* out, std::size_t size);

}  // namespace platform
