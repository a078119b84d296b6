#include "verdane/game/startup/startup_properties.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> ids_of(const std::vector<kolta::verdane::PropertyFile>& files) {
    std::vector<std::string> ids;
    for (const auto& f : files) ids.push_back(f.id);
    return ids;
}

const std::vector<std::string> kFixed = {"bugs",         "ambients_global_map", "tutorial",   "transformation_recipe",
                                         "transformation_slots", "mini_games", "global_map", "common_scene",
                                         "global_shop",  "trophy",              "how_to_play"};

TEST(StartupProperties, EachLocationsSixThenTheFixedOnes) {
    const auto files = kolta::verdane::startup_property_files({"location_1"}, "en", false);
    std::vector<std::string> expected = {"hidden_items_location_1",  "quests_location_1",         "location_1",
                                         "ambients_town_location_1", "ambients_farm_location_1",  "town_decoration_location_1"};
    expected.insert(expected.end(), kFixed.begin(), kFixed.end());
    EXPECT_EQ(ids_of(files), expected);
    EXPECT_EQ(files[2].file, "xml/locations/location_1.xml");
    EXPECT_EQ(files[3].file, "xml/ambients/ambients_town_location_1.xml");
    EXPECT_EQ(files.back().file, "xml/how_to_play_en.xml");
}

TEST(StartupProperties, LocationsInSetOrderAndTheEditorInDesignMode) {
    const auto files = kolta::verdane::startup_property_files({"location_2", "location_10"}, "de", true);
    ASSERT_EQ(files.size(), 12u + kFixed.size() + 1u);
    EXPECT_EQ(files[0].id, "hidden_items_location_10");
    EXPECT_EQ(files[6].id, "hidden_items_location_2");
    EXPECT_EQ(files.back().id, "editor");
    EXPECT_EQ(files.back().file, "editor/xml/editor.xml");
    EXPECT_EQ(ids_of(kolta::verdane::startup_property_files({}, "", false)), kFixed);
}

}  // namespace
