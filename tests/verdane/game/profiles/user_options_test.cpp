#include "verdane/game/profiles/user_options.h"

#include <gtest/gtest.h>

#include "kolta/config/config.h"

namespace {

using namespace kolta::verdane;

// Each test leaves the process's user configuration as it found it.
class UserOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = kolta::fw::user_config();
        kolta::fw::user_config() = kolta::fw::Config();
    }
    void TearDown() override { kolta::fw::user_config() = saved_; }
    kolta::fw::Config saved_;
};

TEST_F(UserOptionsTest, AbsentOptionsReadAsTheirDefaults) {
    EXPECT_EQ(music_volume_option(), 50);
    EXPECT_EQ(sound_volume_option(), 100);
    EXPECT_TRUE(full_screen_option());
    EXPECT_TRUE(acceleration_option());
    EXPECT_TRUE(custom_cursor_option());
    EXPECT_TRUE(game_warnings_option());
}

TEST_F(UserOptionsTest, SettersWriteWhatGettersRead) {
    set_music_volume_option(20);
    set_sound_volume_option(0);
    set_full_screen_option(false);
    set_custom_cursor_option(false);
    set_game_warnings_option(false);
    EXPECT_EQ(music_volume_option(), 20);
    EXPECT_EQ(sound_volume_option(), 0);
    EXPECT_FALSE(full_screen_option());
    EXPECT_FALSE(custom_cursor_option());
    EXPECT_FALSE(game_warnings_option());
    EXPECT_EQ(kolta::fw::user_config().get("options/@full_screen", std::string()), "0");
}

}  // namespace
