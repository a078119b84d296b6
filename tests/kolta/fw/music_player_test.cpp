#include "kolta/fw/music_player.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "framework/sound/fakes.h"
#include "kolta/fw/sound_facade.h"

namespace {

namespace fs = std::filesystem;

class Player : public ::testing::Test {
protected:
    void SetUp() override {
        kolta::fw::reset_sound_facade();
        list_ = fs::temp_directory_path() / ("vd_playlist_" + std::to_string(::getpid()) + ".txt");
    }
    void TearDown() override {
        fs::remove(list_);
        kolta::fw::reset_sound_facade();
    }
    void write_list(const std::string& text) { std::ofstream(list_, std::ios::binary) << text; }
    fs::path list_;
    sound_fakes::SoundApp app;
    sound_fakes::ScriptedMusic& music() { return *app.scripted; }
};

TEST_F(Player, ListsReadEveryLineEndAlikeAndKeepEmptyLines) {
    write_list("a.ogg\r\nb.ogg\nc.ogg\r\rd.ogg");
    kolta::fw::MusicPlayer player;
    EXPECT_FALSE(player.load_play_list(list_.string() + ".missing"));
    ASSERT_TRUE(player.load_play_list(list_.string()));
    EXPECT_EQ(player.get_tracks(), (std::vector<std::string>{"a.ogg", "b.ogg", "c.ogg", "", "d.ogg"}));
    EXPECT_EQ(player.get_play_list_name(), list_.string());
    EXPECT_FALSE(player.is_playing());
}

TEST_F(Player, InOrderTracksFadeInOnceAndWrapAfterTheLast) {
    write_list("a.ogg\nb.ogg\n");
    kolta::fw::MusicPlayer player;
    ASSERT_TRUE(player.load_play_list(list_.string()));
    player.play();
    EXPECT_EQ(music().calls, (std::vector<std::string>{"load 0 a.ogg", "fade in 0 once"}));
    // The track ends: the next one starts, the ended one is unloaded at the next update.
    music().playing.erase(0);
    player.update();
    EXPECT_EQ(player.get_current_index(), 1);
    music().playing.erase(1);
    player.update();
    EXPECT_EQ(player.get_current_index(), 0);
    EXPECT_EQ(music().loaded.at(player.get_current_music_id()), "a.ogg");
    player.update();
    EXPECT_EQ(music().loaded.size(), 1u);
    player.stop();
    EXPECT_FALSE(player.is_playing());
    EXPECT_EQ(music().calls.back(), "fade out 2");
    player.play();
    EXPECT_EQ(player.get_current_index(), 0);
}

TEST_F(Player, AnUnloadableTrackLeavesNoCurrentIdAndUpdatesWait) {
    write_list("missing.ogg\n");
    music().unloadable.insert("missing.ogg");
    kolta::fw::MusicPlayer player;
    ASSERT_TRUE(player.load_play_list(list_.string()));
    player.play();
    EXPECT_EQ(player.get_current_music_id(), -1);
    const auto calls = music().calls.size();
    player.update();
    EXPECT_EQ(music().calls.size(), calls);
}

TEST_F(Player, WhilePausedUpdatesNeitherPurgeNorAdvance) {
    write_list("a.ogg\nb.ogg\n");
    kolta::fw::MusicPlayer player;
    ASSERT_TRUE(player.load_play_list(list_.string()));
    player.play();
    player.pause();
    EXPECT_TRUE(player.is_paused());
    music().playing.clear();
    player.update();
    EXPECT_EQ(player.get_current_index(), 0);
    player.resume();
    player.update();
    EXPECT_EQ(player.get_current_index(), 1);
    EXPECT_EQ(music().calls[2], "pause all");
}

TEST_F(Player, RandomModeMayRepeatATrack) {
    write_list("only.ogg\n");
    kolta::fw::MusicPlayer player;
    player.set_order_mode(1);
    ASSERT_TRUE(player.load_play_list(list_.string()));
    player.play();
    player.next_track();
    EXPECT_EQ(player.get_current_index(), 0);
    EXPECT_EQ(music().loaded.at(player.get_current_music_id()), "only.ogg");
}

}  // namespace
