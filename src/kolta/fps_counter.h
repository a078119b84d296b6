#pragma once
// The frame rate of the application's ticks: the average over the last period of more
// than half a second, and the slowest frame of a window of up to two seconds, from which
// the worst rate follows. The application calls frame_end and then frame_start once a
// tick, so a frame's time covers everything between two ticks.
#include <cstdint>

#include "kolta/timer.h"

namespace kolta {

class FpsCounter {
public:
    // Reads counter instead of the performance counter (tests drive the time by hand).
    explicit FpsCounter(Timer::Counter counter = nullptr);

    void frame_start();
    void frame_end();
    // The slowest frame of the window in seconds; 1 over it is the worst rate.
    float slowest_frame_seconds() const;
    // 1 / slowest_frame_seconds, or 0 before any frame ended.
    float worst_fps() const;

    // The last computed rate (0 until half a second has passed).
    float fps = 0.0f;
    std::int64_t frames = 0;
    std::int64_t fastest = kNoFastest;
    std::int64_t slowest = 0;
    static constexpr std::int64_t kNoFastest = 10'000'000'000'000;

private:
    Timer frame_timer_;
    Timer rate_timer_;
    Timer window_timer_;
    std::int64_t rate_period_;
    std::int64_t window_period_;
};

}  // namespace kolta
