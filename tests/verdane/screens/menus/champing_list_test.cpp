// The challenge list: its records in file order, names that would leave the challenges'
// folder refused (and locked), and when a challenge is unlocked.
#include "verdane/screens/menus/champing_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kolta::verdane::InfoChamping;

TEST(ChampingListTest, RecordsAreReadInFileOrderWithMissingValuesEmpty) {
    const auto list = kolta::verdane::parse_champing_list(
        R"(<root><champings><a champing_name="meadow" hero_level="3" tamsel_level="2" locations="location_1"/>)"
        R"(<b champing_name="pond"/></champings></root>)");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].champing_name, "meadow");
    EXPECT_EQ(list[0].hero_level, 3);
    EXPECT_EQ(list[0].tamsel_level, 2);
    EXPECT_EQ(list[0].locations, "location_1");
    EXPECT_EQ(list[1].champing_name, "pond");
    EXPECT_EQ(list[1].hero_level, 0);
    EXPECT_EQ(list[1].locations, "");
    EXPECT_TRUE(kolta::verdane::parse_champing_list("<root><champ").empty());
}

TEST(ChampingListTest, NamesThatLeaveTheFolderAreRefusedAndStayLocked) {
    EXPECT_EQ(kolta::verdane::champing_file("meadow"), "xml/champings/meadow.xml");
    for (const std::string& bad : std::vector<std::string>{"../x", "a/b", "a\\b", "..", "C:evil", std::string("a\nb"), std::string("a\x7f"),
                                  std::string()}) {
        EXPECT_EQ(kolta::verdane::champing_file(bad), "") << bad;
        InfoChamping challenge{bad, 0, 0, "location_1"};
        EXPECT_FALSE(kolta::verdane::champing_unlocked(challenge, 99, 99, true)) << bad;
    }
}

TEST(ChampingListTest, UnlockedExactlyWhenBothLevelsAreMetAndTheTownIsOpen) {
    const InfoChamping challenge{"meadow", 2, 3, "location_1"};
    struct Row {
        int hero, tamsel;
        bool town, unlocked;
    };
    // Stored levels: a new hero's 0 counts as level 1.
    for (const Row row : {Row{2, 1, true, true}, Row{1, 1, true, false}, Row{2, 0, true, false},
                          Row{9, 9, false, false}, Row{5, 5, true, true}})
        EXPECT_EQ(kolta::verdane::champing_unlocked(challenge, row.hero, row.tamsel, row.town), row.unlocked)
            << row.hero << " " << row.tamsel << " " << row.town;
    EXPECT_TRUE(kolta::verdane::champing_unlocked(InfoChamping{"first", 0, 1, "l"}, 0, 0, true));
}

}  // namespace
