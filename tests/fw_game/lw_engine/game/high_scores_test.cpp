#include "fw_game/lw_engine/game/high_scores.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "fw_game/fakes.h"

using namespace kolta::fw_game::lw_engine;

namespace {

class HighScoresTest : public fw_game_fakes::ScratchFolderTest {};

TEST_F(HighScoresTest, EqualTimesGoAfterAndTheEleventhWorstFallsOff) {
    HighScoreTable table;
    table.load("scores/lw_engine.hs");
    EXPECT_TRUE(table.entries().empty());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(table.add({L"p" + std::to_wstring(i), float(10 * (i + 1))}), i);
    EXPECT_EQ(table.add({L"same", 30.0f}), 3);
    EXPECT_EQ(table.entries()[2].name, L"p2");
    EXPECT_EQ(table.entries().size(), 10u);
    EXPECT_EQ(table.add({L"slow", 500.0f}), -1);
    EXPECT_EQ(table.entries().size(), 10u);
    EXPECT_EQ(table.entries().back().name, L"p8");
    EXPECT_EQ(table.add({L"best", 1.0f}), 0);

    HighScoreTable reread;
    reread.load("scores/lw_engine.hs");
    ASSERT_EQ(reread.entries().size(), 10u);
    EXPECT_EQ(reread.entries().front().name, L"best");
    EXPECT_FLOAT_EQ(reread.entries()[4].time, 30.0f);
}

TEST_F(HighScoresTest, DamagedFileGivesTheDefaultScores) {
    // A count far beyond the bytes that follow is refused before anything is reserved.
    write_file("scores/lw_engine.hs", std::string("kolta::io::Stream") + std::string("\0\0\0\0", 4) +
                                          std::string("\xff\xff\xff\x0f", 4));
    HighScoreTable table;
    table.load("scores/lw_engine.hs");
    EXPECT_TRUE(table.entries().empty());
}

TEST_F(HighScoresTest, PlaylistLooksForItsSongsOncePerList) {
    write_file("data/musics/menu.ogg");
    write_file("data/musics/menu_1.ogg");
    write_file("data/musics/menu_3.ogg");
    MusicPlaylist playlist;
    playlist.set_list("menu");
    playlist.fill_queue(-1);
    EXPECT_EQ(std::vector<int32_t>(playlist.queue().begin(), playlist.queue().end()), (std::vector<int32_t>{0, 1}));
    // Known from the first look: an empty list is not looked for on disk at every update.
    std::filesystem::remove_all("data");
    playlist.fill_queue(-1);
    EXPECT_EQ(playlist.queue().size(), 2u);
    playlist.set_list("night");
    playlist.fill_queue(-1);
    EXPECT_TRUE(playlist.queue().empty());
}

}  // namespace
