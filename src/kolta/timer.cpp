#include "kolta/timer.h"

#include "kolta/fw_helpers/timer.h"

namespace kolta {

void Timer::restart() {
    start_ = Fw::PerformanceCounter();
    frozen_ = 0;
}

void Timer::pause() {
    if (paused_) return;
    frozen_ = elapsed_ticks();
    paused_ = true;
}

void Timer::resume() {
    if (!paused_) return;
    start_ = Fw::PerformanceCounter() - frozen_;
    paused_ = false;
}

std::int64_t Timer::elapsed_ticks() const {
    return paused_ ? frozen_ : Fw::PerformanceCounter() - start_;
}

std::int64_t Timer::elapsed_ms() const { return elapsed_ticks() * 1000 / frequency(); }

std::int64_t Timer::frequency() {
    static const std::int64_t cached = Fw::PerformanceFrequency() > 0 ? Fw::PerformanceFrequency() : 1000;
    return cached;
}

}  // namespace kolta
