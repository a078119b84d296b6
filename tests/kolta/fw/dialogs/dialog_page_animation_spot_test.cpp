#include "kolta/fw/dialogs/dialog_page_animation_spot.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "kolta/fw/dialogs/fakes.h"
#include "kolta/fw/gui/spots/animation_spot.h"

namespace {

using dialogs_test::Databases;
using dialogs_test::kDialogs;
using kolta::fw_game::gui::DialogPageAnimationSpot;

TEST(DialogPageAnimationSpot, BuildsFromTheGridAtTheFirstDrawAndAsksAgainWhileThereIsNoImage) {
    Databases db(R"(<a image="grid" cols="4" rows="0" position="10; 10" die_on_page="3"/>)");
    dialogs_test::Resources resources;
    DialogPageAnimationSpot spot(&resources, nullptr, "root/a", kDialogs);
    EXPECT_EQ(spot.get_die_on_page(), 3u);
    auto target = dialogs_test::solid_image(100, 100, 0);
    Fw::Graphics g(target.get());
    spot.on_draw(&g);
    EXPECT_FALSE(spot.animation());
    EXPECT_FALSE(spot.inside({12, 12}));

    // Frames of a 40 by 10 grid; the third frame is transparent.
    auto grid = dialogs_test::solid_image(40, 10, 0xFF00FF00u);
    for (int y = 0; y < 10; ++y)
        for (int x = 20; x < 30; ++x) grid->GetBits()[y * 40 + x] = 0;
    resources.images["grid"] = grid;
    spot.on_draw(&g);
    ASSERT_TRUE(spot.animation());
    EXPECT_EQ(grid->mNumCols, 4);
    EXPECT_EQ(grid->mNumRows, 1);
    EXPECT_EQ(db.dialogs()->properties("root/a")->property("dimensions")->value(), "10; 10");
    EXPECT_TRUE(spot.inside({10 + 15, 15}));
    EXPECT_FALSE(spot.inside({10 + 25, 15}));
    EXPECT_FALSE(spot.inside({9, 15}));

    db.set("root/a", "loop", "true");
    EXPECT_FALSE(spot.animation());
}

}  // namespace
