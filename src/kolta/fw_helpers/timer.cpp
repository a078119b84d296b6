#include "kolta/fw_helpers/timer.h"

#include <chrono>

namespace Fw {

// Microsecond ticks: (elapsed ticks * 1000) stays within 64 bits for centuries.
std::int64_t PerformanceCounter() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t PerformanceFrequency() { return 1000000; }

void HighResTimer::Start() {
    running_ = true;
    start_counter_ = PerformanceCounter();
}

double HighResTimer::elapsed_now() const {
    const std::int64_t ticks = (PerformanceCounter() - start_counter_) * 1000;
    return static_cast<double>(ticks) / static_cast<double>(PerformanceFrequency());
}

void HighResTimer::Stop() {
    if (!running_) return;
    duration_ = elapsed_now();
    running_ = false;
}

double HighResTimer::GetDuration() {
    if (running_) duration_ = elapsed_now();
    return duration_;
}

}  // namespace Fw
