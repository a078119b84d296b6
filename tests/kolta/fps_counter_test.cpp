#include "kolta/fps_counter.h"

#include <gtest/gtest.h>

namespace kolta {
namespace {

std::int64_t g_ticks = 0;
std::int64_t ticks() { return g_ticks; }

// Ticks of a number of milliseconds.
std::int64_t ms(std::int64_t count) { return count * Timer::frequency() / 1000; }

// One tick of the application: the frame that lasted `length` ends, the next starts.
void frame(FpsCounter& counter, std::int64_t length) {
    g_ticks += length;
    counter.frame_end();
    counter.frame_start();
}

TEST(FpsCounter, TheRateStaysZeroUntilHalfASecondHasPassed) {
    g_ticks = ms(100000);
    FpsCounter counter(ticks);
    for (int i = 0; i < 50; ++i) frame(counter, ms(10));
    // Half a second exactly: the period must be exceeded, not only reached.
    EXPECT_EQ(counter.fps, 0.0f);
    EXPECT_EQ(counter.frames, 50);
    frame(counter, 1);
    // 51 frames over 500 whole milliseconds.
    EXPECT_NEAR(counter.fps, 102.0f, 0.001f);
    EXPECT_EQ(counter.frames, 0);
}

TEST(FpsCounter, ASlowFrameMarksTheWindowUntilItEndsThenTheNextFrameSetsBothExtremes) {
    g_ticks = ms(200000);
    FpsCounter counter(ticks);
    frame(counter, ms(10));
    frame(counter, ms(250));
    frame(counter, ms(10));
    EXPECT_EQ(counter.slowest, ms(250));
    EXPECT_EQ(counter.fastest, ms(10));
    EXPECT_NEAR(counter.worst_fps(), 4.0f, 0.001f);
    // Still inside the two-second window.
    while (g_ticks - ms(200000) + ms(10) <= ms(2000)) frame(counter, ms(10));
    EXPECT_EQ(counter.slowest, ms(250));
    // The window has ended: the next frame alone sets both.
    frame(counter, ms(20));
    EXPECT_EQ(counter.slowest, ms(20));
    EXPECT_EQ(counter.fastest, ms(20));
    EXPECT_NEAR(counter.slowest_frame_seconds(), 0.02f, 1e-6f);
}

TEST(FpsCounter, NoFrameYetGivesNoWorstRate) {
    FpsCounter counter(ticks);
    EXPECT_EQ(counter.worst_fps(), 0.0f);
    EXPECT_EQ(counter.fastest, FpsCounter::kNoFastest);
}

}  // namespace
}  // namespace kolta
