#include "verdane/samples/test_screen/skin_panel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/fakes.h"

namespace {

using kolta::math::Dimensions2;
using kolta::math::Point2;

TEST(SkinPanel, BuildsItsControlsFromTheSkinsAndTheLayoutFile) {
    gui_test::Scratch scratch("panel");
    const std::string picture = "data/gui/skin_panel_test_picture.png";
    gui_test::write_png(picture, 6, 4, 0xFF3060F0u);
    gui_test::PropertyDatabases databases(
        scratch, "<root/>",
        "<root><test_panel position=\"0; 0\" dimensions=\"320; 240\"><picture position=\"24; 80\"/>"
        "<badge position=\"200; 88\"/></test_panel></root>");
    gui_test::Skins skins(scratch,
                          "<root><test_panel><picture path=\"gui/skin_panel_test_picture.png\"/>"
                          "<title color=\"1; 2; 3\"/></test_panel></root>",
                          "<root><test_panel><title>Hello</title></test_panel></root>",
                          "<root><test_panel><badge id=\"NO_SUCH_ID\" period=\"4\"/></test_panel></root>");
    gui_test::CountedImages images;
    {
        kolta::verdane::SkinPanel panel;
        EXPECT_EQ(panel.root().get_dimensions(), Dimensions2<int>(320, 240));
        EXPECT_EQ(panel.picture().get_position(), Point2<int>(24, 80));
        EXPECT_EQ(panel.picture().get_dimensions(), Dimensions2<int>(6, 4));
        EXPECT_EQ(panel.badge().get_position(), Point2<int>(200, 88));
        EXPECT_EQ(images.loads["data/gui/skin_panel_test_picture.png"], 1);

        Fw::MemoryImage target;
        target.Create(320, 240);
        Fw::Graphics g(&target);
        panel.root().draw_at(g, 0, 0);
        EXPECT_NEAR(target.get_pixel(25, 81).mBlue, 0xF0, 1);
        EXPECT_EQ(target.get_pixel(23, 81).mAlpha, 0);
    }
    std::filesystem::remove(picture);
}

}  // namespace
