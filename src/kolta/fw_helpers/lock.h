#pragma once
// A re-entrant lock owned by the framework's images, the application object and the
// Direct3D interface. Lockable, so std::lock_guard and std::scoped_lock take it.
#include <mutex>

namespace Fw {

class CriticalLock {
public:
    CriticalLock() = default;
    CriticalLock(const CriticalLock&) = delete;
    CriticalLock& operator=(const CriticalLock&) = delete;

    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }
    bool try_lock() { return mutex_.try_lock(); }

private:
    std::recursive_mutex mutex_;
};

}  // namespace Fw
