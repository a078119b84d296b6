#pragma once
// Lets code find out whether an object still exists without owning it. The object
// derives from VitalityInformer; code that calls it later keeps a VitalityWatcher
// beside the object's address and tests the watcher before each call. Informer and
// watchers share one counted token, made when the first watcher is. Main thread only:
// nothing here is locked.
#include <cstdint>

namespace kolta {

struct VitalityToken {
    std::int32_t count = 0;  // the informer while it exists, plus one per watcher
    bool alive = true;
};

class VitalityInformer {
public:
    VitalityInformer() = default;
    // A copy is a new object: it gets its own token on demand.
    VitalityInformer(const VitalityInformer&) {}
    VitalityInformer& operator=(const VitalityInformer&) { return *this; }
    ~VitalityInformer();

    // The shared token, or null while no watcher was ever made (for tests).
    const VitalityToken* token() const { return token_; }

private:
    friend class VitalityWatcher;
    VitalityToken* token_ = nullptr;
};

class VitalityWatcher {
public:
    VitalityWatcher() = default;
    // A watcher on the informer; an empty watcher for null.
    explicit VitalityWatcher(VitalityInformer* informer);
    // A watcher on the same informer while it lives; an empty watcher otherwise.
    VitalityWatcher(const VitalityWatcher& other);
    VitalityWatcher& operator=(const VitalityWatcher& other);
    ~VitalityWatcher();

    bool is_alive() const { return token_ && token_->alive; }
    const VitalityToken* token() const { return token_; }

private:
    void release();
    void watch(VitalityInformer* informer);

    VitalityInformer* informer_ = nullptr;
    VitalityToken* token_ = nullptr;
};

}  // namespace kolta
