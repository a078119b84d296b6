#include "fw_game/lw_engine/controls/image_with_text_control.h"

#include <gtest/gtest.h>

#include "framework/image_files/image_lib.h"
#include "framework/images/graphics.h"
#include "fw_game/lw_engine/fakes.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"

using namespace lw_engine_fakes;

namespace {

// The hall with a 200 x 100 panel picture and a caption laid out at "root/panel".
class ImageWithTextTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        ImageLib::Image panel(200, 100);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) panel.Row(y)[x] = 0xFF204060u;
        ASSERT_TRUE(ImageLib::SavePng("data/objects/engine_hall/panel.png", panel));
        write_file("lang.xml", "<root><scenes><engine_hall><panel><text color=\"10; 20; 30\"/></panel></engine_hall></scenes></root>");
        registry.register_property_manager(kolta::fw::lang_property_manager_id, "lang.xml");
        write_level("", "<panel image=\"panel\"><text text_key=\"root/no/such/text\" position=\"20; 10\""
                        " dimensions=\"160; 80\"/></panel>");
        open_scene();
    }
    static const std::string path;
};
const std::string ImageWithTextTest::path = "root/scenes/engine_hall/panel";

TEST_F(ImageWithTextTest, TakesThePicturesSizeAndCentresItsText) {
    ImageWithTextControl control(path, resources);
    ASSERT_TRUE(control.image());
    EXPECT_EQ(control.get_dimensions(), (kolta::math::Dimensions2<int>{200, 100}));
    auto& spot = control.text_spot();
    EXPECT_EQ(spot.get_rect_alignment_hor(), 1);
    EXPECT_EQ(spot.get_rect_alignment_ver(), 1);
    EXPECT_EQ(spot.get_rect().left, 20);
    EXPECT_EQ(spot.get_rect().top, 10);
    EXPECT_EQ(spot.get_dimensions(), (std::pair<int, int>{160, 80}));
    EXPECT_EQ(spot.get_text(), L"root/no/such/text") << "a missing text shows its key";
    EXPECT_EQ(spot.get_color().mRed, 10);
    EXPECT_EQ(spot.get_color().mBlue, 30);

    auto canvas = filled_image(200, 100, 0);
    Fw::Graphics graphics(canvas.get());
    control.on_draw(&graphics);
    const uint32_t drawn = canvas->GetBits()[50 * 200 + 5];
    EXPECT_NEAR(int((drawn >> 8) & 0xFF), 0x40, 2) << "the picture at the origin";
    EXPECT_NEAR(int(drawn & 0xFF), 0x60, 2);
}

TEST_F(ImageWithTextTest, ColourFollowsItsPropertyThePictureDoesNot) {
    ImageWithTextControl control(path, resources);
    kolta::fw::FwPropertyHolder style(path + "/text", kolta::fw::lang_property_manager_id);
    style.properties()->property("color")->set_value("200; 100; 50");
    EXPECT_EQ(control.text_spot().get_color().mRed, 200);
    EXPECT_EQ(control.text_spot().get_color().mGreen, 100);

    kolta::fw::FwPropertyHolder layout(path, "engine_hall");
    layout.properties()->property("image")->set_value("vase");
    EXPECT_EQ(control.get_dimensions(), (kolta::math::Dimensions2<int>{200, 100})) << "the picture is chosen once";
}

TEST_F(ImageWithTextTest, WithoutAPictureKeepsTheSizeOfANewControl) {
    const kolta::fw::Control plain;
    ImageWithTextControl control("root/scenes/engine_hall/nothing", resources);
    EXPECT_FALSE(control.image());
    EXPECT_EQ(control.get_dimensions(), plain.get_dimensions());
}

}  // namespace
