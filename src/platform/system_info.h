#pragma once
// What the program reports of the machine it runs on: the usage statistics' hardware
// event and the crash report's system line.
#include <cstdint>
#include <string>

namespace platform {

struct SystemInfo {
    // Total physical memory; 0 when the system does not say.
    std::uint64_t memory_bytes = 0;
    // Logical processors online (at least 1).
    int processors = 1;
    // The kernel's version ("6.1" of "6.1.0-18-amd64"), and its name and whole release text.
    int os_major = 0;
    int os_minor = 0;
    std::string os_name;
    std::string os_release;
};

SystemInfo system_info();

}  // namespace platform
