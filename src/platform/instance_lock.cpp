#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_io.h"
#include "platform/paths.h"

namespace platform {

InstanceLock::~InstanceLock() { release(); }

InstanceLock::Outcome InstanceLock::try_file(const std::string& path) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        problem_ = path + ": " + error_text(errno);
        return Outcome::unusable;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        problem_ = path + ": not a file of this user's";
        return Outcome::unusable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return Outcome::busy;
        problem_ = path + ": " + error_text(error);
        return Outcome::unusable;
    }
    fd_ = fd;
    path_ = path;
    problem_.clear();
    return Outcome::held;
}

bool InstanceLock::acquire(const std::string& name, const std::string& folder) {
    release();
    name_ = name;
    path_.clear();
    problem_.clear();
    std::string safe;
    for (char c : name) safe += (c == '/' || c == '\\' || c == '\0') ? '_' : c;
    bool tried = false;
    Outcome outcome = Outcome::unusable;
    const auto use = [&](const std::string& place) {
        tried = true;
        outcome = try_file(place + "/" + safe + ".lock");
        if (outcome == Outcome::busy) path_ = place + "/" + safe + ".lock";
        return outcome != Outcome::unusable;
    };
    if (folder.empty()) (void)use_private_runtime_folder(use);
    else (void)use(folder);
    if (!tried) problem_ = "no folder of this user's can hold the lock file";
    return outcome != Outcome::busy;
}

void InstanceLock::release() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace platform
