#include "kolta/timer.h"

#include <gtest/gtest.h>

namespace kolta {
namespace {

std::int64_t g_ticks = 0;
std::int64_t ticks() { return g_ticks; }

TEST(Timer, RestartWithACountShowsItAsElapsed) {
    g_ticks = 5000000;
    Timer timer(ticks);
    g_ticks += 1500000;
    EXPECT_EQ(timer.elapsed_ms(), 1500);
    timer.restart(250000);
    EXPECT_EQ(timer.elapsed_ms(), 250);
    g_ticks += 1000;
    EXPECT_EQ(timer.elapsed_ticks(), 251000);
    timer.pause();
    g_ticks += 99000;
    EXPECT_EQ(timer.elapsed_ticks(), 251000);
    // Paused, a restart with a count is also the frozen value.
    timer.restart(7000);
    EXPECT_EQ(timer.elapsed_ticks(), 7000);
    timer.resume();
    g_ticks += 3000;
    EXPECT_EQ(timer.elapsed_ticks(), 10000);
    // A count beyond the counter starts the mark at zero.
    timer.restart(g_ticks + 5);
    EXPECT_EQ(timer.elapsed_ticks(), g_ticks);
}

TEST(Timer, TimeOfAPausedTimerStandsAndMatchesElapsed) {
    g_ticks = 1000000;
    Timer timer(ticks);
    g_ticks += 2345000;
    EXPECT_EQ(timer.time_ms(), static_cast<std::uint64_t>(timer.elapsed_ms()));
    timer.pause();
    const std::uint64_t held = timer.time_ms();
    g_ticks += 5000000;
    EXPECT_EQ(timer.time_ms(), held);
    EXPECT_EQ(static_cast<std::uint64_t>(timer.elapsed_ms()), held);
}

}  // namespace
}  // namespace kolta
