#include "verdane/samples/walks/hidden_object_game.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fw_game/lw_engine/fakes.h"
#include "kolta/crt_rand.h"
#include "kolta/fakes.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/log_channels.h"

namespace {

// The sample study with the language file the list's and the hint's texts read their
// fonts from.
class HiddenObjectGameTest : public lw_engine_fakes::EngineGameTest {
protected:
    void SetUp() override {
        EngineGameTest::SetUp();
        registry.register_property_manager(kolta::fw::lang_property_manager_id, "xml/en/properties_en.xml");
    }
};

// The study plays through to its second scene, each step logged, and the variant's game
// goes through the saved-game file.
TEST_F(HiddenObjectGameTest, WalkReachesTheSecondSceneAndSavesTheVariant) {
    // Both generators as a fresh process has them: the list's order and the hint are drawn.
    Fw::SeedRand(5);
    kolta::crt_srand(1);
    kolta::testing::CapturedLog log("hidden_object_game.log");
    kolta::testing::ChannelCapture capture(kolta::channels::information(), log.stream());
    EXPECT_TRUE(kolta::verdane::play_hidden_object_walk(std::filesystem::absolute("profiles").string()));
    log.stream().flush();
    const std::string text = log.text();
    for (const char* line : {"Start level: user \"Player\", a Quillmere3 game with engine_study next",
                             "a random hint shows root/hints/random_hint/@hint_", "lists acorn",
                             "clicked acorn at 145; 525", "found acorn", "found leaf", "found pebble",
                             "scene_complete\n", "scene_complete came 1 time(s); the second scene engine_garden is current",
                             ": a Quillmere3 game in engine_garden"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

}  // namespace
