#include "platform/system_info.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

SystemInfo system_info() {
    SystemInfo info;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long page_size = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && page_size > 0) info.memory_bytes = std::uint64_t(pages) * std::uint64_t(page_size);
    const long processors = ::sysconf(_SC_NPROCESSORS_ONLN);
    if (processors > 0) info.processors = static_cast<int>(processors);
    utsname name{};
    if (::uname(&name) == 0) {
        info.os_name = name.sysname;
        info.os_release = name.release;
        char* rest = nullptr;
        info.os_major = static_cast<int>(std::strtol(name.release, &rest, 10));
        if (rest && *rest == '.') info.os_minor = static_cast<int>(std::strtol(rest + 1, nullptr, 10));
    }
    return info;
}

}  // namespace platform
