#include "kolta/process_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "kolta/processor_clock.h"
#include "kolta/timer.h"

namespace {

TEST(ProcessClock, MonotonicWithAFrequency) {
    EXPECT_GT(Fw::ProcessClock::frequency(), 0);
    const std::int64_t a = Fw::ProcessClock::now();
    const std::int64_t b = Fw::ProcessClock::now();
    EXPECT_LE(a, b);
}

// Ticks read before the frequency was known convert with it like any others: an interval
// begun at the first reading measures what the steady clock does.
TEST(ProcessClock, TicksReadBeforeTheFrequencyConvertToTheirTime) {
    const auto steady_start = std::chrono::steady_clock::now();
    const std::int64_t start = Fw::ProcessClock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const std::int64_t ms = Fw::ProcessClock::ticks_to_ms(Fw::ProcessClock::now() - start);
    const auto steady_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - steady_start)
                               .count();
    EXPECT_GE(ms, 50);
    EXPECT_LE(ms, steady_ms + 10);
}

TEST(ProcessClock, TicksToMilliseconds) {
    EXPECT_EQ(Fw::ProcessClock::ticks_to_ms(1500, 1000), 1500);
    EXPECT_EQ(Fw::ProcessClock::ticks_to_ms(3999, 4000), 999);
    EXPECT_EQ(Fw::ProcessClock::ticks_to_ms(3000000000LL * 86400 * 365, 3000000000LL), 86400LL * 365 * 1000);
    EXPECT_EQ(Fw::ProcessClock::ticks_to_ms(5, 0), 0);
}

TEST(ProcessClock, PauseFreezesTheProfilerTime) {
    Fw::ProcessClock::pause(1234);
    EXPECT_TRUE(Fw::ProcessClock::paused());
    EXPECT_EQ(Fw::ProcessClock::profiler_time(), 1234);
    Fw::ProcessClock::resume();
    EXPECT_FALSE(Fw::ProcessClock::paused());
    Fw::ProcessClock::set_base(Fw::ProcessClock::now());
    EXPECT_GE(Fw::ProcessClock::profiler_time(), 0);
    Fw::ProcessClock::set_base(0);
}

TEST(ProcessorClock, UnreadableCounter) {
    auto unreadable = [](std::uint64_t&) { return false; };
    kolta::ProcessorClock measured(-1, 3, unreadable);
    EXPECT_FALSE(measured.readable());
    EXPECT_EQ(measured.frequency(), kolta::ProcessorClock::fallback_frequency);
    kolta::ProcessorClock probed(-1, 1, unreadable);
    EXPECT_FALSE(probed.readable());
    EXPECT_EQ(probed.frequency(), 0);
}

TEST(ProcessorClock, FaultDuringTheMeasurement) {
    int reads = 0;
    kolta::ProcessorClock clock(-1, 3, [&](std::uint64_t& value) {
        value = static_cast<std::uint64_t>(reads) * 1000;
        return ++reads < 5;
    });
    EXPECT_TRUE(clock.readable());
    EXPECT_EQ(clock.frequency(), kolta::ProcessorClock::fallback_frequency);
}

TEST(ProcessorClock, MeasuresAgainstThePerformanceCounter) {
    // A counter that runs with the nanosecond clock itself measures about 1 GHz.
    kolta::ProcessorClock clock(-1, 3, [](std::uint64_t& value) {
        value = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                               std::chrono::steady_clock::now().time_since_epoch())
                                               .count());
        return true;
    });
    EXPECT_TRUE(clock.readable());
    EXPECT_GT(clock.frequency(), 800000000);
    EXPECT_LT(clock.frequency(), 1200000000);
}

TEST(ProcessorClock, BoundToAProcessorOrNot) {
    kolta::ProcessorClock bound(0, 3);
    if (bound.readable()) {
        EXPECT_GT(bound.frequency(), 0);
    }
    // A processor the mask cannot hold folds into 0..31; a failing binding leaves 0.
    kolta::ProcessorClock other(31, 1);
    if (!other.readable()) {
        EXPECT_EQ(other.frequency(), 0);
    }
}

TEST(Timer, PausedElapsedStaysFrozen) {
    kolta::Timer timer;
    EXPECT_GE(timer.elapsed_ms(), 0);
    timer.pause();
    const std::int64_t frozen = timer.elapsed_ticks();
    EXPECT_EQ(timer.elapsed_ticks(), frozen);
    EXPECT_TRUE(timer.paused());
    timer.resume();
    EXPECT_GE(timer.elapsed_ticks(), frozen);
    EXPECT_GT(kolta::Timer::frequency(), 0);
}

}  // namespace
