#include "platform/crash/process_memory.h"

#include <cstdio>
#include <cstring>

namespace platform {

namespace {

// The "<key>: <n> kB" lines of a /proc file, in bytes.
void read_kilobytes(const char* path, const char* const* keys, std::int64_t* const* out, int count) {
    std::FILE* file = std::fopen(path, "r");
    if (!file) return;
    char line[256];
    while (std::fgets(line, sizeof line, file)) {
        for (int i = 0; i < count; ++i) {
            const std::size_t length = std::strlen(keys[i]);
            long long kilobytes = 0;
            if (std::strncmp(line, keys[i], length) == 0 && std::sscanf(line + length, "%lld", &kilobytes) == 1)
                *out[i] = kilobytes * 1024;
        }
    }
    std::fclose(file);
}

}  // namespace

ProcessMemory process_memory() {
    ProcessMemory memory;
    const char* status_keys[] = {"VmRSS:", "VmHWM:"};
    std::int64_t* status_out[] = {&memory.in_use, &memory.peak};
    read_kilobytes("/proc/self/status", status_keys, status_out, 2);
    const char* info_keys[] = {"MemAvailable:"};
    std::int64_t* info_out[] = {&memory.available};
    read_kilobytes("/proc/meminfo", info_keys, info_out, 1);
    return memory;
}

}  // namespace platform
