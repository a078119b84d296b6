#include "verdane/widgets/global_shop_button.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/controls/input.h"
#include "verdane/widgets/fakes.h"

namespace {

using kolta::verdane::GlobalShopButton;

constexpr const char* kPath = "root/global_map/global_shop_button_1";

class Balloon : public ::testing::Test {
protected:
    Balloon()
        : scratch_("widgets_balloon"),
          databases_(scratch_, "<root><global_map><global_shop_button_1 position='100; 50' dimensions='16; 16' "
                               "height='32' shadow='true' shadow_offset='3; 4' shadow_zoom='0.5'/>"
                               "</global_map></root>") {
        for (const char* name : {"baloon", "baloon_selected", "baloon_shadow", "baloon_selected_shadow"})
            resources.animations[std::string("data/game/global_map/baloon/") + name + ".a3d"] =
                a3d_test::timed_animation(name, 2.0f);
    }

    widgets_test::Resources resources;

private:
    gui_test::Scratch scratch_;
    gui_test::PropertyDatabases databases_;
};

TEST_F(Balloon, ScalesToItsHeightAndHitsInsideTheScaledRectangle) {
    GlobalShopButton button(kPath, resources.manager());
    EXPECT_EQ(button.natural_width(), 16);
    EXPECT_EQ(button.natural_height(), 16);
    EXPECT_EQ(button.height(), 32);
    EXPECT_TRUE(button.shadow_on());
    button.on_update(0.5f);
    EXPECT_FLOAT_EQ(button.balloon()->get_scale(), 2.0f);
    EXPECT_FLOAT_EQ(button.balloon()->get_time(), 0.5f);
    EXPECT_FLOAT_EQ(button.shadow()->get_scale(), 0.5f);
    EXPECT_FLOAT_EQ(button.shadow()->get_position().x, 3.0f);
    // k = 2: the rectangle from (100, 50) measures 32 x 32; left + w * k is outside.
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{100, 50, true}, {131, 81, true}, {132, 60, false}, {110, 82, false}, {99, 60, false}};
    for (const Case& c : cases) EXPECT_EQ(button.hit({c.x, c.y}), c.inside) << c.x << ", " << c.y;
}

TEST_F(Balloon, TheCursorSelectsAndAReleaseInsideClicks) {
    GlobalShopButton button(kPath, resources.manager());
    int clicks = 0;
    button.set_on_click([&clicks] { ++clicks; });
    kolta::fw::Input input;
    input.set_cursor_position({110, 60});
    EXPECT_TRUE(button.catch_event(kolta::fw::PositionEvent(input, 0, 0)));
    EXPECT_TRUE(button.process_event(kolta::fw::PositionEvent(input, 0, 0)));
    EXPECT_TRUE(button.is_selected());
    EXPECT_TRUE(button.process_event(kolta::fw::SelectPressEvent(input)));
    EXPECT_TRUE(button.process_event(kolta::fw::SelectReleaseEvent(input)));
    EXPECT_EQ(clicks, 1);
    input.set_cursor_position({200, 60});
    EXPECT_FALSE(button.process_event(kolta::fw::PositionEvent(input, 0, 0)));
    EXPECT_FALSE(button.is_selected());
    EXPECT_FALSE(button.process_event(kolta::fw::SelectReleaseEvent(input)));
    EXPECT_EQ(clicks, 1);
    // An event another control has taken is left alone.
    input.set_cursor_position({110, 60});
    kolta::fw::SelectReleaseEvent taken(input);
    kolta::fw::Control other;
    taken.set_processed_by(&other);
    EXPECT_FALSE(button.process_event(taken));
    EXPECT_EQ(clicks, 1);
    button.on_mouse_enter();
    EXPECT_TRUE(button.is_selected());
    button.on_mouse_leave();
    EXPECT_FALSE(button.is_selected());
}

TEST_F(Balloon, AFlatOrMissingBalloonKeepsTheNaturalSize) {
    // Nothing to measure: bounds without height.
    resources.animations["data/game/global_map/baloon/baloon.a3d"] = std::make_shared<kolta::fw::a3d::Animation>();
    GlobalShopButton button(kPath, resources.manager());
    EXPECT_EQ(button.natural_width(), 50);
    EXPECT_EQ(button.natural_height(), 50);
    button.on_update(0.1f);
    EXPECT_TRUE(std::isfinite(button.balloon()->get_scale()));

    resources.animations.clear();
    GlobalShopButton missing(kPath, resources.manager());
    EXPECT_FALSE(missing.balloon());
    EXPECT_EQ(missing.natural_height(), 50);
    missing.on_update(0.1f);
}

}  // namespace
