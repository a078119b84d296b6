#pragma once
// A stopwatch over the performance counter: restart takes a start mark, the elapsed
// ticks run from it (or stay frozen while paused). A timer may read another counter of
// the same frequency, so that tests can drive time by hand.
#include <cstdint>

namespace kolta {

class Timer {
public:
    // Counter ticks, at frequency() per second.
    using Counter = std::int64_t (*)();

    Timer() : Timer(nullptr) {}
    // Reads counter instead of the performance counter (null: the performance counter).
    explicit Timer(Counter counter);

    void restart();
    // Shows count ticks as already elapsed: the start mark goes count back (to 0 when the
    // counter is not past count) and count is also the frozen value while paused.
    void restart(std::int64_t count);
    // Freezes the elapsed ticks until resume.
    void pause();
    void resume();
    bool paused() const { return paused_; }

    std::int64_t elapsed_ticks() const;
    // elapsed ticks * 1000 / frequency, in integers.
    std::int64_t elapsed_ms() const;
    // The same milliseconds; a paused timer reads its frozen ticks without the counter.
    std::uint64_t time_ms() const;
    // Ticks per second of the performance counter.
    static std::int64_t frequency();

private:
    std::int64_t now() const;

    Counter counter_ = nullptr;
    std::int64_t start_ = 0;
    bool paused_ = false;
    std::int64_t frozen_ = 0;
};

}  // namespace kolta
