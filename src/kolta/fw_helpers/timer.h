#pragma once
// Measures milliseconds with the high-resolution counter. The framework keeps one
// process-wide timer for its frame-rate counter.
#include <cstdint>

namespace Fw {

class HighResTimer {
public:
    void Start();
    // Freezes the duration; nothing happens when the timer is not running.
    void Stop();
    // Milliseconds: up to now while running, else the duration at the last Stop.
    double GetDuration();
    bool IsRunning() const { return running_; }

private:
    double elapsed_now() const;

    std::int64_t start_counter_ = 0;
    double duration_ = 0.0;
    bool running_ = false;
};

// The high-resolution counter and its ticks per second.
std::int64_t PerformanceCounter();
std::int64_t PerformanceFrequency();

}  // namespace Fw
