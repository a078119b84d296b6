#pragma once
// A file held open for reading as a lock against other writers. Other programs may
// still read it; writers that take the system's exclusive lock are refused while it is
// held. (This system has no share modes; the lock is advisory.)
#include <string>

namespace platform {

// A handle on the existing file, or -1 when it is missing or cannot be locked.
int open_read_lock(const std::string& path);
void close_read_lock(int handle);
// True when another holder keeps the file locked against writing.
bool is_write_locked(const std::string& path);

}  // namespace platform
