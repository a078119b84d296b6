#pragma once
// The callbacks the application runs when it shuts down (a screen that must save what it
// shows registers one while it lives). Ids count up from 0 and are never reused. Main
// thread only.
#include <functional>
#include <map>

namespace kolta::verdane {

class ShutdownCallbacks {
public:
    using Callback = std::function<void()>;

    // An empty callback would fail only at shut-down: it is refused here
    // (std::invalid_argument).
    int add(Callback callback);
    // Nothing for an unknown id.
    void remove(int id);
    // Each callback present at the start, in ascending id order, from a copy: callbacks
    // may remove themselves (or others) while they run; ones added meanwhile wait.
    void run();
    std::size_t size() const { return callbacks_.size(); }

private:
    int next_id_ = 0;
    std::map<int, Callback> callbacks_;
};

}  // namespace kolta::verdane
