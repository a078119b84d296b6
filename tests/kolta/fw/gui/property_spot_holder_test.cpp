#include "kolta/fw/gui/property_spot_holder.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/basic_spot.h"
#include "kolta/fw/gui/fakes.h"

namespace {

TEST(PropertySpotHolder, BindsTheSpotsRectangleAndCreatesMissingKeysFromIt) {
    gui_test::Scratch scratch("spot_holder");
    gui_test::PropertyDatabases databases(scratch, "<root/>", "<root><a position=\"5; 6\"/></root>");
    kolta::fw::BasicSpot spot;
    spot.set_rect(1, 2, 31, 42);
    kolta::fw::PropertySpotHolder holder(spot, nullptr, "root/a", false, kolta::fw::lang_property_manager_id);
    EXPECT_EQ(spot.get_rect().left, 5);
    EXPECT_EQ(spot.get_rect().top, 6);
    EXPECT_EQ(spot.get_dimensions(), std::make_pair(30, 40));
    EXPECT_EQ(holder.dimensions_value("dimensions", {0, 0}), kolta::math::Dimensions2<int>(30, 40));
    holder.set_dimensions({7, 8});
    EXPECT_EQ(spot.get_dimensions(), std::make_pair(7, 8));
    holder.set_position({9, 10});
    EXPECT_EQ(holder.position(), kolta::math::Point2<int>(9, 10));

    kolta::fw::BasicSpot only_moved;
    kolta::fw::PropertySpotHolder position_only(only_moved, nullptr, "root/b", true, kolta::fw::lang_property_manager_id);
    position_only.set_dimensions({3, 4});
    EXPECT_EQ(only_moved.get_dimensions(), std::make_pair(3, 4));
    EXPECT_EQ(databases.lang()->properties("root/b")->property("dimensions"), nullptr);
}

}  // namespace
