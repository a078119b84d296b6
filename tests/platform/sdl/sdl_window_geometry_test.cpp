#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/sdl/sdl_window_system.h"

namespace {

class StillClock final : public platform::Clock {
public:
    std::uint32_t ticks() override { return 1000; }
    void sleep(int) override {}
};

// Under SDL's dummy video driver windows have no frame: outer and client rectangles agree.
TEST(SdlWindowGeometry, PlacingAWindowMovesAndSizesItsOuterRectangle) {
    StillClock clock;
    auto system = platform::create_sdl_window_system(clock);
    ASSERT_NE(system, nullptr);
    platform::WindowDesc desc;
    desc.title = "Geometry";
    desc.x = 10;
    desc.y = 20;
    desc.width = 320;
    desc.height = 240;
    const platform::WindowHandle window = system->create_window(desc);
    ASSERT_NE(window, 0u);

    platform::Rect outer;
    ASSERT_TRUE(system->window_rect(window, outer));
    EXPECT_EQ(outer.width(), 320);
    EXPECT_EQ(outer.height(), 240);
    int w = 0, h = 0;
    ASSERT_TRUE(system->client_size(window, w, h));
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);

    ASSERT_TRUE(system->place_window(window, 50, 60, 400, 300));
    ASSERT_TRUE(system->window_rect(window, outer));
    EXPECT_EQ(outer.left, 50);
    EXPECT_EQ(outer.top, 60);
    EXPECT_EQ(outer.width(), 400);
    EXPECT_EQ(outer.height(), 300);
    EXPECT_FALSE(system->place_window(window, 0, 0, 0, 0));

    // A hover request without the mouse in the window brings no message.
    system->track_mouse(window, -1);
    platform::Message m;
    while (system->peek_message(m)) EXPECT_NE(m.message, platform::WM_MOUSEHOVER);

    system->destroy_window(window);
    EXPECT_FALSE(system->window_rect(window, outer));
    EXPECT_FALSE(system->client_size(window, w, h));
    EXPECT_FALSE(system->place_window(window, 1, 2, 3, 4));
}

}  // namespace
