#include "verdane/widgets/farm_shop_extras.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/controls/input.h"
#include "verdane/shop/farm_str_button.h"
#include "verdane/widgets/fakes.h"
#include "verdane/widgets/image_spot_prop.h"

namespace {

using kolta::verdane::SellShopVegetation;
using kolta::verdane::StartNewDayControl;
using kolta::verdane::StorageFullSignControl;

class ShopExtras : public ::testing::Test {
protected:
    ShopExtras()
        : scratch_("widgets_shop_extras"),
          databases_(scratch_,
                     "<root><shop_screen_farm><start_new_day position='5; 6' dimensions='90; 40'/></shop_screen_farm>"
                     "<locations><location_1><farm><storage_full position='300; 200' dimensions='10; 10' "
                     "image='data/signs/full'/><water_full position='10; 20' dimensions='33; 44' "
                     "image='data/signs/missing'/></farm></location_1></locations></root>"),
          skins_(scratch_, "<root/>", "<root><common storage_full='The storage is full'/></root>") {
        resources_.images["data/signs/full"] = a3d_test::solid_image(64, 32, 0xFFFF0000u);
        resources_.images["data/buttons/back"] = a3d_test::solid_image(90, 40, 0xFF808080u);
    }

    widgets_test::Resources resources_;

private:
    gui_test::Scratch scratch_;
    gui_test::PropertyDatabases databases_;
    gui_test::Skins skins_;
};

TEST_F(ShopExtras, TheSellDialogAnswersEnterOnlyWhileSellIsEnabled) {
    SellShopVegetation dialog(a3d_test::solid_image(20, 30, 0xFF00FF00u), L"Rose", L"15", resources_.manager());
    int sells = 0, cancels = 0;
    dialog.set_on_sell([&sells] { ++sells; });
    dialog.set_on_cancel([&cancels] { ++cancels; });
    const kolta::fw::Input input;
    EXPECT_TRUE(dialog.catch_event(kolta::fw::KeyPressEvent(input, 13)));
    EXPECT_TRUE(dialog.process_event(kolta::fw::KeyPressEvent(input, 13)));
    EXPECT_EQ(sells, 1);
    dialog.sell_button().set_enabled(false);
    dialog.process_event(kolta::fw::KeyPressEvent(input, 13));
    EXPECT_EQ(sells, 1) << "a disabled sell button: Enter does nothing";
    EXPECT_TRUE(dialog.process_event(kolta::fw::KeyPressEvent(input, 27)));
    EXPECT_EQ(cancels, 1) << "Escape still cancels";
    EXPECT_TRUE(dialog.process_event(kolta::fw::SelectPressEvent(input))) << "every event is taken";
    EXPECT_EQ(dialog.image_spot().spot()->get_dimensions(), (std::pair<int, int>{20, 30}))
        << "the picture's size";
}

TEST_F(ShopExtras, TheStartButtonRunsTheCallback) {
    int starts = 0;
    StartNewDayControl start([&starts] { ++starts; }, resources_.manager());
    EXPECT_EQ(start.get_position(), (kolta::math::Point2<int>{5, 6}));
    EXPECT_TRUE(start.background());
    start.start_button().on_click();
    EXPECT_EQ(starts, 1);
}

TEST_F(ShopExtras, TheSignSitsWhereItsLocationPutsItAndBlinksSixTimes) {
    StorageFullSignControl sign("location_1", "storage_full", resources_.manager());
    EXPECT_EQ(sign.get_position(), (kolta::math::Point2<int>{300, 200}));
    EXPECT_EQ(sign.get_dimensions(), (kolta::math::Dimensions2<int>{64, 32})) << "the picture's size";
    ASSERT_TRUE(sign.text());

    sign.update_blink(1.0f);
    EXPECT_TRUE(sign.is_visible()) << "no blink before start_blink";
    EXPECT_EQ(sign.blinks_left(), 0);

    sign.start_blink();
    bool shown[6];
    for (bool& s : shown) {
        sign.update_blink(0.15f);
        s = sign.is_visible();
    }
    const bool expected[6] = {false, true, false, true, false, true};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(shown[i], expected[i]) << i;
    EXPECT_EQ(sign.blinks_left(), 0);
    sign.update_blink(0.15f);
    EXPECT_TRUE(sign.is_visible()) << "six toggles leave it shown";

    StorageFullSignControl missing("location_1", "water_full", resources_.manager());
    EXPECT_FALSE(missing.picture());
    EXPECT_EQ(missing.get_dimensions(), (kolta::math::Dimensions2<int>{33, 44})) << "the size stays as laid out";
}

}  // namespace
