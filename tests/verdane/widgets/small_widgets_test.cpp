#include "verdane/widgets/small_widgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/spots/images.h"
#include "verdane/widgets/animation3d_spot.h"
#include "verdane/widgets/fakes.h"

namespace {

using kolta::verdane::AnimationRenderControl;
using kolta::verdane::Animation3dSpotProp;
using kolta::verdane::BlinkControl;
using kolta::verdane::ControlsHolder;
using kolta::verdane::DrawStarsControl;

class SmallWidgets : public ::testing::Test {
protected:
    SmallWidgets()
        : scratch_("widgets_small"),
          databases_(scratch_,
                     "<root><blink blink_count='2' blink_delay='0.5'/><never blink_count='0'/></root>",
                     "<root><spin position='4; 5' dimensions='30; 20' a3d_image='data/anims/spin' centred='true'/>"
                     "</root>") {
        Fw::InitTriangleFillers();
        resources.images["data/perks/rang_star"] = a3d_test::solid_image(2, 2, 0xFFFFFFFFu);
        resources.animations["data/anims/spin"] = a3d_test::timed_animation("spin", 2.0f);
    }

    // The shown flag after each of the updates of 0.25 s.
    static std::string blinking(BlinkControl& blink, int updates) {
        std::string shown;
        for (int i = 0; i < updates; ++i) {
            blink.on_update(0.25f);
            shown += blink.is_shown() ? 'T' : 'F';
        }
        return shown;
    }

    // The top-left corners of the stars drawn into a 400 x 400 image.
    std::vector<std::pair<int, int>> stars(DrawStarsControl& control) {
        Fw::MemoryImage target;
        target.Create(400, 400);
        std::fill_n(target.GetBits(), 400 * 400, 0u);
        Fw::Graphics g(&target);
        control.on_draw(&g);
        std::vector<std::pair<int, int>> corners;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x)
                if (target.GetBits()[y * 400 + x] && (x == 0 || !target.GetBits()[y * 400 + x - 1]) &&
                    (y == 0 || !target.GetBits()[(y - 1) * 400 + x]))
                    corners.emplace_back(x, y);
        return corners;
    }

    widgets_test::Resources resources;

private:
    gui_test::Scratch scratch_;
    gui_test::PropertyDatabases databases_;
};

TEST_F(SmallWidgets, ABlinkHidesAndShowsForItsDelayAsManyTimesAsItsCount) {
    BlinkControl blink("root/blink");
    EXPECT_EQ(blinking(blink, 2), "TT") << "idle";
    blink.start();
    EXPECT_EQ(blinking(blink, 9), "FFTTFFTTT");
}

TEST_F(SmallWidgets, ABlinkStartedWhileHiddenStaysHiddenUntilItsNewHiddenPhaseEnds) {
    BlinkControl blink("root/blink");
    blink.start();
    EXPECT_EQ(blinking(blink, 1), "F");
    blink.start();
    EXPECT_EQ(blinking(blink, 4), "FFTT");

    BlinkControl never("root/never");
    never.start();
    EXPECT_EQ(blinking(never, 3), "TTT");
}

TEST_F(SmallWidgets, StarsGoClockwiseFromTheRightInWholeDegreeSteps) {
    struct Case {
        unsigned divisions;
        unsigned last_index;
        std::vector<std::pair<int, int>> corners;
    };
    // Centre (200, 200), radius 2 / 2 + 400 / 4 = 101; seven divisions step 51 degrees,
    // which puts the second star at (263.6, 278.5), not (263.0, 279.0).
    const Case cases[] = {
        {4, 0, {{300, 199}}},
        {4, 3, {{300, 199}, {199, 300}, {98, 199}, {199, 98}}},
        {7, 1, {{300, 199}, {263, 277}}},
        {0, 3, {}},
    };
    for (const Case& c : cases) {
        DrawStarsControl control(c.divisions, c.last_index, resources.manager());
        control.set_dimensions({400, 400});
        auto corners = stars(control);
        auto expected = c.corners;
        std::sort(corners.begin(), corners.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(corners, expected) << c.divisions << " divisions";
    }
}

TEST_F(SmallWidgets, StarsTakeTheirParentsSizeAndNeedTheirPicture) {
    kolta::fw::Control parent;
    parent.set_dimensions({120, 80});
    DrawStarsControl control(5, 4, resources.manager());
    parent.add_child(control);
    EXPECT_EQ(control.get_dimensions(), (kolta::math::Dimensions2<int>{120, 80}));

    resources.images.clear();
    DrawStarsControl bare(5, 4, resources.manager());
    bare.set_dimensions({400, 400});
    EXPECT_TRUE(stars(bare).empty());
}

TEST_F(SmallWidgets, AControlsHolderShowsAndHidesItsControlsAndSpotsTogether) {
    ControlsHolder holder;
    EXPECT_EQ(holder.get_dimensions(), (kolta::math::Dimensions2<int>{100, 60}));
    holder.fit_to_background();
    EXPECT_EQ(holder.get_dimensions(), (kolta::math::Dimensions2<int>{100, 60})) << "no background";
    holder.set_background(a3d_test::solid_image(7, 9, 0xFFFFFFFFu));
    holder.fit_to_background();
    EXPECT_EQ(holder.get_dimensions(), (kolta::math::Dimensions2<int>{7, 9}));

    auto control = std::make_shared<kolta::fw::Control>();
    auto spot = std::make_shared<kolta::fw::ImageSpot>();
    holder.add_control(control);
    holder.add_spot(spot);
    holder.set_all_visible(false);
    EXPECT_FALSE(control->is_visible());
    EXPECT_FALSE(spot->is_visible());
    holder.set_all_visible(true);
    EXPECT_TRUE(control->is_visible());
    EXPECT_TRUE(spot->is_visible());
}

TEST_F(SmallWidgets, AnAnimationControlPlaysOnlyWhileActiveAndOnlyWhenAskedTo) {
    kolta::fw::Control parent;
    AnimationRenderControl still(parent, "", "data/anims/spin", false, kolta::fw::common_property_manager_id,
                                 resources.manager());
    ASSERT_TRUE(still.get_render());
    still.on_update(0.5f);
    EXPECT_FLOAT_EQ(still.get_render()->get_time(), 0.0f) << "the first frame stays";

    AnimationRenderControl moving(parent, "", "data/anims/spin", true, kolta::fw::common_property_manager_id,
                                  resources.manager());
    moving.on_update(0.5f);
    EXPECT_FLOAT_EQ(moving.get_render()->get_time(), 0.5f);
    moving.deactivate();
    EXPECT_FALSE(moving.get_render());
    moving.activate();
    ASSERT_TRUE(moving.get_render());
    EXPECT_FLOAT_EQ(moving.get_render()->get_time(), 0.0f) << "from the start again";

    AnimationRenderControl missing(parent, "", "data/anims/none", true, kolta::fw::common_property_manager_id,
                                   resources.manager());
    EXPECT_FALSE(missing.get_render());
}

TEST_F(SmallWidgets, AnAnimationSpotReaderLoopsItsAnimationFromTheStart) {
    kolta::fw::Control control;
    Animation3dSpotProp prop(control, "root/spin", resources.manager());
    const auto& spot = *prop.spot();
    EXPECT_EQ(spot.animation(), resources.animations["data/anims/spin"]);
    EXPECT_TRUE(spot.is_playing());
    EXPECT_TRUE(spot.loop());
    EXPECT_EQ(spot.get_rect().left, 4);
    EXPECT_EQ(spot.get_dimensions(), std::make_pair(30, 20));
}

}  // namespace
