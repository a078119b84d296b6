#include "kolta/fw/gui/controls/tooltip.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "kolta/fw/gui/fakes.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/gui/controls/static_text.h"
#include "properties/property.h"
#include "properties/property_manager.h"

namespace {

using kolta::fw::Tooltip;
using kolta::math::Dimensions2;
using kolta::math::Point2;

std::shared_ptr<Fw::MemoryImage> solid_image(int width, int height, uint32_t argb) {
    auto image = std::make_shared<Fw::MemoryImage>(nullptr);
    image->Create(width, height);
    uint32_t* bits = image->GetBits();
    for (int i = 0; i < width * height; ++i) bits[i] = argb;
    image->OnBitsChanged();
    return image;
}

// Gathers the screen bounds of every triangle drawn into it.
class BoundsImage : public Fw::Image {
public:
    BoundsImage() {
        mWidth = 200;
        mHeight = 100;
    }
    void BlitTriangles(Fw::Image*, const Fw::TriVertex (*drawn)[3], int32_t count, const Fw::Rect&, const Fw::Color&,
                       int32_t, float, float, bool) override {
        triangles += count;
        for (int i = 0; i < count; ++i) {
            for (const Fw::TriVertex& v : drawn[i]) {
                min_x = std::min(min_x, v.x);
                min_y = std::min(min_y, v.y);
                max_x = std::max(max_x, v.x);
                max_y = std::max(max_y, v.y);
            }
        }
    }
    int triangles = 0;
    float min_x = 1e9f, min_y = 1e9f, max_x = -1e9f, max_y = -1e9f;
};

struct TooltipFrame : ::testing::Test {
    kolta::fw::a3d::Object& piece(Tooltip& tip, const std::string& name) {
        const auto found = tip.get_frame()->find_objects(name);
        EXPECT_EQ(found.size(), 1u) << name;
        return *found.at(0);
    }
    kolta::properties::Property* padding(const std::string& name) {
        return databases.common()->properties("root/tip/padding")->property(name);
    }

