// The experience tables, the common settings and the automatic-bouquet levels.
#include <gtest/gtest.h>

#include <fstream>

#include "kolta/xml/xml_node_reader.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/game/state/common_param.h"
#include "verdane/game/progress/exp_levels.h"

namespace kolta::verdane {
namespace {

ExpLevels table_of(const std::string& steps, float exp_k) {
    const std::string path = "skills_test.xml";
    std::ofstream(path) << "<exp_levels>" << steps << "</exp_levels><exp_levels_tamsel><e l=\"7\"/></exp_levels_tamsel>";
    fw::xml::XmlNodeReader skills;
    EXPECT_TRUE(skills.load(path));
    return make_exp_levels(skills, false, exp_k);
}

// Each test in its own scratch folder with the databases it writes.
class GameTables : public farm_fakes::FarmDataTest {};

TEST_F(GameTables, ExperienceTablesAndTheirLevels) {
    const ExpLevels table = table_of("<a l=\"100\"/><skipped/><b l=\"200\"/><c l=\"300\"/>", 1.0f);
    EXPECT_EQ(table, (ExpLevels{100, 300, 600}));
    const std::pair<int, int> levels[] = {{0, 0}, {99, 0}, {100, 1}, {599, 2}, {600, 3}, {899, 3}, {900, 4}, {-5, 0}};
    for (const auto& [exp, level] : levels) EXPECT_EQ(level_for_exp(table, exp), level) << exp;
    const std::pair<int, int> exps[] = {{0, 0}, {1, 100}, {3, 600}, {4, 900}, {5, 1200}};
    for (const auto& [level, exp] : exps) EXPECT_EQ(exp_for_level(table, level), exp) << level;

    EXPECT_EQ(table_of("<a l=\"3\"/><a l=\"3\"/>", 1.5f), (ExpLevels{4, 8})) << "each step truncated on its own";
    const ExpLevels one{100};
    EXPECT_EQ(level_for_exp(one, 250), 2);
    EXPECT_EQ(exp_for_level(one, 3), 0);
    EXPECT_EQ(level_for_exp({}, 1000), 0);
    EXPECT_EQ(exp_for_level({}, 2), 0);
    // A last step of 0 has no step to repeat: the level stays at the table's end.
    EXPECT_EQ(level_for_exp({100, 100}, 5000), 2);
    EXPECT_EQ(level_for_exp({0}, 5000), 1);
}

TEST_F(GameTables, CommonDefaultsAndTheLevelsOfBouquets) {
    use_databases(
        "<root><common/><auto_bouquet_level><location_1 levels_array=\"10; 20; 0; 30\"/></auto_bouquet_level></root>");
    const CommonParam defaults;
    EXPECT_EQ(defaults.gold_at_start(), 0);
    EXPECT_EQ(defaults.water_at_start(), 5);
    EXPECT_EQ(defaults.bouquet_price_k(), 1.3f);
    EXPECT_TRUE(defaults.vegetations_at_start().empty());

    AutoBouquetLevel level("location_1");
    EXPECT_EQ(level.levels(), 4);
    EXPECT_EQ(level.count(), 10);
    level.inc(15);
    EXPECT_EQ(level.level(), 1);
    EXPECT_EQ(level.count(), 15);
    EXPECT_FLOAT_EQ(level.level_complete_percent(), 0.25f);
    level.inc(15);
    EXPECT_EQ(level.level(), 3) << "a size of 0 is complete at once";
    level.inc(100);
    EXPECT_TRUE(level.complete());
    EXPECT_EQ(level.count(), 0);
    EXPECT_EQ(level.level_complete_percent(), 0.0f);

    AutoBouquetLevel unknown("nowhere");
    EXPECT_TRUE(unknown.complete()) << "no sizes";
}

}  // namespace
}  // namespace kolta::verdane
