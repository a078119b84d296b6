// The trophy screen: making it raises the trophy one level and adds that level's bonuses,
// the picture is the level reached, the texts carry the level and the bonus sum, OK
// closes it and the trophy room replaces it. The award step opens one screen at a time,
// only over a top screen with no command queued.
#include "verdane/screens/trophies/trophy_screen.h"

#include <gtest/gtest.h>

#include <fstream>

#include "properties/property_manager_selecter.h"
#include "verdane/bouquets/trophy.h"
#include "verdane/game/state/game_state.h"
#include "verdane/screens/fakes.h"
#include "verdane/widgets/string_button.h"

namespace {

using namespace kolta::verdane;

class TrophyScreenTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        use_layout("<root/>", "<root/>",
                   R"(<root><trophies><hunter name="Hunter %level%" desc="Level %level%: +%bonus_percent%%"/></trophies></root>)");
        std::ofstream("trophy_screen_test.xml") << R"(<root><trophies><hunter max_level="3">
            <level_1 bonuses="percent_hero_attack_bug_add"><percent_hero_attack_bug_add percent="0.05"/></level_1>
            <level_2 bonuses="percent_hero_attack_bug_add"><percent_hero_attack_bug_add percent="0.10"/></level_2>
            </hunter></trophies></root>)";
        kolta::fw::PropertyManagerSelecter::instance()->register_property_manager("trophy", "trophy_screen_test.xml");
        trophy = std::make_shared<Trophy>("hunter", "root/trophies/hunter", "trophy");
        trophy->set_level(1);
    }
    void TearDown() override {
        if (auto* selecter = kolta::fw::PropertyManagerSelecter::instance())
            selecter->unregister_property_manager("trophy");
        FarmScreenTest::TearDown();
    }
    std::shared_ptr<Trophy> trophy;
};

TEST_F(TrophyScreenTest, MakingItRaisesTheTrophyAndShowsTheLevelReached) {
    game();
    auto screen = std::make_shared<TrophyScreen>(host(), trophy);
    EXPECT_EQ(trophy->level(), 2);
    EXPECT_FLOAT_EQ(game().state().bonuses.hero_attack, 0.10f);
    EXPECT_EQ(screen->drawer().picture_path(), "data/trophy_room_a3d/trophys_in_game/hunter_2");
    EXPECT_EQ(screen->name_text(), L"Hunter 2");
    EXPECT_EQ(screen->description_text(), L"Level 2: +15%");
    system().push_over(screen);
    run(0.3f);
    EXPECT_EQ(top_name(), kTrophyScreenName);
    screen->on_ok();
    run(0.5f);
    EXPECT_NE(top_name(), kTrophyScreenName);
}

TEST_F(TrophyScreenTest, TheTrophyRoomReplacesIt) {
    game();
    int rooms = 0;
    set_trophy_room_factory([&](ScreenHost&) {
        ++rooms;
        auto room = std::make_shared<kolta::screens::Screen>();
        room->set_name("trophy_room");
        return room;
    });
    auto screen = std::make_shared<TrophyScreen>(host(), trophy);
    system().push_over(screen);
    run(0.3f);
    screen->on_to_trophy_room();
    run(0.1f);
    EXPECT_EQ(rooms, 1);
    EXPECT_EQ(top_name(), "trophy_room");
    set_trophy_room_factory(nullptr);
}

}  // namespace