    gui_test::Scratch scratch{"tooltip"};
    gui_test::PropertyDatabases databases{
        scratch, "<root><tip><border left=\"8\" top=\"6\" right=\"4\" bottom=\"2\"/></tip></root>"};
    gui_test::Skins skins{scratch, "<root/>", "<root><tips><hello>Hello there</hello></tips></root>"};
};

TEST_F(TooltipFrame, NinePiecesAreCutFromTheBorderImageAndStretched) {
    Tooltip tip("root/tip", kolta::fw::common_property_manager_id);
    EXPECT_EQ(tip.get_frame(), nullptr);
    tip.set_border_image(solid_image(30, 20, 0xFF0000FFu));
    EXPECT_EQ(tip.get_piece_rect("top"), (Tooltip::PieceRect{8, 0, 18, 6}));
    EXPECT_EQ(tip.get_piece_rect("right_bottom"), (Tooltip::PieceRect{26, 18, 4, 2}));
    // Unset paddings equal the borders.
    EXPECT_EQ(tip.padding_left(), 8);
    EXPECT_EQ(tip.get_padding_bottom(), 2);

    tip.set_dimensions({100, 50});
    tip.update_frame();
    const auto& center = piece(tip, "center").transformation;
    EXPECT_FLOAT_EQ(center.default_position.x, 52);
    EXPECT_FLOAT_EQ(center.default_position.y, -27);
    EXPECT_FLOAT_EQ(center.default_scale.x, 88.0f / 18);
    EXPECT_FLOAT_EQ(center.default_scale.y, -3.5f);
    const auto& corner = piece(tip, "right_bottom").transformation;
    EXPECT_FLOAT_EQ(corner.default_position.x, 98);
    EXPECT_FLOAT_EQ(corner.default_position.y, -49);

    // The frame's eighteen triangles cover the tooltip exactly (at pixel centres).
    BoundsImage target;
    Fw::Graphics g(&target);
    tip.draw_at(g, 0, 0);
    EXPECT_EQ(target.triangles, 18);
    EXPECT_FLOAT_EQ(target.min_x, -0.5f);
    EXPECT_FLOAT_EQ(target.min_y, -0.5f);
    EXPECT_FLOAT_EQ(target.max_x, 99.5f);
    EXPECT_FLOAT_EQ(target.max_y, 49.5f);
}

TEST_F(TooltipFrame, BordersBeyondTheImageAreClampedAndEmptyPiecesSkipped) {
    Tooltip tip("root/tip", kolta::fw::common_property_manager_id);
    tip.set_border_left(40);
    tip.set_border_image(solid_image(30, 20, 0xFFFFFFFFu));
    EXPECT_EQ(tip.get_piece_rect("left_top"), (Tooltip::PieceRect{0, 0, 30, 6}));
    EXPECT_TRUE(tip.get_frame()->find_objects("center").empty());
    EXPECT_TRUE(tip.get_frame()->find_objects("right").empty());
    tip.set_dimensions({60, 30});
    tip.update_frame();
    EXPECT_FLOAT_EQ(piece(tip, "left").transformation.default_scale.x, 1);
}

TEST_F(TooltipFrame, ContentPaddingMirroringAndTheBorderMinimum) {
    Tooltip tip("root/tip", kolta::fw::common_property_manager_id);
    for (const char* side : {"left", "top", "right", "bottom"}) padding(side)->set_value("0");
    auto content = std::make_shared<kolta::fw::Control>();
    content->set_dimensions({2, 2});
    tip.set_content(content);
    EXPECT_EQ(tip.get_dimensions(), (Dimensions2<int>{12, 8})) << "at least the borders";
    tip.set_padding_left(8);
    tip.set_padding_top(6);
    tip.set_padding_right(4);
    tip.set_padding_bottom(2);
    content->set_dimensions({50, 20});
    tip.layout();
    EXPECT_EQ(content->get_position(), (Point2<int>{8, 6}));
    EXPECT_EQ(tip.get_dimensions(), (Dimensions2<int>{62, 28}));

    tip.mirror();
    EXPECT_TRUE(tip.is_mirrored());
    EXPECT_EQ(content->get_position(), (Point2<int>{4, 6}));
    // The configured left padding stays the unmirrored frame's: on screen it is the right gap.
    padding("left")->set_value("10");
    EXPECT_EQ(tip.padding_right(), 10);
    EXPECT_EQ(tip.padding_left(), 4);
    tip.mirror();
    EXPECT_FALSE(tip.is_mirrored());
    EXPECT_EQ(tip.padding_left(), 10);
    EXPECT_EQ(tip.padding_right(), 4);
    tip.mirror_vertical();
    EXPECT_EQ(tip.padding_top(), 2);
    EXPECT_EQ(tip.padding_bottom(), 6);
}

TEST_F(TooltipFrame, TextTooltipsShowSkinEntriesAndCatchPresses) {
    kolta::fw::TextTooltip named("root/tip", L"root/tips/hello");
    EXPECT_EQ(named.get_text_control().get_text(), L"Hello there");
    kolta::fw::TextTooltip plain("root/tip", L"Just words");
    EXPECT_EQ(plain.get_text(), L"Just words");
    EXPECT_EQ(plain.get_content().get(), &plain.get_text_control());
    const Dimensions2<int> text = plain.get_text_control().get_dimensions();
    EXPECT_GT(text.width, 0);
    EXPECT_EQ(plain.get_dimensions(), (Dimensions2<int>{text.width + 12, text.height + 8}));

    kolta::fw::Input input;
    input.set_cursor_position({1, 1});
    const kolta::fw::SelectPressEvent press(input);
    EXPECT_TRUE(static_cast<bool>(plain.catch_event(press)));
    EXPECT_FALSE(static_cast<bool>(plain.process_event(press))) << "no on_click: caught, not processed";
    int clicks = 0;
    plain.set_on_click([&] { ++clicks; });
    EXPECT_TRUE(static_cast<bool>(plain.process_event(press)));
    EXPECT_EQ(clicks, 1);
    press.set_processed_by(&named);
    EXPECT_FALSE(static_cast<bool>(plain.process_event(press)));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
