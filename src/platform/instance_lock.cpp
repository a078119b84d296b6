#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/file_io.h"
#include "platform/paths.h"

namespace platform {

namespace {

// A folder that is this user's and that no one else can write to: nobody else can put a
// file into it or take one away. follow: a symbolic link to such a folder will do (the
// user named it himself in his environment).
bool own_private_folder(const std::string& path, bool follow) {
    struct stat st;
    if ((follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Makes the folders of path that are missing, the last one for this user alone.
void make_private_folder(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0700);
    ::mkdir(path.c_str(), 0700);
}

// The folders that may hold the user's lock, in the order they are tried.
std::vector<std::string> lock_folders(const std::string& safe_name) {
    std::vector<std::string> folders;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && own_private_folder(runtime, true)) folders.emplace_back(runtime);
    // Where the login manager makes that folder: a start without the variable (su, ssh
    // without a session) meets a game of the same user started in his session.
    const std::string session = "/run/user/" + std::to_string(::geteuid());
    if ((!runtime || session != runtime) && own_private_folder(session, false)) folders.push_back(session);
    // The temporary folder is shared: the user's folder in it is named by his id and made
    // for him alone; one that someone else made first is passed over.
    const std::string temporary = temp_directory() + "/" + safe_name + "-" + std::to_string(::geteuid());
    ::mkdir(temporary.c_str(), 0700);
    if (own_private_folder(temporary, false)) folders.push_back(temporary);
    const std::string state = user_state_home() + "/kolta";
    if (state[0] == '/') {
        make_private_folder(state);
        if (own_private_folder(state, false)) folders.push_back(state);
    }
    return folders;
}

}  // namespace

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
    const std::vector<std::string> folders = folder.empty() ? lock_folders(safe) : std::vector<std::string>{folder};
    for (const std::string& place : folders) {
        const std::string file = place + "/" + safe + ".lock";
        switch (try_file(file)) {
            case Outcome::held: return true;
            case Outcome::busy: path_ = file; return false;
            case Outcome::unusable: break;
        }
    }
    if (folders.empty()) problem_ = "no folder of this user's can hold the lock file";
    return true;
}

void InstanceLock::release() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace platform
