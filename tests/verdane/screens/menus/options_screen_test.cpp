// The options: a slider's value is its position times 100 truncated; the credits leave
// the running volume and write nothing; toggling full screen stores all five settings;
// the full-screen setting follows the real window when the screen opens; the check
// buttons' click sound; OK (or Enter, or Escape) writes the user configuration to its file,
// which nothing else of the screen does.
#include "verdane/screens/menus/options_screen.h"

#include <gtest/gtest.h>

#include "kolta/config/config.h"
#include "kolta/fw/gui/controls/edit_controls.h"
#include "kolta/fw/gui/controls/image_buttons.h"
#include "verdane/game/profiles/user_options.h"
#include "verdane/screens/fakes.h"

namespace {

using kolta::verdane::OptionsScreen;

class Base : public kolta::verdane::VDBasicScreen {
public:
    explicit Base(kolta::screens::ScreenSystem* system) : VDBasicScreen(system, "root/base", "base") {}
};

class OptionsScreenTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        saved_ = kolta::fw::user_config();
        kolta::fw::user_config() = kolta::fw::Config();
        system().push(std::make_shared<Base>(&system()));
        frame();
    }
    void TearDown() override {
        system().clear();
        kolta::fw::user_config() = saved_;
    }
    std::shared_ptr<OptionsScreen> open() {
        auto screen = std::make_shared<OptionsScreen>(host());
        system().push_over(screen);
        frames(3);
        return screen;
    }
    kolta::fw::Config saved_;
};

TEST_F(OptionsScreenTest, ASliderAt0999Stores99) {
    auto screen = open();
    screen->music_slider().set_value(0.999f);
    screen->sound_slider().set_value(0.5f);
    screen->apply();
    EXPECT_EQ(kolta::verdane::music_volume_option(), 99);
    EXPECT_EQ(kolta::verdane::sound_volume_option(), 50);
    EXPECT_EQ(fake_host().applies, 1);
}

TEST_F(OptionsScreenTest, LeavingByTheCreditsKeepsTheRunningVolumeAndWritesNothing) {
    kolta::verdane::set_music_volume_option(40);
    auto screen = open();
    EXPECT_EQ(screen->music_slider().get_percent(), 40);
    screen->music_slider().set_value(0.7f);
    screen->on_music_slider(70.0f);
    EXPECT_FLOAT_EQ(fake_host().music_volume, 0.7f);
    screen->open_credits();
    frames(3);
    EXPECT_EQ(top_name(), "credits_screen");
    EXPECT_EQ(kolta::verdane::music_volume_option(), 40);
    EXPECT_EQ(fake_host().applies, 0);
    EXPECT_EQ(fake_host().stores, 0);
}

// The credits opened from the options take their place; Escape there brings the options
// back, over the screen that had opened them, rather than dropping the player on it.
TEST_F(OptionsScreenTest, EscapeFromTheCreditsBringsTheOptionsBack) {
    auto below = std::make_shared<kolta::verdane::VDBasicScreen>(&system(), "", "menu_below");
    system().push(below);
    frames(2);
    auto screen = open();
    screen->open_credits();
    frames(3);
    ASSERT_EQ(top_name(), "credits_screen");
    key(27);
    frames(3);
    EXPECT_EQ(top_name(), kolta::verdane::kOptionsScreenName);
    std::string stack;
    for (const auto& shown : system().screens()) stack += shown->name() + " ";
    EXPECT_EQ(stack, "base menu_below options_screen ");
    key(27);
    frames(40);
    EXPECT_EQ(top_name(), "menu_below") << "the options close as ever";
}

TEST_F(OptionsScreenTest, TogglingFullScreenStoresAllFiveSettings) {
    auto screen = open();
    screen->music_slider().set_value(0.25f);
    screen->sound_slider().set_value(0.75f);
    screen->game_warnings_check().set_checked(false);
    EXPECT_EQ(fake_host().applies, 0);
    screen->fullscreen_check().set_checked(true);
    EXPECT_EQ(fake_host().applies, 1);
    EXPECT_EQ(fake_host().stores, 0) << "a toggle applies; only the screen's end writes the file";
    EXPECT_EQ(kolta::verdane::music_volume_option(), 25);
    EXPECT_EQ(kolta::verdane::sound_volume_option(), 75);
    EXPECT_TRUE(kolta::verdane::full_screen_option());
    EXPECT_FALSE(kolta::verdane::game_warnings_option());
    EXPECT_TRUE(kolta::verdane::custom_cursor_option());
}

TEST_F(OptionsScreenTest, TheFullScreenSettingFollowsTheRealWindowAndEscapeApplies) {
    kolta::verdane::set_full_screen_option(true);
    fake_host().window = true;
    auto screen = open();
    EXPECT_FALSE(kolta::verdane::full_screen_option());
    EXPECT_FALSE(screen->fullscreen_check().is_checked());
    key(27);
    frames(40);
    EXPECT_EQ(fake_host().applies, 1);
    EXPECT_EQ(fake_host().stores, 1);
    EXPECT_EQ(top_name(), "base");
}

TEST_F(OptionsScreenTest, OkAppliesAndWritesTheUserConfigurationToItsFile) {
    auto screen = open();
    screen->music_slider().set_value(0.3f);
    screen->accept();
    frames(40);
    EXPECT_EQ(kolta::verdane::music_volume_option(), 30);
    EXPECT_EQ(fake_host().applies, 1);
    EXPECT_EQ(fake_host().stores, 1);
    EXPECT_EQ(top_name(), "base");
}

TEST_F(OptionsScreenTest, TheCheckButtonsClickWithTheCheckboxSound) {
    auto screen = open();
    for (kolta::fw::ImageCheckButton* check :
         {&screen->fullscreen_check(), &screen->custom_cursor_check(), &screen->game_warnings_check()})
        EXPECT_EQ(check->get_sound(), "data/sounds/checkbox_button/button_%state%");
}

}  // namespace
