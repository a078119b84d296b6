#include "properties/rectangle_property_holder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "properties/property_manager_selecter.h"

namespace {

using namespace kolta::fw;
using kolta::math::Dimensions2;
using kolta::math::Point2;

class Registry : public RectangleHolderRegistry {
public:
    void add(RectanglePropertyHolderBase* holder) override { ++added[holder]; }
    void remove(RectanglePropertyHolderBase* holder) override { ++removed[holder]; }
    std::map<RectanglePropertyHolderBase*, int> added, removed;
};

struct RectangleHolder : ::testing::Test {
    std::string file = std::string("rect_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".xml";
    PropertyManagerSelecter selecter;
    RectangleHolder() {
        std::ofstream(file) << "<root><stored position=\"3; 4\" dimensions=\"30; 40\"/></root>";
        PropertyManagerSelecter::set_instance(&selecter);
        selecter.register_property_manager(lang_property_manager_id, file);
    }
    ~RectangleHolder() override {
        selecter.unregister_property_manager(lang_property_manager_id);
        PropertyManagerSelecter::set_instance(nullptr);
        std::filesystem::remove(file);
    }
};

TEST_F(RectangleHolder, MissingPropertiesTakeTheDefaults) {
    RectanglePropertyHolder plain("root/plain", false);
    EXPECT_EQ(plain.position(), Point2<int>(0, 0));
    EXPECT_EQ(plain.dimensions(), Dimensions2<int>(50, 50));
    RectanglePropertyHolder given("root/given", {5, 6}, {0, 7}, lang_property_manager_id);
    EXPECT_EQ(given.position(), Point2<int>(5, 6));
    EXPECT_EQ(given.dimensions(), Dimensions2<int>(50, 7));
    RectanglePropertyHolder stored("root/stored", false);
    EXPECT_EQ(stored.position(), Point2<int>(3, 4));
    EXPECT_EQ(stored.screen_position(), Point2<int>(3, 4));
    EXPECT_TRUE(stored.is_visible());
}

TEST_F(RectangleHolder, SettingRunsTheUpdaters) {
    RectanglePropertyHolder holder("root/stored", false);
    Point2<int> seen;
    holder.point_value("position", Point2<int>(),
                       kolta::properties::make_property_value_updater<const Point2<int>&>(
                           [&](const Point2<int>& p) { seen = p; }));
    EXPECT_EQ(seen, Point2<int>(3, 4));
    holder.set_position({9, 8});
    EXPECT_EQ(seen, Point2<int>(9, 8));
    holder.set_dimensions({1, 2});
    EXPECT_EQ(holder.dimensions(), Dimensions2<int>(1, 2));
}

TEST_F(RectangleHolder, HoldersRegisterWithTheEditorWhileTheyLive) {
    Registry registry;
    set_rectangle_holder_registry(&registry);
    RectanglePropertyHolderBase* address = nullptr;
    {
        RectanglePropertyHolder holder("root/x", false);
        address = &holder;
        EXPECT_EQ(registry.added[address], 1);
    }
    EXPECT_EQ(registry.removed[address], 1);
    set_rectangle_holder_registry(nullptr);
}

}  // namespace
