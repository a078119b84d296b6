#include "fw_game/lw_engine/game/text_images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "framework/fonts/font.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/lw_engine/fakes.h"

namespace {

using kolta::fw_game::lw_engine::create_framed_text_image;

// Three text styles over the sample's "by_name" font: bare, framed by a tooltip with a
// padding of 10 and 8 pixels, and one naming a font the game lacks.
class TextImagesTest : public lw_engine_fakes::SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        const auto data = (std::filesystem::path(KOLTA_TEST_DATA_DIR) / ".." / ".." / "data").lexically_normal();
        std::filesystem::copy(data / "fonts", "data/fonts", std::filesystem::copy_options::recursive);
        registry.unregister_property_manager(kolta::fw::common_property_manager_id);
        write_file("common.xml",
                   "<root><styles><bare/><framed tooltip_base=\"root/styles/frame\"/><missing/>"
                   "<frame><padding left=\"10\" top=\"8\" right=\"10\" bottom=\"8\"/></frame></styles></root>");
        registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
        write_file("lang.xml", "<root><styles><bare font=\"by_name\" color=\"10; 20; 30\"/><framed font=\"by_name\"/>"
                               "<missing font=\"no_such_font\"/></styles></root>");
        registry.register_property_manager(kolta::fw::lang_property_manager_id, "lang.xml");
        game_resources = std::make_unique<kolta::fw_game::GameResources>("data", "data_en", "fonts", "gui", "sounds");
        game_resources->fill();
        font = game_resources->get_font("by_name");
        ASSERT_TRUE(font);
    }
    void TearDown() override {
        registry.unregister_property_manager(kolta::fw::lang_property_manager_id);
        SceneObjectsTest::TearDown();
    }

    std::unique_ptr<kolta::fw_game::GameResources> game_resources;
    std::shared_ptr<Fw::Font> font;
};

// Without a tooltip the picture is exactly the text's width and the font's height, the
// text drawn in the style's colour on transparent black.
TEST_F(TextImagesTest, TheBareTextIsAsWideAsTheTextAndAsHighAsTheFont) {
    const std::wstring text = L"Open the gate";
    auto picture = create_framed_text_image("root/styles/bare", text, *game_resources);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetWidth(), font->StringWidth(text));
    EXPECT_EQ(picture->GetHeight(), font->GetHeight());
    const uint32_t* bits = picture->GetBits();
    const size_t count = size_t(picture->GetWidth()) * size_t(picture->GetHeight());
    EXPECT_TRUE(std::any_of(bits, bits + count, [](uint32_t p) { return (p >> 24) != 0; })) << "the text is drawn";
    EXPECT_TRUE(std::any_of(bits, bits + count, [](uint32_t p) { return p == 0; })) << "around it stays clear";
}

TEST_F(TextImagesTest, AFramedTextSitsInsideTheTooltipsPaddingAndAMissingFontGivesNothing) {
    const std::wstring text = L"Open the gate";
    auto picture = create_framed_text_image("root/styles/framed", text, *game_resources);
    ASSERT_TRUE(picture);
    EXPECT_GE(picture->GetWidth(), font->StringWidth(text) + 20);
    EXPECT_GE(picture->GetHeight(), font->GetHeight() + 16);
    EXPECT_FALSE(create_framed_text_image("root/styles/missing", text, *game_resources));
}

}  // namespace
