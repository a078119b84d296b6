#include "verdane/widgets/global_shop_items_buttons.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/controls/static_text.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "verdane/farm/fakes.h"
#include "verdane/widgets/fakes.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/universal_spot_button.h"

namespace {

using kolta::verdane::GlobalShopItemsButtonsControl;
using kolta::verdane::GlobalShopOffer;

constexpr const char* kPath = "root/global_shop/global_shop_items_buttons_control";

class GlobalShopGrid : public ::testing::Test {
protected:
    explicit GlobalShopGrid(const std::string& columns = "2")
        : scratch_("widgets_global_shop_grid"),
          databases_(scratch_, "<root><global_shop><global_shop_items_buttons_control count_columns='" + columns +
                                   "' padding_offset='10; 20' buttons_offsets='5; 7'>"
                                   "<button_style dimensions='48; 48'/><button_style_not_enjoy_money dimensions='48; 48'/>"
                                   "</global_shop_items_buttons_control></global_shop></root>"),
          skins_(scratch_, "<root/>",
                 "<root><delimiter text=','/><location_1><money text='gold'/></location_1>"
                 "<location_2><money text='pearls'/></location_2><global_shop><price "
                 "mask='%have%%delimiter%%need% %money_type% ' delimiter=' of ' label='Price: %price%'/></global_shop>"
                 "<global_shop_items><can name='Golden can'/></global_shop_items></root>") {
        offers = {{nullptr, "can", false, {{"location_1", 100}, {"location_2", 50}}},
                  {nullptr, "scarecrow", true, {{"location_2", 5000}}},
                  {nullptr, "hat", false, {}}};
        game.add_money_at(1500, "location_1");
        game.add_money_at(10, "location_2");
    }

    std::unique_ptr<GlobalShopItemsButtonsControl> make() {
        return std::make_unique<GlobalShopItemsButtonsControl>(
            kPath, &game, [this](kolta::verdane::Game&) { return offers; }, resources_.manager());
    }

private:
    widgets_test::Resources resources_;
    gui_test::Scratch scratch_;
    gui_test::PropertyDatabases databases_;
    gui_test::Skins skins_;

protected:
    farm_fakes::FakeGame game;
    std::vector<GlobalShopOffer> offers;
};

TEST_F(GlobalShopGrid, ButtonsFillRowsOfTheColumnCount) {
    auto grid = make();
    ASSERT_EQ(grid->buttons().size(), 3u);
    const int w = grid->buttons()[0]->get_dimensions().width;
    const int h = grid->buttons()[0]->get_dimensions().height;
    EXPECT_EQ(grid->buttons()[0]->get_position(), (kolta::math::Point2<int>{10, 20}));
    EXPECT_EQ(grid->buttons()[1]->get_position(), (kolta::math::Point2<int>{10 + w + 5, 20}));
    EXPECT_EQ(grid->buttons()[2]->get_position(), (kolta::math::Point2<int>{10, 20 + h + 7}));
    EXPECT_EQ(grid->button_styles()[0], std::string(kPath) + "/button_style_not_enjoy_money")
        << "not bought and a price short";
    EXPECT_EQ(grid->button_styles()[1], std::string(kPath) + "/button_style") << "bought";
    EXPECT_EQ(grid->button_styles()[2], std::string(kPath) + "/button_style") << "nothing to pay";
}

TEST_F(GlobalShopGrid, APaidPriceIsGreenAndAnUnpaidOneRedWithWhatThePlayerHas) {
    auto grid = make();
    EXPECT_EQ(grid->price_markup(offers[0]),
              L"Price: #color=(FF00FF00)100#color=() gold "
              L"#color=(FFFF0000)10#color=()#color=(FFFF0000) of #color=()#color=(FFFF0000)50#color=() pearls ");
    grid->show_item_info(true, &offers[0]);
    EXPECT_EQ(grid->price_text().get_text(), grid->price_markup(offers[0]));
    grid->show_item_info(true, &offers[1]);
    EXPECT_EQ(grid->price_text().get_text(), L"") << "a bought item shows its name only";
    grid->show_item_info(false, nullptr);
    EXPECT_EQ(grid->price_text().get_text(), L"");
}

// The cursor moved onto a point, offered to the buttons front first as the screens offer it.
void move_cursor(GlobalShopItemsButtonsControl& grid, const kolta::math::Point2<int>& at) {
    kolta::fw::Input input;
    input.set_cursor_position(at);
    const kolta::fw::PositionEvent move(input, 0, 0);
    const auto& buttons = grid.buttons();
    for (auto button = buttons.rbegin(); button != buttons.rend(); ++button)
        if ((*button)->handle(move) && !move.processed_by()) move.set_processed_by(button->get());
}

kolta::math::Point2<int> middle_of(const kolta::fw::Control& control) {
    const auto at = control.get_absolute_position();
    const auto size = control.get_dimensions();
    return {at.x + size.width / 2, at.y + size.height / 2};
}

TEST_F(GlobalShopGrid, TheItemUnderTheCursorIsNamedWhicheverButtonItCameFrom) {
    auto grid = make();
    grid->set_dimensions({400, 400});
    ASSERT_EQ(grid->buttons().size(), 3u);
    // The fake resources give no icons: the buttons' rectangles stand for the icons they fill.
    for (const auto& button : grid->buttons()) button->set_use_rect_for_input(true);
    const std::string names = "root/global_shop_items/";
    // Each step: the button the cursor moves onto (-1 for none) and the item named after it.
    const std::vector<std::pair<int, std::string>> steps = {
        {0, "can"}, {1, "scarecrow"}, {2, "hat"}, {1, "scarecrow"}, {0, "can"}, {2, "hat"}, {-1, ""}, {1, "scarecrow"}};
    for (const auto& [button, id] : steps) {
        move_cursor(*grid, button < 0 ? kolta::math::Point2<int>{399, 399} : middle_of(*grid->buttons()[button]));
        EXPECT_EQ(grid->name_text().text_spot().get_text_path(), id.empty() ? std::string() : names + id + "/@name")
            << "onto button " << button;
        const std::wstring price = id == "can"   ? grid->price_markup(offers[0])
                                   : id == "hat" ? grid->price_markup(offers[2])
                                                 : std::wstring();
        EXPECT_EQ(grid->price_text().get_text(), price) << "onto button " << button;
    }
}

TEST_F(GlobalShopGrid, AClickHandsTheItemOn) {
    auto grid = make();
    int clicks = 0;
    grid->set_on_item_click([&clicks](const auto&) { ++clicks; });
    grid->buttons()[2]->on_click();
    EXPECT_EQ(clicks, 1);
}

class GlobalShopGridWithoutColumns : public GlobalShopGrid {
protected:
    GlobalShopGridWithoutColumns() : GlobalShopGrid("0") {}
};

TEST_F(GlobalShopGridWithoutColumns, EveryButtonStartsARowAsWithOne) {
    auto grid = make();
    ASSERT_EQ(grid->buttons().size(), 3u);
    for (const auto& button : grid->buttons()) EXPECT_EQ(button->get_position().x, 10);
    EXPECT_LT(grid->buttons()[0]->get_position().y, grid->buttons()[1]->get_position().y);
    EXPECT_LT(grid->buttons()[1]->get_position().y, grid->buttons()[2]->get_position().y);
}

class GlobalShopGridWithNegativeColumns : public GlobalShopGrid {
protected:
    GlobalShopGridWithNegativeColumns() : GlobalShopGrid("-1") {}
};

TEST_F(GlobalShopGridWithNegativeColumns, BuildsNothing) { EXPECT_TRUE(make()->buttons().empty()); }

}  // namespace
