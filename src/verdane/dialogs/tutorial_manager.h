#pragma once
// The queue of tutorial entries waiting to be shown; the farm drops them all at the day
// change.
#include <deque>
#include <string>

namespace kolta::verdane {

class VDTutorialManager {
public:
    void queue(const std::string& entry) { queued_.push_back(entry); }
    bool has_queued() const { return !queued_.empty(); }
    std::string take_next();
    // The running tutorial waits while paused.
    void set_paused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

private:
    std::deque<std::string> queued_;
    bool paused_ = false;
};

}  // namespace kolta::verdane
