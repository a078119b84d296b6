// Frames beside their references: the shrunk frame keeps the mean colour of each block, a
// panel a few pixels off lies close to its reference, a black window far from it.
#include "verdane/game/frame_references.h"

#include <gtest/gtest.h>

namespace {

using verdane_game_fakes::Frame;
using verdane_game_fakes::mean_difference;
using verdane_game_fakes::shrunk;

// A 1024 x 768 frame of one colour with a white panel of 200 x 100 at (x, y).
Frame screen_with_panel(std::uint32_t background, int x, int y) {
    Frame frame{std::vector<std::uint32_t>(1024u * 768u, background), 1024, 768};
    for (int row = y; row < y + 100; ++row)
        for (int column = x; column < x + 200; ++column) frame.pixels[std::size_t(row) * 1024u + std::size_t(column)] = 0xFFFFFFFFu;
    return frame;
}

TEST(FrameReferences, AShrunkFrameKeepsTheMeanOfEachBlock) {
    // Blocks of 16 x 16: a block half red and half blue shrinks to half of each.
    Frame frame{std::vector<std::uint32_t>(1024u * 768u, 0xFF0000FFu), 1024, 768};
    for (int row = 0; row < 768; ++row)
        for (int column = 0; column < 1024; column += 16)
            for (int i = 0; i < 8; ++i) frame.pixels[std::size_t(row) * 1024u + std::size_t(column + i)] = 0xFFFF0000u;
    const Frame small = shrunk(frame);
    ASSERT_EQ(small.width, verdane_game_fakes::kReferenceWidth);
    ASSERT_EQ(small.height, verdane_game_fakes::kReferenceHeight);
    EXPECT_EQ(small.pixels.front(), 0xFF7F007Fu);
    EXPECT_EQ(small.pixels.back(), 0xFF7F007Fu);
}

TEST(FrameReferences, APanelAFewPixelsOffLiesCloseAndABrokenScreenFar) {
    const Frame reference = shrunk(screen_with_panel(0xFF406020u, 300, 200));
    EXPECT_EQ(mean_difference(reference, reference), 0.0);
    EXPECT_LT(mean_difference(shrunk(screen_with_panel(0xFF406020u, 304, 203)), reference), 1.0);
    EXPECT_GT(mean_difference(shrunk(screen_with_panel(0xFF406020u, 700, 500)), reference), 5.0)
        << "a panel moved across the screen";
    EXPECT_GT(mean_difference(shrunk(Frame{std::vector<std::uint32_t>(1024u * 768u, 0xFF000000u), 1024, 768}), reference),
              40.0)
        << "a black window";
    EXPECT_EQ(mean_difference(reference, Frame{}), 255.0) << "sizes differ";
}

}  // namespace
