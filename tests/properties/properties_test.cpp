#include "properties/properties.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "properties/property_manager.h"

namespace {

using namespace kolta::properties;

std::vector<std::string> names_in_order(const Properties& set) {
    std::vector<std::string> names;
    for (const PropertyPtr& property : set.property_order()) names.push_back(property->name());
    return names;
}

// Small sets are searched in order, large ones through their index: both must behave alike.
TEST(Properties, OwnPropertiesOfSmallAndLargeSets) {
    for (const int count : {1, 5, 16, 17, 40}) {
        PropertyManager manager;
        Properties* set = manager.create_properties("root/set");
        std::vector<std::string> expected;
        for (int i = 0; i < count; ++i) {
            expected.push_back("p" + std::to_string(i));
            set->add_property(std::make_shared<Property>(expected.back(), std::to_string(i)));
        }
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(set->own_property("p" + std::to_string(i))) << count;
            EXPECT_EQ(set->own_property("p" + std::to_string(i))->value(), std::to_string(i));
        }
        EXPECT_EQ(set->own_property("missing"), nullptr);
        EXPECT_EQ(names_in_order(*set), expected);

        // A property of a taken name replaces the old one and goes to the end.
        auto old_first = set->property_order().front();
        set->add_property(std::make_shared<Property>("p0", "again"));
        expected.erase(expected.begin());
        expected.push_back("p0");
        EXPECT_EQ(names_in_order(*set), expected) << count;
        EXPECT_EQ(set->own_property("p0")->value(), "again");
        EXPECT_EQ(old_first->owner(), nullptr);

        set->remove_property("p0");
        expected.pop_back();
        EXPECT_EQ(set->own_property("p0"), nullptr) << count;
        EXPECT_EQ(names_in_order(*set), expected);
        set->remove_property("p0");
        EXPECT_EQ(names_in_order(*set), expected);
    }
}

TEST(Properties, NamesAreSharedAcrossProperties) {
    Property a("speed", "1");
    Property b(std::string("spe") + "ed", "2");
    EXPECT_EQ(&a.name(), &b.name());
    EXPECT_EQ(a.name(), "speed");
}

}  // namespace
