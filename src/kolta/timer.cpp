#include "kolta/timer.h"

#include "kolta/fw_helpers/timer.h"

namespace kolta {

Timer::Timer(Counter counter) : counter_(counter) { restart(); }

std::int64_t Timer::now() const { return counter_ ? counter_() : Fw::PerformanceCounter(); }

void Timer::restart() {
    start_ = now();
    frozen_ = 0;
}

void Timer::restart(std::int64_t count) {
    const std::int64_t current = now();
    start_ = count < current ? current - count : 0;
    frozen_ = count;
}

void Timer::pause() {
    if (paused_) return;
    frozen_ = elapsed_ticks();
    paused_ = true;
}

void Timer::resume() {
    if (!paused_) return;
    start_ = now() - frozen_;
    paused_ = false;
}

std::int64_t Timer::elapsed_ticks() const { return paused_ ? frozen_ : now() - start_; }

std::int64_t Timer::elapsed_ms() const { return elapsed_ticks() * 1000 / frequency(); }

std::uint64_t Timer::time_ms() const {
    if (paused_) return static_cast<std::uint64_t>(frozen_) * 1000u / static_cast<std::uint64_t>(frequency());
    return static_cast<std::uint64_t>(elapsed_ms());
}

std::int64_t Timer::frequency() {
    static const std::int64_t cached = Fw::PerformanceFrequency() > 0 ? Fw::PerformanceFrequency() : 1000;
    return cached;
}

}  // namespace kolta
