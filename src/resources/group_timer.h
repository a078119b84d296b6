#pragma once
// The stopwatch of a resource group: created paused at zero; restart runs it from zero.
#include <chrono>
#include <cstdint>

namespace kolta::resources {

class GroupTimer {
public:
    void restart();
    void pause();
    void resume();
    bool paused() const { return paused_; }
    int64_t elapsed_ms() const;

private:
    using clock = std::chrono::steady_clock;
    clock::time_point start_ = clock::now();
    clock::duration elapsed_{};
    bool paused_ = true;
};

}  // namespace kolta::resources
