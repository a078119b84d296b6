#include "verdane/registrations.h"

#include <gtest/gtest.h>

#include "fw_game/gui/game_screen_system.h"
#include "fw_game/resources_loader.h"
#include "kolta/fw/a3d/resource_a3d.h"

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

}  // namespace
