#include "verdane/engine_scenario.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fw_game/lw_engine/fakes.h"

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

}  // namespace
