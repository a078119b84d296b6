#include "kolta/processor_clock.h"

#include "platform/cpu_clock.h"

namespace kolta {

ProcessorClock::ProcessorClock(int processor, int flags)
    : ProcessorClock(processor, flags, platform::try_read_time_stamp) {}

ProcessorClock::ProcessorClock(int processor, int flags, CounterReader reader) : reader_(std::move(reader)) {
    if (processor < 0) {
        run(flags);
        return;
    }
    if (!platform::run_on_processor(processor, [&] { run(flags); })) {
        readable_ = false;
        frequency_ = 0;
    }
}

void ProcessorClock::run(int flags) {
    std::uint64_t value = 0;
    readable_ = reader_(value);
    if (!(flags & measure_frequency)) return;
    if (!readable_) {
        frequency_ = fallback_frequency;
        return;
    }
    // The performance counter here counts nanoseconds.
    constexpr std::int64_t performance_frequency = 1000000000;
    constexpr int passes = 20;
    std::int64_t sum = 0;
    for (int pass = 0; pass < passes; ++pass) {
        const std::int64_t counter_start = platform::monotonic_ns();
        std::uint64_t stamp_start = 0;
        std::uint64_t stamp_end = 0;
        if (!reader_(stamp_start)) {
            frequency_ = fallback_frequency;
            return;
        }
        std::int64_t counter_end = counter_start;
        for (int i = 0; i < 1000; ++i) counter_end = platform::monotonic_ns();
        if (!reader_(stamp_end)) {
            frequency_ = fallback_frequency;
            return;
        }
        const std::int64_t elapsed = counter_end - counter_start;
        if (elapsed <= 0) {
            frequency_ = fallback_frequency;
            return;
        }
        const auto stamps = static_cast<__int128>(stamp_end - stamp_start);
        sum += static_cast<std::int64_t>(stamps * performance_frequency / elapsed);
    }
    frequency_ = sum / passes;
}

}  // namespace kolta
