// The marks schedule: sets and resets replayed up to the day, the day's own entries last,
// a day edited live moving its mark, and no databases giving an empty schedule.
#include "verdane/quests/set_mark_by_day.h"

#include <gtest/gtest.h>

#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/game/state/game.h"

namespace {

using kolta::verdane::Game;
using kolta::verdane::SetMarkByDay;

class SetMarkByDayTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        write_file("lang.xml",
                   R"(<root><set_mark_by_day><set marks="a; b"/><reset marks="a; b"/></set_mark_by_day></root>)");
        write_file("common.xml", R"(<root><set_mark_by_day>
            <set><a day="3"/><b day="5"/></set><reset><a day="5"/><b day="3"/></reset></set_mark_by_day></root>)");
        register_database(kolta::fw::lang_property_manager_id, "lang.xml");
        register_database(kolta::fw::common_property_manager_id, "common.xml");
        game = std::make_unique<Game>("champing");
    }
    void TearDown() override {
        game.reset();
        FarmDataTest::TearDown();
    }
    std::unique_ptr<Game> game;
};

TEST_F(SetMarkByDayTest, ReplaysEveryEntryUpToTheDayAndTheDaysOwnLast) {
    SetMarkByDay marks;
    struct Row {
        int day;
        bool a;  // set on 3, reset on 5
        bool b;  // set on 5, reset on 3
    };
    for (const Row& row : {Row{1, false, false}, Row{2, false, false}, Row{3, true, false}, Row{4, true, false},
                           Row{5, false, true}, Row{6, false, false}, Row{40, false, false}}) {
        game->reset_mark("a");
        game->reset_mark("b");
        marks.apply(*game, row.day);
        EXPECT_EQ(game->have_mark("a"), row.a) << "day " << row.day;
        EXPECT_EQ(game->have_mark("b"), row.b) << "day " << row.day;
    }
    // Days 1 and 2 leave a mark set by the game as it is.
    game->set_mark("a");
    marks.apply(*game, 2);
    EXPECT_TRUE(game->have_mark("a"));
}

TEST_F(SetMarkByDayTest, AnEditedDayMovesTheMarkToTheEndOfItsNewDay) {
    SetMarkByDay marks;
    kolta::fw::FwPropertyHolder a("root/set_mark_by_day/set/a", kolta::fw::common_property_manager_id);
    a.properties()->property("day")->set_value("5");
    const auto& on_five = marks.set_schedule().at(5);
    ASSERT_EQ(on_five.size(), 2u);
    EXPECT_EQ(on_five[0]->name, "b");
    EXPECT_EQ(on_five[1]->name, "a");
    EXPECT_EQ(marks.set_schedule().count(3), 0u) << "an emptied day goes";
}

TEST_F(SetMarkByDayTest, AMarkWithoutADayIsAppliedEveryDay) {
    SetMarkByDay marks;
    kolta::fw::FwPropertyHolder list("root/set_mark_by_day/set", kolta::fw::lang_property_manager_id);
    list.properties()->property("marks")->set_value("c");
    ASSERT_EQ(marks.set_schedule().size(), 1u);
    marks.apply(*game, 0);
    EXPECT_TRUE(game->have_mark("c"));
}

}  // namespace
