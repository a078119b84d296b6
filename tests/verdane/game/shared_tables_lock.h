#pragma once
// The score tables live in the profiles folder beside the test binary, which every test
// process of the binary shares. Tests that start or end a campaign write "adventure_casual"
// there; they hold this lock so that one process's table is not overwritten by another's
// while it is checked.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

#include "resources/app_paths.h"

namespace farm_fakes {

class SharedTablesLock {
public:
    SharedTablesLock() {
        const std::string file = kolta::fw::user_file_path("score_tables.lock");
        fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~SharedTablesLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    SharedTablesLock(const SharedTablesLock&) = delete;
    SharedTablesLock& operator=(const SharedTablesLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace farm_fakes
