#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/controls/static_text.h"
#include "verdane/widgets/farm_tooltip.h"
#include "verdane/widgets/fakes.h"
#include "verdane/widgets/screen_background_control.h"

namespace {

using kolta::verdane::FarmTooltip;
using kolta::verdane::ScreenBackGroundControl;
using Size = kolta::math::Dimensions2<int>;

constexpr std::uint32_t kCorner = 0xFFFF0000u, kEdge = 0xFF00FF00u, kMiddle = 0xFF0000FFu, kLeaf = 0xFFFFFF00u;

// 9 x 9: corners of 3 x 3 in red, edges in green, the middle in blue.
std::shared_ptr<Fw::MemoryImage> nine_piece_picture() {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(9, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const bool edge_x = x < 3 || x > 5, edge_y = y < 3 || y > 5;
            image->GetBits()[y * 9 + x] = edge_x && edge_y ? kCorner : edge_x || edge_y ? kEdge : kMiddle;
        }
    image->OnBitsChanged();
    return image;
}

class Frames : public ::testing::Test {
protected:
    Frames()
        : scratch_("widgets_frames"),
          databases_(scratch_,
                     "<root><common><tooltips>"
                     "<framed frame_image='data/frames/nine'/><bare frame_image='data/frames/nine'/>"
                     "</tooltips></common>"
                     "<framed><vd_screen_tooltip_control dimensions='30; 20' tooltip='framed'/></framed>"
                     "<bare><vd_screen_tooltip_control dimensions='30; 20' tooltip='bare'/></bare>"
                     "<leaves><vd_screen_tooltip_control dimensions='30; 20' tooltip='plain' "
                     "decoration_image='data/frames/leaf' offset='2'/></leaves>"
                     "<narrow><vd_screen_tooltip_control dimensions='13; 20' tooltip='plain' "
                     "decoration_image='data/frames/leaf' offset='2'/></narrow>"
                     "<tips><hint frame_image='data/frames/nine'><padding left='5' top='4' right='3' bottom='2'/>"
                     "</hint></tips>"
                     "</root>",
                     "<root/>"),
          skins_(scratch_, "<root/>", "<root><texts tip='aaaa bbbb cccc'/></root>",
                 "<root><common><tooltips>"
                 "<framed><border left=\"3\" top=\"3\" right=\"3\" bottom=\"3\"/></framed>"
                 "<plain><border left=\"1\" top=\"1\" right=\"1\" bottom=\"1\"/><padding left=\"4\" top=\"4\"/></plain>"
                 "</tooltips></common></root>") {
        Fw::InitTriangleFillers();
        resources_.images["data/frames/nine"] = nine_piece_picture();
        resources_.images["data/frames/leaf"] = a3d_test::solid_image(8, 6, kLeaf);
        resources_.font = std::make_shared<gui_test::BoxFont>(8, 12, 10);
        resources = resources_.manager();
        target_.Create(40, 30);
    }

    std::uint32_t pixel(int x, int y) const { return const_cast<Fw::MemoryImage&>(target_).GetBits()[y * 40 + x]; }
    void draw(kolta::fw::Control& control) {
        std::fill_n(target_.GetBits(), 40 * 30, 0u);
        Fw::Graphics g(&target_);
        control.on_draw(&g);
    }

