#pragma once
// A stopwatch over the performance counter: restart takes a start mark, the elapsed
// ticks run from it (or stay frozen while paused).
#include <cstdint>

namespace kolta {

class Timer {
public:
    Timer() { restart(); }

    void restart();
    // Freezes the elapsed ticks until resume.
    void pause();
    void resume();
    bool paused() const { return paused_; }

    std::int64_t elapsed_ticks() const;
    // elapsed ticks * 1000 / frequency, in integers.
    std::int64_t elapsed_ms() const;
    // Ticks per second of the performance counter.
    static std::int64_t frequency();

private:
    std::int64_t start_ = 0;
    bool paused_ = false;
    std::int64_t frozen_ = 0;
};

}  // namespace kolta
