#include "verdane/samples/test_screen/farm_panels_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/image_files/image_lib.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/a3d/texture_cache.h"
#include "kolta/fw/gui/fakes.h"
#include "verdane/game/progress/character_skills.h"
#include "verdane/hud/skill_up_control.h"
#include "verdane/samples/fakes.h"
#include "verdane/samples/test_screen/farm_shop_page.h"
#include "verdane/widgets/shop_control.h"
#include "verdane/samples/pictures/sample_panels.h"
#include "verdane/widgets/fakes.h"
#include "verdane/widgets/farm_shop_extras.h"
#include "verdane/widgets/global_money_holder.h"
#include "verdane/widgets/high_scores_control.h"
#include "verdane/widgets/how_to_play_control.h"
#include "verdane/widgets/night_control.h"
#include "verdane/widgets/sell_products_control.h"

namespace {

using kolta::verdane::FarmHelpCell;
using kolta::verdane::FarmHighScoresCell;
using kolta::verdane::FarmMoneyAndSignCell;
using kolta::verdane::FarmNightCell;
using kolta::verdane::FarmPanelCell;
using kolta::verdane::FarmPanelsSample;
using kolta::verdane::FarmSellCell;
using kolta::verdane::FarmSkillUpCell;
using kolta::verdane::TestScreen;

std::string game_file(const std::string& name) {
    std::ifstream file(std::string(KOLTA_TEST_DATA_DIR) + "/../../data/xml/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The game's layout and texts, the help's own layout, and the panels' pictures and
// animations as samplegen writes them.
class FarmPanelsPage : public ::testing::Test {
protected:
    FarmPanelsPage()
        : scratch_("farm_panels_page"),
          databases_(scratch_, game_file("properties.xml"), game_file("en/properties_en.xml")),
          skins_(scratch_, "<root/>", game_file("en/en.xml"), game_file("common_skin.xml")) {
        Fw::InitTriangleFillers();
        databases_.selecter().register_property_manager(
            FarmHelpCell::kHelpManager, scratch_.write("how_to_play.xml", game_file("how_to_play_en.xml")));
        const std::string folder = scratch_ / "data";
        std::string error;
        EXPECT_TRUE(kolta::verdane::write_sample_panels(folder, error)) << error;
        samples_fakes::PngTextures textures;
        for (const std::string& path : kolta::verdane::panel_sample_paths()) {
            if (path.ends_with(".a3d")) {
                resources_.animations[path] = kolta::fw::a3d::load_animation_shared(folder + "/" + path, 0, textures);
            } else if (auto png = ImageLib::LoadPng(folder + "/" + path)) {
                auto image = std::make_shared<Fw::MemoryImage>();
                image->SetBits(png->bits.data(), png->width, png->height, true);
                resources_.images[path.substr(0, path.size() - 4)] = image;
            }
        }
        resources_.font = std::make_shared<gui_test::BoxFont>(8, 12, 10);
        resources = resources_.manager();
        sample = std::make_shared<FarmPanelsSample>();
    }
    ~FarmPanelsPage() override {
        sample.reset();
        databases_.selecter().unregister_property_manager(FarmHelpCell::kHelpManager);
        kolta::fw::a3d::TextureCache::instance().clear();
    }

    // Runs the cell for a while and draws it into a picture of the cell's size.
    void run_and_draw(FarmPanelCell& cell, int frames) {
        cell.Resize(0, 0, TestScreen::kCellWidth, TestScreen::kCellHeight);
        for (int i = 0; i < frames; ++i) cell.Update();
        shown.Create(TestScreen::kCellWidth, TestScreen::kCellHeight);
        shown.ClearBits();
        Fw::Graphics g(&shown);
        cell.Draw(&g);
    }

    Fw::MemoryImage shown;

    std::shared_ptr<kolta::verdane::VDResourceManager> resources;
    std::shared_ptr<FarmPanelsSample> sample;

private:
    widgets_test::Resources resources_;
    gui_test::Scratch scratch_;
    gui_test::PropertyDatabases databases_;
    gui_test::Skins skins_;
};

TEST_F(FarmPanelsPage, BeginsAPageOfItsOwnWithSixCells) {
    TestScreen screen;
    class Plain final : public kolta::verdane::TestPanel {
    protected:
        void DrawContent(Fw::Graphics*) override {}
    };
    screen.AddPanel(std::make_unique<Plain>());
    ASSERT_TRUE(kolta::verdane::AddFarmPanelsPage(screen, resources));
    EXPECT_EQ(screen.PageCount(), 2);
    EXPECT_EQ(screen.PanelCount(), 7);
}

TEST_F(FarmPanelsPage, TheNightFallsOverTheFieldOverTheLastSecondsOfTheDay) {
    FarmNightCell cell(sample, resources);
    ASSERT_TRUE(cell.night().night_image()) << "location_1's night picture";
    std::vector<std::string> sounds;
    cell.night().set_sound_player([&sounds](const std::string& name) { sounds.push_back(name); });
    run_and_draw(cell, 100);
    EXPECT_FLOAT_EQ(cell.night().time_left(), FarmNightCell::kDaySeconds - 1.0f);
    EXPECT_EQ(cell.night().alpha(), -1) << "still day";
    EXPECT_TRUE(sounds.empty());
    run_and_draw(cell, 700);
    EXPECT_GT(cell.night().alpha(), 0);
    EXPECT_EQ(sounds.size(), 1u) << "the night sound once";
    EXPECT_EQ(shown.get_pixel(FarmPanelCell::kViewX + 140, FarmPanelCell::kViewY + 105).mAlpha, 255)
        << "the stage shows in the cell";
}

TEST_F(FarmPanelsPage, TheHelpTurnsItsPagesOnAClickAndComesRoundToTheFirst) {
    FarmHelpCell cell(sample, resources);
    ASSERT_TRUE(cell.help());
    const int pages = cell.help()->pages_count();
    EXPECT_EQ(pages, 3) << "the field, the farm shop and the bouquet shop";
    run_and_draw(cell, 1);
    EXPECT_EQ(cell.help()->shown_page(), 0);
    for (int page = 1; page <= pages; ++page) {
        cell.MouseDown(10, 10, 1, 1);
        run_and_draw(cell, 1);
        EXPECT_EQ(cell.help()->shown_page(), page % pages) << (page == pages ? "back to the first" : "the next page");
    }
}

TEST_F(FarmPanelsPage, TheTableShowsItsRecordsAndTheSellPanelTheStorage) {
    FarmHighScoresCell table(sample, resources);
    EXPECT_EQ(table.table().records().lines().size(), 5u);
    run_and_draw(table, 520);
    EXPECT_EQ(table.table().records().moving_a(), 1) << "the second and fourth lines change places";

    FarmSellCell sell(sample, resources);
    run_and_draw(sell, 2);
    int groups = 0;
    for (const auto& slot : sell.panel().slots())
        if (!slot->products().empty()) ++groups;
    EXPECT_EQ(groups, 3) << "carrots, tomatoes and a pumpkin";
}

TEST_F(FarmPanelsPage, AClickRaisesTheSkillAndShowsItsNotice) {
    FarmSkillUpCell cell(sample, resources);
    const float before = cell.skills().value(FarmSkillUpCell::kSkill);
    EXPECT_FALSE(cell.notices().shown());
    cell.MouseDown(100, 100, 1, 1);
    EXPECT_FLOAT_EQ(cell.skills().value(FarmSkillUpCell::kSkill), before + FarmSkillUpCell::kAmount);
    ASSERT_TRUE(cell.notices().shown());
    EXPECT_EQ(cell.notices().shown()->get_parent(), &cell.stage());
    run_and_draw(cell, 50);
    EXPECT_GT(cell.notices().shown()->visibility(), 0.0f);
    run_and_draw(cell, 500);
    EXPECT_FALSE(cell.notices().shown()) << "faded out after its time";
}

TEST_F(FarmPanelsPage, TheMoneyOfEveryLocationAndTheBlinkingSign) {
    FarmMoneyAndSignCell cell(sample, resources);
    const std::wstring& text = cell.money().text();
    EXPECT_EQ(text.rfind(L"1,500 gold 40 shells 275 acorns ", 0), 0u)
        << "every location's money with its own word, location_1 first";
    ASSERT_TRUE(cell.sign().picture());
    EXPECT_EQ(cell.sign().get_position(), (kolta::math::Point2<int>{600, 446})) << "over the barn";
    run_and_draw(cell, 310);
    EXPECT_GT(cell.sign().blinks_left(), 0) << "blinking from 3 s";
    run_and_draw(cell, 100);
    EXPECT_EQ(cell.sign().blinks_left(), 0);
    EXPECT_TRUE(cell.sign().is_visible()) << "ends shown";
}

}  // namespace

namespace {

TEST_F(FarmPanelsPage, TheShopPageShowsTheShopOfTheSampleFarm) {
    TestScreen screen;
    class Plain final : public kolta::verdane::TestPanel {
    protected:
        void DrawContent(Fw::Graphics*) override {}
    };
    screen.AddPanel(std::make_unique<Plain>());
    ASSERT_TRUE(kolta::verdane::AddFarmShopPage(screen, resources));
    EXPECT_EQ(screen.PageCount(), 2);
    EXPECT_EQ(screen.PanelCount(), 2);

    kolta::verdane::FarmShopCell cell(sample, resources);
    run_and_draw(cell, 10);
    EXPECT_EQ(cell.shop().get_dimensions(), (kolta::math::Dimensions2<int>{1024, 768}));
    EXPECT_EQ(kolta::verdane::FarmShopCell::stage_point(FarmPanelCell::kViewX, FarmPanelCell::kViewY),
              (kolta::math::Point2<int>{0, 0}));
    // A click on nothing opens nothing.
    cell.click({1, 1});
    EXPECT_EQ(cell.shop().bubble(), nullptr);
}

}  // namespace
