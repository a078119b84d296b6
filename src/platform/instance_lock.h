#pragma once
// The single-instance rule: a named lock file that one process at a time holds. It is
// released when the holder ends, also when it crashes, so a lock left by a process that
// is gone is taken over at once.
//
// Each user has locks of his own: the file lies in $XDG_RUNTIME_DIR, else in
// /run/user/<the user's id>, else in the user's state folder, and only in a folder that is
// the user's and that no one else can write to. Never in the shared temporary folder: what
// another user makes or takes away there can neither lock anyone out nor move a user's
// lock between two of his starts.
#include <string>

namespace platform {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock named name in folder (when empty, the first of the user's own folders
    // above that takes it). False only when another holder has it. When no folder can hold
    // the lock file at all, true with held() false and problem() saying why: that is no
    // sign of another instance.
    [[nodiscard]] bool acquire(const std::string& name, const std::string& folder = {});
    void release();
    bool held() const { return fd_ >= 0; }
    // The lock file and the name of the last acquire; why no lock file could be made.
    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }
    const std::string& problem() const { return problem_; }

private:
    enum class Outcome { held, busy, unusable };
    Outcome try_file(const std::string& path);

    int fd_ = -1;
    std::string path_;
    std::string name_;
    std::string problem_;
};

}  // namespace platform
