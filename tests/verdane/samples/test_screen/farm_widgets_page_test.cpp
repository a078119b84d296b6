#include "verdane/samples/test_screen/farm_widgets_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/image_files/image_lib.h"
#include "framework/images/memory_image.h"
#include "framework/fonts/image_font.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/controls/input.h"
#include "verdane/samples/pictures/sample_farm_widgets.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "verdane/widgets/a3d_button_spot.h"
#include "verdane/widgets/capacity_count_control.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/farm_tooltip.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/fakes.h"
#include "verdane/widgets/progress_spot.h"
#include "verdane/widgets/small_widgets.h"
#include "verdane/widgets/universal_spot_button.h"

namespace {

using kolta::verdane::ChangeCapacityCountControl;
using kolta::verdane::FarmButtonsCell;
using kolta::verdane::FarmFramesCell;
using kolta::verdane::FarmSpotsCell;
using kolta::verdane::FarmWidgetsCell;
using kolta::verdane::TestScreen;

std::string game_file(const std::string& name) {
    std::ifstream file(std::string(KOLTA_TEST_DATA_DIR) + "/../../data/xml/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::shared_ptr<Fw::MemoryImage> memory_image(const std::string& path) {
    auto picture = kolta::verdane::make_farm_widget_image(path);
    if (!picture) return nullptr;
    auto image = std::make_shared<Fw::MemoryImage>();
    image->SetBits(picture->bits.data(), picture->width, picture->height, true);
    return image;
}

// The page's layout from the game's data files, its pictures and animation as samplegen
// makes them, and a font of fixed metrics.
class FarmWidgetsPage : public ::testing::Test {
protected:
    FarmWidgetsPage()
        : scratch_("farm_widgets_page"),
          databases_(scratch_, game_file("properties.xml"), game_file("en/properties_en.xml")),
          skins_(scratch_, "<root/>", game_file("en/en.xml"), game_file("common_skin.xml")) {
        Fw::InitTriangleFillers();
        for (const std::string& path : kolta::verdane::farm_widget_image_paths())
            resources_.images[path.substr(0, path.size() - 4)] = memory_image(path);
        std::shared_ptr<kolta::fw::a3d::Animation> button = kolta::verdane::make_farm_button_animation();
        for (const auto& object : button->objects)
            object->material.diffuse_map.image = memory_image("data/farm_widgets/" + object->material.diffuse_map.name);
        resources_.animations[kolta::verdane::kFarmButtonAnimationPath] = button;
        resources_.font = std::make_shared<gui_test::BoxFont>(8, 12, 10);
        resources = resources_.manager();
    }

    std::shared_ptr<kolta::verdane::VDResourceManager> resources;

private:
    widgets_test::Resources resources_;
    gui_test::Scratch scratch_;
    gui_test::PropertyDatabases databases_;
    gui_test::Skins skins_;
};

TEST_F(FarmWidgetsPage, BeginsAPageOfItsOwn) {
    TestScreen screen;
    class Plain final : public kolta::verdane::TestPanel {
    protected:
        void DrawContent(Fw::Graphics*) override {}
    };
    screen.AddPanel(std::make_unique<Plain>());
    ASSERT_TRUE(kolta::verdane::AddFarmWidgetsPage(screen, resources));
    EXPECT_EQ(screen.PageCount(), 2);
    EXPECT_EQ(screen.PanelCount(), 5);
}

TEST_F(FarmWidgetsPage, TheAnimatedButtonShowsItsLabelThroughItsTextureAndTheCheckButtonToggles) {
    FarmButtonsCell cell(resources);
    auto& button = cell.a3d_button();
    ASSERT_EQ(button.spot_count(), 1u);
    auto spot = std::dynamic_pointer_cast<kolta::verdane::VDA3DButtonSpot>(button.spot(0));
    ASSERT_TRUE(spot);
    ASSERT_TRUE(spot->render(kolta::fw::BasicButton::normal));
    const auto& label = spot->text_image(kolta::fw::BasicButton::normal);
    ASSERT_TRUE(label) << "the skin text written into label.png";
    EXPECT_EQ(label->GetWidth(), 112);
    const std::uint32_t* bits = label->GetBits();
    EXPECT_TRUE(std::any_of(bits, bits + 112 * 28, [](std::uint32_t p) { return p != 0; })) << "Harvest";
    EXPECT_EQ(button.get_dimensions(), (kolta::math::Dimensions2<int>{kolta::verdane::kFarmButtonWidth,
                                                                       kolta::verdane::kFarmButtonHeight}));

    auto& check = cell.check_button();
    ASSERT_TRUE(check.is_check_button());
    EXPECT_EQ(check.get_dimensions(), (kolta::math::Dimensions2<int>{24, 24}));
    check.on_selected();
    EXPECT_TRUE(check.is_checked());
    check.on_selected();
    EXPECT_FALSE(check.is_checked());
}

TEST_F(FarmWidgetsPage, TheBarFillsThePriceBlinksAndTheStarsFillTheirFrame) {
    FarmSpotsCell cell(resources);
    EXPECT_EQ(cell.progress().get_dimensions(), std::make_pair(160, 14));
    EXPECT_EQ(cell.progress().get_rect().left, 20);
    EXPECT_EQ(cell.stars().get_dimensions(), (kolta::math::Dimensions2<int>{120, 120}));
    EXPECT_TRUE(cell.stars().star_image());

    int hidden = 0;
    for (int frame = 0; frame < 310; ++frame) {
        cell.Update();
        cell.blink().on_update(FarmWidgetsCell::kFrameSeconds);
        if (!cell.blink().is_shown()) ++hidden;
    }
    EXPECT_NEAR(cell.progress().progress(), 3.1f / FarmSpotsCell::kFillSeconds, 0.01f);
    EXPECT_NEAR(cell.progress().next_progress(), cell.progress().progress() + 0.2f, 0.01f);
    EXPECT_GT(hidden, 0) << "the blink started at 3 s";
}

TEST_F(FarmWidgetsPage, TheFramedPanelHasItsStyleLeavesAndTooltipAndTheCountPanelCounts) {
    FarmFramesCell cell(resources);
    const auto& style = cell.frame().frame_style();
    EXPECT_EQ(style.border_left, 12);
    EXPECT_EQ(style.padding_left, 14);
    EXPECT_TRUE(style.frame_image);
    EXPECT_TRUE(cell.frame().decoration_image());
    EXPECT_EQ(cell.frame().get_dimensions(), (kolta::math::Dimensions2<int>{300, 100}));
    EXPECT_EQ(cell.frame().get_tooltip(), cell.tooltip());
    EXPECT_NE(cell.tooltip()->get_text().find(L"framed panel"), std::wstring::npos);

    auto& count = cell.count();
    EXPECT_EQ(count.get_mode(), ChangeCapacityCountControl::button_and_text);
    EXPECT_EQ(count.text().text_spot().spot()->get_text(), L"3 / 10");
    count.button().on_click();
    EXPECT_EQ(cell.stored(), 4);
    EXPECT_EQ(count.text().text_spot().spot()->get_text(), L"4 / 10");
    for (int i = 0; i < 6; ++i) count.button().on_click();
    EXPECT_EQ(count.text().text_spot().spot()->get_text(), L"10 / 10");
    count.button_not_enjoy_money().on_click();
    EXPECT_EQ(cell.stored(), 0);
}

}  // namespace

namespace {

TEST(SampleFarmWidgets, EveryPathHasItsPictureAndTheButtonNamesItsLabelTexture) {
    for (const std::string& path : kolta::verdane::farm_widget_image_paths()) {
        const auto picture = kolta::verdane::make_farm_widget_image(path);
        ASSERT_TRUE(picture) << path;
        EXPECT_GT(picture->width * picture->height, 0) << path;
    }
    EXPECT_FALSE(kolta::verdane::make_farm_widget_image("data/farm_widgets/none.png"));
    const auto button = kolta::verdane::make_farm_button_animation();
    ASSERT_EQ(button->objects.size(), 2u);
    EXPECT_EQ(button->objects[1]->material.diffuse_map.name, kolta::verdane::kFarmButtonLabelTexture);
}

}  // namespace

namespace {

// Reads the font's picture from its file.
class PngHost : public Fw::FontDataHost {
public:
    std::shared_ptr<Fw::Image> GetSharedImage(const std::string& path) override {
        auto decoded = ImageLib::LoadPng(path);
        if (!decoded) return nullptr;
        auto image = std::make_shared<Fw::MemoryImage>();
        image->SetBits(decoded->bits.data(), decoded->width, decoded->height, true);
        return image;
    }
    void ShowError(const std::string& text) override { errors.push_back(text); }
    std::vector<std::string> errors;
};

TEST(SampleFarmWidgets, TheTestFontHasFixedMetrics) {
    gui_test::Scratch scratch("sample_farm_widgets");
    std::string error;
    ASSERT_TRUE(kolta::verdane::write_sample_farm_widgets(scratch.path(), error)) << error;
    PngHost host;
    const auto font = std::make_shared<Fw::ImageFont>(&host, scratch / kolta::verdane::kFixedFontPath);
    ASSERT_TRUE(font->data()->initialised) << (host.errors.empty() ? "" : host.errors[0]);
    EXPECT_EQ(font->GetHeight(), kolta::verdane::kFixedFontHeight);
    EXPECT_EQ(font->GetAscent(), kolta::verdane::kFixedFontAscent);
    EXPECT_EQ(font->StringWidth(L"Hello, 'world' \\ 42!"), 20 * kolta::verdane::kFixedFontAdvance);
    EXPECT_EQ(font->StringWidth(L" "), kolta::verdane::kFixedFontAdvance);
}

}  // namespace
