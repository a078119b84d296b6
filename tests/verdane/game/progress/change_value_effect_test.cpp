// The flying texts of money and experience changes: the gain and loss templates with the
// location's money name and the digit groups, and nothing for an unchanged value.
#include "verdane/game/progress/change_value_effect.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/string_spot.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_events_listener.h"

namespace {

using kolta::verdane::ChangeValueEffect;
using kolta::verdane::Game;

class ChangeValueEffectTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        write_file("lang.xml", R"(<root><delimiter text=","/><location_1><money text="gold"/></location_1>
            <change><add text="+%value% %money%"/><take text="%value%"/></change></root>)");
        kolta::fw::set_language_file("lang.xml");
        kolta::fw::create_skin(nullptr);
        use_databases(R"(<root><common><change_value_effects>
            <money add_text_base="root/change/add/@text" take_text_base="root/change/take/@text"/>
            </change_value_effects></common></root>)");
        game = std::make_unique<Game>("champing");
        game->feedback().set_flying_text_sink([this](Game&, std::shared_ptr<kolta::fw::StringSpot> spot, auto) {
            shown.push_back(spot->get_text());
        });
    }
    void TearDown() override {
        game.reset();
        kolta::fw::destroy_skin();
        kolta::fw::set_language_file(std::string());
        FarmDataTest::TearDown();
    }

    std::unique_ptr<Game> game;
    std::vector<std::wstring> shown;
};

TEST_F(ChangeValueEffectTest, GainsAndLossesReadTheirTemplates) {
    ChangeValueEffect effect(game.get(), "money", 100);
    effect.show_change(1600, true, {10, 10});
    effect.show_change(1580, false, {10, 10});
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"+1,500 gold", L"-20"}));
    EXPECT_EQ(effect.value(), 1580);

    // The same value again shows nothing; a stated value is the base of the next change.
    effect.show_change(1580, true, {0, 0});
    EXPECT_EQ(shown.size(), 2u);
    effect.set_value(1000);
    effect.show_change(1580, true, {0, 0});
    EXPECT_EQ(shown.back(), L"+580 gold");
}

TEST_F(ChangeValueEffectTest, TheGameShowsItsMoneyChangesThroughItsEffect) {
    game->set_money_display(5);
    game->show_money_change(7, {100, 100});
    EXPECT_EQ(shown, std::vector<std::wstring>{L"+2 gold"});
    EXPECT_EQ(game->money_change_effect().value(), 7);
}

}  // namespace
