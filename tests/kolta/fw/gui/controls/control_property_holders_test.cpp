#include "kolta/fw/gui/controls/control_property_holders.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/spots/basic_spot.h"
#include "kolta/fw/gui/fakes.h"

namespace {

using kolta::fw::SkinTextPropertyValueSelecter;

struct SkinTextSelecter : ::testing::Test {
    gui_test::Scratch scratch{"selecter"};
    gui_test::Skins skins{scratch, "<root/>", "<root><hint>One line</hint></root>"};
    std::wstring received;
    std::shared_ptr<SkinTextPropertyValueSelecter> selecter =
        SkinTextPropertyValueSelecter::create([this](const std::wstring& text) { received = text; });
};

TEST_F(SkinTextSelecter, ShowsTheTextOfThePath) {
    EXPECT_EQ(selecter->text_of("root/hint"), "One line");
    EXPECT_EQ(selecter->text_of("root/none"), "root/none");
}

TEST_F(SkinTextSelecter, AnEnteredTwoLineTextIsStoredWithBackslashN) {
    selecter->apply_text("root/hint", "First\r\nSecond", false);
    EXPECT_EQ(received, L"First\\nSecond");
    EXPECT_EQ(skins.main().get_text("root/hint"), L"First\\nSecond");
    EXPECT_NE(scratch.read("en.xml").find("First\\nSecond"), std::string::npos);
}

TEST_F(SkinTextSelecter, WithTheFlagTheSkinIsUntouchedButTheCallbackHears) {
    const std::string before = scratch.read("en.xml");
    selecter->apply_text("root/hint", "Other", true);
    EXPECT_EQ(received, L"Other");
    EXPECT_EQ(skins.main().get_text("root/hint"), L"One line");
    EXPECT_EQ(scratch.read("en.xml"), before);
}

TEST(PropertySpotHolder, BindsTheSpotsRectangleAndCreatesMissingKeysFromItAsItIs) {
    gui_test::Scratch scratch("spot_holder");
    gui_test::PropertyDatabases databases(scratch, "<root/>", "<root><a position=\"5; 6\"/></root>");
    kolta::fw::BasicSpot spot;
    spot.set_rect(1, 2, 31, 42);
    kolta::fw::PropertySpotHolder holder(spot, nullptr, "root/a", false, kolta::fw::lang_property_manager_id);
    kolta::fw::BasicSpot empty;
    kolta::fw::PropertySpotHolder empty_holder(empty, nullptr, "root/c", false, kolta::fw::lang_property_manager_id);
    EXPECT_EQ(empty_holder.dimensions(), kolta::math::Dimensions2<int>(0, 0));
    kolta::fw::BasicSpot editor;
    kolta::fw::PropertySpotHolder editor_holder(editor, nullptr, "root/e", kolta::fw::lang_property_manager_id);
    EXPECT_EQ(editor_holder.dimensions(), kolta::math::Dimensions2<int>(50, 50));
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
