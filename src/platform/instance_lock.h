#pragma once
// The single-instance rule: a named lock file that one process at a time holds. It is
// released when the holder ends, also when it crashes.
#include <string>

namespace platform {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock named name in folder (the runtime folder when empty). False when
    // another holder has it, or when the lock file cannot be made.
    [[nodiscard]] bool acquire(const std::string& name, const std::string& folder = {});
    void release();
    bool held() const { return fd_ >= 0; }
    // The lock file and the name of the last acquire.
    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }

private:
    int fd_ = -1;
    std::string path_;
    std::string name_;
};

}  // namespace platform
