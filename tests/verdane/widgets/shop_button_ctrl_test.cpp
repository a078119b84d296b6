// The shop's button group: fading out, jumping to its new place and fading in.
#include "verdane/widgets/shop_button_ctrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/a3d/fakes.h"

namespace {

using kolta::verdane::ShopButtonCtrl;
using Point = kolta::math::Point2<int>;

class ShopButtonCtrlTest : public ::testing::Test {
protected:
    ShopButtonCtrlTest() {
        Fw::InitTriangleFillers();
        group.set_background(a3d_test::solid_image(4, 4, 0xFFFF0000u));
        group.fit_to_background();
        group.add_control(button);
        group.place_at({10, 10});
    }

    // The group's top-left pixel drawn over a cleared picture.
    std::uint32_t drawn_corner() {
        Fw::MemoryImage target;
        target.Create(4, 4);
        std::fill_n(target.GetBits(), 16, 0u);
        Fw::Graphics g(&target);
        group.on_draw(&g);
        return target.GetBits()[0];
    }

    ShopButtonCtrl group;
    std::shared_ptr<kolta::fw::Control> button = std::make_shared<kolta::fw::Control>();
};

TEST_F(ShopButtonCtrlTest, IdleUntilANewPlaceIsNamed) {
    EXPECT_TRUE(group.placed());
    group.move_to({10, 10});
    group.update_fade(0.05f);
    EXPECT_FALSE(group.fading()) << "the same place does nothing";
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    EXPECT_EQ(drawn_corner() >> 24, 0xFFu) << "drawn whole";
}

TEST_F(ShopButtonCtrlTest, FadesOutJumpsAndFadesInAnEighthOfASecondEach) {
    const std::uint32_t whole = drawn_corner();
    group.move_to({50, 20});
    EXPECT_TRUE(group.fading());
    EXPECT_EQ(group.get_position(), (Point{10, 10})) << "it leaves only once faded out";
    group.update_fade(0.0625f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.5f);
    EXPECT_FALSE(button->is_visible()) << "the picture stands in for the live buttons";
    const std::uint32_t half = drawn_corner();
    EXPECT_LT(half >> 24, 0xFFu) << "see-through while fading";
    EXPECT_NE(half, 0u);
    // A second place during the fade-out only changes where the group lands.
    group.move_to({80, 30});
    EXPECT_FLOAT_EQ(group.alpha(), 0.5f);
    group.update_fade(0.0625f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    EXPECT_EQ(group.get_position(), (Point{80, 30}));
    group.update_fade(0.0625f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.5f);
    EXPECT_TRUE(group.fading());
    group.update_fade(0.0625f);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    EXPECT_FALSE(group.fading());
    EXPECT_TRUE(button->is_visible());
    EXPECT_EQ(drawn_corner(), whole);
}

TEST_F(ShopButtonCtrlTest, AMoveWhileFadingInTurnsItBackOut) {
    group.move_to({50, 20});
    group.update_fade(0.125f);
    group.update_fade(0.0625f);
    ASSERT_FLOAT_EQ(group.alpha(), 0.5f);
    group.move_to({0, 0});
    group.update_fade(0.0625f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    EXPECT_EQ(group.get_position(), (Point{0, 0}));
}

}  // namespace
