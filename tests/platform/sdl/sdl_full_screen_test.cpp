#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/sdl/sdl_window_system.h"
#include "platform/sdl/window_pixels.h"

namespace {

class StillClock final : public platform::Clock {
public:
    std::uint32_t ticks() override { return 1000; }
    void sleep(int) override {}
};

// A desktop and where the 1024 x 768 frame lands on it: as large as fits with its aspect
// kept, centred between black bars.
struct Desktop {
    int width, height;
    int left, top, shown_width, shown_height;
};

class SdlFullScreenTest : public ::testing::TestWithParam<Desktop> {};

using platform_test::shown_at;

// Under SDL's dummy video driver, whose one display is 1024 x 768, the full-screen window
// is given each desktop's size as a desktop full screen would give it.
TEST_P(SdlFullScreenTest, TheFrameIsLetterboxedAndThePointerArrivesInFrameCoordinates) {
    const Desktop desktop = GetParam();
    StillClock clock;
    auto system = platform::create_sdl_window_system(clock);
    ASSERT_NE(system, nullptr);
    platform::WindowDesc desc;
    desc.title = "Full screen";
    desc.width = 1024;
    desc.height = 768;
    desc.windowed = false;
    desc.visible = true;
    const platform::WindowHandle handle = system->create_window(desc);
    ASSERT_NE(handle, 0u);
    SDL_Window* window = SDL_GetWindowFromID(handle);
    ASSERT_NE(window, nullptr);
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, desktop.width, desktop.height);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    ASSERT_EQ(w, desktop.width);
    ASSERT_EQ(h, desktop.height);

    // The game sees a window of its frame's size, also in the size messages.
    platform::Message m;
    while (system->peek_message(m)) {
        if (m.message == platform::WM_SIZE) {
            EXPECT_EQ(platform::signed_low_word(m.lparam), 1024);
            EXPECT_EQ(platform::signed_high_word(m.lparam), 768);
        }
    }
    ASSERT_TRUE(system->client_size(handle, w, h));
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);

    const std::uint32_t colour = 0x336699;
    std::vector<std::uint32_t> frame(1024 * 768, 0xFF000000u | colour);
    ASSERT_TRUE(system->present(handle, frame.data(), 1024, 768));
    const int right = desktop.left + desktop.shown_width, bottom = desktop.top + desktop.shown_height;
    // The frame's corners, just inside them.
    EXPECT_EQ(shown_at(window, desktop.left, desktop.top), colour);
    EXPECT_EQ(shown_at(window, right - 1, desktop.top), colour);
    EXPECT_EQ(shown_at(window, desktop.left, bottom - 1), colour);
    EXPECT_EQ(shown_at(window, right - 1, bottom - 1), colour);
    // The bars beside or above and below them.
    const auto bars_are_black = [&] {
        if (desktop.left > 0) {
            EXPECT_EQ(shown_at(window, desktop.left - 1, desktop.height / 2), 0u);
            EXPECT_EQ(shown_at(window, right, desktop.height / 2), 0u);
        }
        if (desktop.top > 0) {
            EXPECT_EQ(shown_at(window, desktop.width / 2, desktop.top - 1), 0u);
            EXPECT_EQ(shown_at(window, desktop.width / 2, bottom), 0u);
        }
    };
    bars_are_black();

    // The whole frame changed on the same surface: the picture changes, the bars stay.
    const std::uint32_t second = 0x996633;
    std::fill(frame.begin(), frame.end(), 0xFF000000u | second);
    ASSERT_TRUE(system->present(handle, frame.data(), 1024, 768));
    EXPECT_EQ(shown_at(window, desktop.left, desktop.top), second);
    EXPECT_EQ(shown_at(window, right - 1, bottom - 1), second);
    bars_are_black();

    // A button drawn at (600, 400), 100 x 50 in the frame: the pointer at its centre on the
    // desktop arrives at its centre in the frame, for a move, a press and a release.
    const double scale = double(desktop.shown_width) / 1024.0;
    const int at_x = desktop.left + int(650 * scale), at_y = desktop.top + int(425 * scale);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = handle;
    event.motion.x = at_x;
    event.motion.y = at_y;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
        event = SDL_Event{};
        event.type = type;
        event.button.windowID = handle;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = at_x;
        event.button.y = at_y;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    std::vector<std::uint32_t> seen;
    while (system->peek_message(m)) {
        if (m.message != platform::WM_MOUSEMOVE && m.message != platform::WM_LBUTTONDOWN &&
            m.message != platform::WM_LBUTTONUP)
            continue;
        seen.push_back(m.message);
        EXPECT_NEAR(platform::signed_low_word(m.lparam), 650, 1) << m.message;
        EXPECT_NEAR(platform::signed_high_word(m.lparam), 425, 1) << m.message;
    }
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{platform::WM_MOUSEMOVE, platform::WM_LBUTTONDOWN,
                                                platform::WM_LBUTTONUP}));

    // The pointer on the bar next to the picture arrives outside the frame.
    event = SDL_Event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = handle;
    event.motion.x = desktop.left > 0 ? desktop.left - 1 : desktop.width / 2;
    event.motion.y = desktop.top > 0 ? desktop.top - 1 : desktop.height / 2;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    bool moved = false;
    while (system->peek_message(m)) {
        if (m.message != platform::WM_MOUSEMOVE) continue;
        moved = true;
        if (desktop.left > 0) {
            EXPECT_LT(platform::signed_low_word(m.lparam), 0);
        }
        if (desktop.top > 0) {
            EXPECT_LT(platform::signed_high_word(m.lparam), 0);
        }
    }
    EXPECT_TRUE(moved);
    system->destroy_window(handle);
}

INSTANTIATE_TEST_SUITE_P(Desktops, SdlFullScreenTest,
                         ::testing::Values(Desktop{1280, 1024, 0, 32, 1280, 960},
                                           Desktop{1920, 1080, 240, 0, 1440, 1080},
                                           Desktop{1366, 768, 171, 0, 1024, 768}),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