    kolta::fw::Control parent;
    std::shared_ptr<kolta::verdane::VDResourceManager> resources;

private:
    widgets_test::Resources resources_;
    gui_test::Scratch scratch_;
    gui_test::PropertyDatabases databases_;
    gui_test::Skins skins_;
    Fw::MemoryImage target_;
};

TEST_F(Frames, AFrameKeepsItsCornersAndStretchesItsEdgesAndMiddle) {
    ScreenBackGroundControl frame(parent, "root/framed", resources);
    EXPECT_EQ(frame.get_path(), "root/framed/vd_screen_tooltip_control");
    EXPECT_EQ(frame.frame_style().padding_left, 3) << "no padding: the border";
    draw(frame);
    EXPECT_EQ(pixel(0, 0), kCorner);
    EXPECT_EQ(pixel(29, 19), kCorner);
    EXPECT_EQ(pixel(27, 0), kCorner);
    EXPECT_EQ(pixel(26, 0), kEdge);
    EXPECT_EQ(pixel(15, 1), kEdge);
    EXPECT_EQ(pixel(1, 10), kEdge);
    EXPECT_EQ(pixel(28, 10), kEdge);
    EXPECT_EQ(pixel(15, 10), kMiddle);
    EXPECT_EQ(pixel(30, 10), 0u);
    EXPECT_EQ(pixel(15, 20), 0u);
}

TEST_F(Frames, AFrameWithoutBordersDrawsOnlyItsMiddleOverTheWholeControl) {
    ScreenBackGroundControl frame(parent, "root/bare", resources);
    draw(frame);
    int drawn = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (pixel(x, y)) ++drawn;
    EXPECT_EQ(drawn, 30 * 20);
    EXPECT_EQ(pixel(0, 0), kCorner) << "the whole picture stretched";
    EXPECT_EQ(pixel(15, 10), kMiddle);
}

TEST_F(Frames, DecorationsRunAlongTheSidesInsideThePaddings) {
    ScreenBackGroundControl leaves(parent, "root/leaves", resources);
    EXPECT_EQ(leaves.frame_style().padding_right, 1) << "unset padding: the border";
    draw(leaves);
    // From the left padding 4, steps of 8 + 2, while they fit before the right padding 1.
    for (int x : {4, 14}) EXPECT_NE(pixel(x + 1, 1), 0u) << x;
    EXPECT_EQ(pixel(24 + 1, 1), 0u);
    bool bottom = false, left = false;
    for (int y = 14; y < 20; ++y) bottom = bottom || pixel(8, y) != 0;
    for (int x = 0; x < 8; ++x) left = left || pixel(x, 9) != 0;
    EXPECT_TRUE(bottom) << "the bottom row";
    EXPECT_TRUE(left) << "the left column, stepped by the leaf's width";

    ScreenBackGroundControl narrow(parent, "root/narrow", resources);
    draw(narrow);
    EXPECT_EQ(pixel(5, 0), 0u) << "no room for one leaf and its gap";
    EXPECT_EQ(pixel(5, 1), 0u);
}

TEST_F(Frames, ATooltipFadesInOnEachShowing) {
    auto tip = FarmTooltip::make("root/tips", "hint", "root/texts/@tip", resources);
    EXPECT_FALSE(tip->is_visible());
    tip->on_update(0.01f);
    EXPECT_TRUE(tip->is_visible());
    EXPECT_TRUE(tip->has_running_visibility_effect()) << "fading in";
    tip->on_hide();
    EXPECT_FALSE(tip->is_visible()) << "at once";
    EXPECT_FALSE(tip->has_running_visibility_effect());
    tip->on_update(0.01f);
    EXPECT_TRUE(tip->is_visible());
    EXPECT_TRUE(tip->has_running_visibility_effect());
}

TEST_F(Frames, ATooltipWrapsItsTextAndSizesItselfAroundItWithItsMargins) {
    auto tip = FarmTooltip::make("root/tips", "hint", "root/texts/@tip", resources);
    EXPECT_EQ(tip->get_text(), L"aaaa bbbb cccc");
    tip->set_max_width(80);
    tip->set_margins(1, 2, 3, 4);
    const Size text = tip->get_text_control().get_dimensions();
    EXPECT_LE(text.width, 80);
    EXPECT_GE(text.height, 2 * 12) << "more than one line";
    EXPECT_EQ(tip->get_text_control().get_position(),
              (kolta::math::Point2<int>{tip->padding_left() + 1, tip->padding_top() + 2}));
    EXPECT_EQ(tip->get_dimensions(), (Size{text.width + tip->padding_left() + tip->padding_right() + 4,
                                          text.height + tip->padding_top() + tip->padding_bottom() + 6}));
}

}  // namespace
