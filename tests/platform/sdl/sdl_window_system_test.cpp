#include "platform/sdl/sdl_window_system.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "platform/clock.h"
#include "platform/sdl/window_pixels.h"

namespace {

class FakeClock final : public platform::Clock {
public:
    std::uint32_t ticks() override { return now; }
    void sleep(int ms) override { now += static_cast<std::uint32_t>(ms); }
    std::uint32_t now = 1000;
};

// The tests run under SDL's dummy video driver.
TEST(SdlWindowSystem, OpensAWindowHeadlessAndPumpsTimerAndPostedMessages) {
    FakeClock clock;
    auto system = platform::create_sdl_window_system(clock);
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->headless());
    platform::WindowDesc desc;
    desc.title = "Test";
    desc.width = 1024;
    desc.height = 768;
    platform::WindowHandle window = system->create_window(desc);
    ASSERT_NE(window, 0u);
    system->show_window(window, true);
    EXPECT_TRUE(system->present(window, nullptr, 0, 0));
    std::vector<std::uint32_t> pixels(1024 * 768, 0xFF336699u);
    EXPECT_TRUE(system->present(window, pixels.data(), 1024, 768));

    platform::Message m;
    while (system->peek_message(m)) {}
    system->set_timer(window, 100, 10);
    EXPECT_FALSE(system->peek_message(m));
    clock.now += 10;
    ASSERT_TRUE(system->peek_message(m));
    EXPECT_EQ(m.message, platform::WM_TIMER);
    EXPECT_EQ(m.wparam, 100u);
    EXPECT_FALSE(system->peek_message(m));

    system->post_message({window, platform::WM_CLOSE, 0, 0});
    ASSERT_TRUE(system->peek_message(m));
    EXPECT_EQ(m.message, platform::WM_CLOSE);

    // A pass over the queue pumps once: what the window system says after that pump comes
    // with the next pass.
    clock.now += 10;
    ASSERT_TRUE(system->peek_message(m));
    EXPECT_EQ(m.message, platform::WM_TIMER);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE(system->peek_message(m));
    ASSERT_TRUE(system->peek_message(m));
    EXPECT_EQ(m.message, platform::WM_CLOSE);
    EXPECT_FALSE(system->peek_message(m));
    system->show_message_box("Caption", "Text", platform::MessageBoxIcon::Error);
    system->destroy_window(window);
}

// A frame like the last one sends only the rows from the first to the last that differ;
// the window's surface holds the whole new frame each time, and a new window size takes
// the next frame whole.
TEST(SdlWindowSystem, AFrameConvertsOnlyItsChangedRowsIntoTheWindow) {
    FakeClock clock;
    auto system = platform::create_sdl_window_system(clock);
    ASSERT_NE(system, nullptr);
    platform::WindowDesc desc;
    desc.title = "Rows";
    desc.width = 64;
    desc.height = 48;
    platform::WindowHandle window = system->create_window(desc);
    ASSERT_NE(window, 0u);
    system->show_window(window, true);
    SDL_Window* sdl_window = SDL_GetWindowFromID(window);
    ASSERT_NE(sdl_window, nullptr);
    auto shown = [&](int x, int y) { return platform_test::shown_at(sdl_window, x, y); };
    std::vector<std::uint32_t> frame(64 * 48, 0xFF336699u);
    ASSERT_TRUE(system->present(window, frame.data(), 64, 48));
    EXPECT_EQ(shown(10, 20), 0x336699u);
    // Two rows change; the rows around them are the last frame's.
    for (int x = 0; x < 64; ++x) {
        frame[size_t(20 * 64 + x)] = 0xFFFF0000u;
        frame[size_t(30 * 64 + x)] = 0xFF00FF00u;
    }
    ASSERT_TRUE(system->present(window, frame.data(), 64, 48));
    EXPECT_EQ(shown(10, 20), 0xFF0000u);
    EXPECT_EQ(shown(10, 30), 0x00FF00u);
    EXPECT_EQ(shown(10, 25), 0x336699u);
    EXPECT_EQ(shown(10, 47), 0x336699u);
    // The same frame again (a repaint) changes nothing.
    ASSERT_TRUE(system->present(window, frame.data(), 64, 48));
    EXPECT_EQ(shown(10, 30), 0x00FF00u);
    // Told which rows may have changed, it looks only there; told none, it shows the
    // frame it has again.
    for (int x = 0; x < 64; ++x)
        frame[size_t(40 * 64 + x)] = 0xFF0000FFu;
    ASSERT_TRUE(system->present_rows(window, frame.data(), 64, 48, 40, 41));
    EXPECT_EQ(shown(10, 40), 0x0000FFu);
    ASSERT_TRUE(system->present_rows(window, frame.data(), 64, 48, 0, 0));
    EXPECT_EQ(shown(10, 40), 0x0000FFu);
    EXPECT_EQ(shown(10, 20), 0xFF0000u);
    // Cleared behind the frames' back: a new size's surface takes the next frame whole.
    SDL_FillRect(SDL_GetWindowSurface(sdl_window), nullptr, 0);
    system->place_window(window, 0, 0, 32, 24);
    platform::Message m;
    while (system->peek_message(m)) {}
    system->place_window(window, 0, 0, 64, 48);
    while (system->peek_message(m)) {}
    SDL_Surface* again = SDL_GetWindowSurface(sdl_window);
    ASSERT_EQ(again->w, 64);
    ASSERT_TRUE(system->present(window, frame.data(), 64, 48));
    EXPECT_EQ(shown(10, 5), 0x336699u);
    EXPECT_EQ(shown(10, 20), 0xFF0000u);
    system->destroy_window(window);
}

}  // namespace
