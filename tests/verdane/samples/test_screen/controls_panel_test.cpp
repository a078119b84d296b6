#include "verdane/samples/test_screen/controls_panel.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/gui/fakes.h"

namespace {

int differing_pixels(Fw::MemoryImage& a, Fw::MemoryImage& b, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) count += a.get_pixel(x, y).ToARGB() != b.get_pixel(x, y).ToARGB();
    return count;
}

// The texts come from the skins once they exist; hovering the markup shows the tooltip.
TEST(ControlsPanel, RevealsItsTextAndShowsATooltipOverTheMarkup) {
    gui_test::Scratch scratch("controls_panel");
    gui_test::PropertyDatabases databases(
        scratch, "<root/>",
        "<root><controls_panel><reveal position=\"10; 104\" dimensions=\"300; 50\" chars_per_time=\"2\" "
        "time_appear=\"0.1\"/><markup position=\"10; 164\" dimensions=\"300; 66\" max_width=\"290\"/>"
        "</controls_panel></root>");
    gui_test::Skins skins(scratch, "<root/>",
                          "<root><controls_panel><reveal>Two at a time</reveal><markup>#color=(FFFF0000)Red "
                          "words</markup><tip>Helpful</tip></controls_panel></root>");
    kolta::verdane::ControlsPanel panel;
    panel.Resize(0, 0, 320, 240);
    const auto draw = [&](Fw::MemoryImage& target) {
        target.Create(320, 240);
        Fw::Graphics g(&target);
        panel.Draw(&g);
    };
    panel.Update();
    Fw::MemoryImage plain;
    draw(plain);
    panel.MouseMove(20, 170);
    Fw::MemoryImage hovered;
    draw(hovered);
    // The tooltip sits above the pointer, over the panel's upper part.
    EXPECT_GT(differing_pixels(plain, hovered, 0, 0, 320, 165), 0);
    // A ring and an arc round the pointer.
    EXPECT_GT(differing_pixels(plain, hovered, 10, 160, 31, 181), 0);
    panel.MouseLeave();
    Fw::MemoryImage left;
    draw(left);
    EXPECT_EQ(differing_pixels(plain, left, 0, 0, 320, 240), 0);
}

}  // namespace
