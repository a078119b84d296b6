#include "verdane/samples/walks/engine_scenario.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_objects/nearest_scene_hint.h"
#include "kolta/fakes.h"
#include "kolta/log_channels.h"

namespace {

class EngineScenarioTest : public lw_engine_fakes::EngineGameTest {};

TEST_F(EngineScenarioTest, PlaysChangesSavesAndLoadsTheSampleScenario) {
    const std::string profiles = std::filesystem::absolute("profiles").string();
    ASSERT_TRUE(kolta::verdane::play_engine_scenario(profiles));
    // The profile's folder holds the save and the one it replaced; a second run keeps the
    // profile and adds backups.
    ASSERT_TRUE(kolta::verdane::play_engine_scenario(profiles));
    bool saved = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(profiles))
        saved = saved || entry.path().filename() == "game3.sav";
    EXPECT_TRUE(saved);
}

// With the game's own layout database, as the running game has it once its property
// databases are registered: the hall's hint points at the garden, the garden's panel has
// its slots, and the note's close-up and the hint indicator show.
TEST_F(EngineScenarioTest, WithTheGamesLayoutTheHintsPanelCloseUpAndIndicatorShow) {
    registry.unregister_property_manager(kolta::fw::common_property_manager_id);
    registry.register_property_manager(kolta::fw::common_property_manager_id, "xml/properties.xml");
    kolta::fw_game::lw_engine::install_nearest_scene_hint_search();
    kolta::testing::CapturedLog log("engine_scenario_log.txt");
    {
        kolta::testing::ChannelCapture capture(kolta::channels::information(), log.stream());
        ASSERT_TRUE(kolta::verdane::play_engine_scenario(std::filesystem::absolute("profiles").string()));
        log.stream().flush();
    }
    const std::string text = log.text();
    for (const char* line : {"Hint: lamp", "shows 1 of its 8 slots", "the hand is empty",
                             "Garden views: the note opens 1 close-up", "Garden views: a press on the veil closes it, 0",
                             "Hint indicator: 3 of 3 bars", "Hint indicator: the balloon opens"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in:\n" << text;
    EXPECT_EQ(text.find("nothing found in engine_hall"), std::string::npos) << text;
}

}  // namespace
