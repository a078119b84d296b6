#include "verdane/widgets/global_money_holder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kolta/fw/gui/fakes.h"
#include "verdane/farm/fakes.h"
#include "verdane/game/state/game_state.h"
#include "verdane/widgets/fakes.h"
#include "verdane/widgets/farm_text_controls.h"

namespace {

using kolta::verdane::GlobalMoneyHolderControl;

class MoneyHolder : public ::testing::Test {
protected:
    MoneyHolder()
        : scratch_("widgets_money_holder"),
          databases_(scratch_, "<root/>",
                     "<root><game><global_money_holder dimensions='300; 40'><money_text dimensions='280; 30'/>"
                     "</global_money_holder></game></root>"),
          skins_(scratch_, "<root/>",
                 "<root><delimiter text=','/><location_1><money text='coins'/></location_1>"
                 "<location_2><money text='pearls'/></location_2><location_3><money text='shells'/></location_3>"
                 "<location_6><money text='stars'/></location_6></root>") {}

private:
    gui_test::Scratch scratch_;
    gui_test::PropertyDatabases databases_;
    gui_test::Skins skins_;

protected:
    // After the databases: the game's own holder goes first.
    farm_fakes::FakeGame game;
};

TEST_F(MoneyHolder, EachLocationWithMoneyShowsItsAmountAndWord) {
    game.add_money_at(1500, "location_1");
    game.add_money_at(40, "location_3");
    game.state().money["location_2"] = -5;
    game.state().money["location_6"] = 700;
    GlobalMoneyHolderControl holder(kolta::verdane::kGlobalMoneyHolderPath, &game);
    kolta::fw::Control screen;
    screen.add_child(holder);
    EXPECT_EQ(holder.text(), L"1,500 coins 40 shells ") << "a negative amount and a sixth location show nothing";
    EXPECT_EQ(holder.get_dimensions(), (kolta::math::Dimensions2<int>{300, 40}));
}

TEST_F(MoneyHolder, EveryAttachmentReadsTheAmountsAgain) {
    GlobalMoneyHolderControl holder(kolta::verdane::kGlobalMoneyHolderPath, &game);
    kolta::fw::Control screen;
    screen.add_child(holder);
    EXPECT_EQ(holder.text(), L"") << "no money anywhere";
    game.add_money_at(7, "location_2");
    EXPECT_EQ(holder.text(), L"") << "the text does not follow while attached";
    holder.detach();
    screen.add_child(holder);
    EXPECT_EQ(holder.text(), L"7 pearls ");
}

TEST_F(MoneyHolder, TheGameKeepsOne) {
    GlobalMoneyHolderControl& holder = kolta::verdane::global_money_holder(game);
    EXPECT_EQ(&kolta::verdane::global_money_holder(game), &holder);
    EXPECT_EQ(holder.get_path(), "root/game/global_money_holder");
}

}  // namespace
