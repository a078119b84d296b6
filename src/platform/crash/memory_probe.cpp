#include "platform/crash/memory_probe.h"

#include <sys/uio.h>
#include <unistd.h>

namespace platform {

bool read_own_memory(const void* address, void* out, std::size_t size) {
    if (!address || !out) return false;
    if (size == 0) return true;
    iovec local{out, size};
    iovec remote{const_cast<void*>(address), size};
    return process_vm_readv(::getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size);
}

}  // namespace platform
