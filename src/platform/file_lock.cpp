#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/paths.h"

namespace platform {

int open_read_lock(const std::string& path) {
    const std::string name = to_slashes(path);
    const int handle = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) return -1;
    if (::flock(handle, LOCK_SH | LOCK_NB) != 0) {
        ::close(handle);
        return -1;
    }
    return handle;
}

void close_read_lock(int handle) {
    if (handle >= 0) ::close(handle);
}

bool is_write_locked(const std::string& path) {
    const std::string name = to_slashes(path);
    const int handle = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) return false;
    const bool locked = ::flock(handle, LOCK_EX | LOCK_NB) != 0;
    ::close(handle);
    return locked;
}

}  // namespace platform
