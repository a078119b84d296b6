// The bee rondo's host keeps the puzzle for its whole life and saves it after its own
// record: a roll placed from the inventory stays placed when the game is left and
// started again and when the game is saved, and a record of the first version (without
// the puzzle) still reads.
#include "fw_game/lw_engine/mini_games/bee_rondo_mini_game_scene_object.h"

#include <gtest/gtest.h>

#include <sstream>

#include "fw_game/lw_engine/fakes.h"
#include "kolta/io/stream.h"

namespace {

using namespace lw_engine_fakes;
using kolta::fw_game::lw_engine::BeeRondoMiniGameSceneObject;

std::string word(uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

// The rondo "rondo" in the hall, its fifth roll still in the inventory.
class BeeRondoHostTest : public MiniGameSceneTest {
protected:
    void SetUp() override {
        MiniGameSceneTest::SetUp();
        open(R"(<rondo><bee_buttons><button_5 item_placed="false"/></bee_buttons></rondo>)");
        start();
    }
    void start() {
        scene->start_mini_game("bee_rondo", "rondo");
        host = std::dynamic_pointer_cast<BeeRondoMiniGameSceneObject>(scene->active_mini_game());
        ASSERT_TRUE(host);
        frame();
        while (host->transition()) frame();
        ASSERT_TRUE(host->game_control());
    }

    std::shared_ptr<BeeRondoMiniGameSceneObject> host;
};

TEST_F(BeeRondoHostTest, APlacedRollStaysPlacedWhenTheGameIsLeftAndStartedAgain) {
    ASSERT_EQ(host->data()->item_placed.size(), 8u);
    EXPECT_FALSE(host->data()->item_placed[4]);
    EXPECT_FALSE(host->is_ready());
    host->offer_item("rondo_item_9", {0, 0});
    EXPECT_FALSE(host->is_ready()) << "no ninth roll";
    host->offer_item("rondo_item_5", {0, 0});
    EXPECT_TRUE(host->data()->item_placed[4]);
    EXPECT_TRUE(host->is_ready());
    const auto kept = host->data();

    host->set_leave(true);
    play_out();
    ASSERT_FALSE(scene->active_mini_game());
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(host->data(), kept) << "the same puzzle for the host's life";
    EXPECT_TRUE(host->data()->item_placed[4]) << "the configuration does not take the roll back";
    EXPECT_TRUE(host->is_ready());
}

TEST_F(BeeRondoHostTest, TheSavedRecordCarriesThePuzzleAndTheFirstVersionStillReads) {
    host->offer_item("rondo_item_5", {0, 0});
    ASSERT_TRUE(host->data()->item_placed[4]);
    host->data()->circle_rolls[2] = false;
    host->data()->bee_rolls[2] = true;
    const std::string bytes = saved(*host);
    const std::string puzzle = saved(*host->data());
    ASSERT_GT(bytes.size(), 4 + puzzle.size());
    EXPECT_EQ(bytes.substr(0, 4), word(1)) << "version 1";
    EXPECT_EQ(bytes.substr(bytes.size() - puzzle.size()), puzzle) << "the puzzle follows the host's record";

    BeeRondoMiniGameSceneObject loaded;
    ASSERT_TRUE(load(loaded, bytes));
    EXPECT_EQ(loaded.name(), "rondo");
    EXPECT_EQ(saved(*loaded.data()), puzzle);
    EXPECT_TRUE(loaded.data()->item_placed[4]);
    EXPECT_TRUE(loaded.data()->bee_rolls[2]);

    // The first version: the host's record alone.
    const std::string first = word(0) + bytes.substr(4, bytes.size() - 4 - puzzle.size());
    BeeRondoMiniGameSceneObject old;
    ASSERT_TRUE(load(old, first));
    EXPECT_EQ(old.name(), "rondo");
    EXPECT_TRUE(old.data()->item_placed.empty()) << "a fresh puzzle, set up from the configuration";

    BeeRondoMiniGameSceneObject newer;
    EXPECT_FALSE(load(newer, word(2) + bytes.substr(4)));
}

}  // namespace
