#include "kolta/fps_counter.h"

#include <algorithm>

namespace kolta {

FpsCounter::FpsCounter(Timer::Counter counter)
    : frame_timer_(counter),
      rate_timer_(counter),
      window_timer_(counter),
      rate_period_(Timer::frequency() / 2),
      window_period_(Timer::frequency() * 2) {}

void FpsCounter::frame_start() { frame_timer_.restart(); }

void FpsCounter::frame_end() {
    const std::int64_t d = frame_timer_.elapsed_ticks();
    if (window_timer_.elapsed_ticks() <= window_period_) {
        fastest = std::min(fastest, d);
        slowest = std::max(slowest, d);
    } else {
        fastest = slowest = d;
        window_timer_.restart();
    }
    ++frames;
    if (rate_timer_.elapsed_ticks() > rate_period_) {
        const std::int64_t ms = rate_timer_.elapsed_ms();
        // More than half a second has passed, so ms is never 0 at a sane frequency.
        if (ms > 0) fps = static_cast<float>(frames) * 1000.0f / static_cast<float>(ms);
        frames = 0;
        rate_timer_.restart();
    }
}

float FpsCounter::slowest_frame_seconds() const {
    return static_cast<float>(slowest) / static_cast<float>(Timer::frequency());
}

float FpsCounter::worst_fps() const {
    const float seconds = slowest_frame_seconds();
    return seconds > 0.0f ? 1.0f / seconds : 0.0f;
}

}  // namespace kolta
