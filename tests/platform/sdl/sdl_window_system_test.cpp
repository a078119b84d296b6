#include "platform/sdl/sdl_window_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/clock.h"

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
    system->show_message_box("Caption", "Text", platform::MessageBoxIcon::Error);
    system->destroy_window(window);
}

}  // namespace
