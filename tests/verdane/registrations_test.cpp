#include "verdane/registrations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fw_game/gui/game_screen_system.h"
#include "fw_game/resources_loader.h"
#include "kolta/fw/a3d/resource_a3d.h"
#include "kolta/upward_hooks.h"

namespace {

TEST(Registrations, TheGameLayerMakesAnimatedCursorsAndReadsAnimationResources) {
    kolta::verdane::register_libraries();
    const auto& factory = kolta::fw_game::gui::animation_cursor_drawer_factory();
    ASSERT_TRUE(factory);
    auto drawer = factory(nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<kolta::fw::A3DCursorDrawer>(drawer), nullptr);

    auto reader = kolta::fw_game::animation_of_resource();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader(nullptr), nullptr);
}

// A hook left empty is a button that does nothing or a screen that says it is "not
// available yet".
TEST(Registrations, EveryHookAScreenOrButtonCallsThroughIsSetInTheGame) {
    const std::vector<std::string> hooks = {
        "high scores screen",
        "hidden item result screen",
        "in-game menu",
        "level-up check",
        "level-up screen",
        "main menu's how_to_play",
        "main menu's options",
        "main menu's trophy_room",
        "main menu's version",
        "perks screen",
        "plant upgrade cells",
        "quest notice's needs",
        "quest screen",
        "saved games of the question to go on",
        "skill-up screen",
        "towns",
        "trophy ready test",
        "trophy room",
        "trophy screen",
        "vegetation sale screen",
        "water purchase screen",
    };
    std::vector<std::string> sorted = hooks;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(kolta::upward_hooks(), sorted) << "a hook noted by the game is missing from this list, or gone";
    kolta::verdane::register_libraries();
    EXPECT_EQ(kolta::empty_upward_hooks(), std::vector<std::string>());
}

}  // namespace
