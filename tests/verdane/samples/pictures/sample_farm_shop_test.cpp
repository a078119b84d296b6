#include "verdane/samples/pictures/sample_farm_shop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/image_files/image_lib.h"
#include "framework/images/image.h"
#include "kolta/fw/a3d/animation_loader.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/a3d/texture_cache.h"
#include "kolta/fw/gui/fakes.h"
#include "resources/fw_media.h"
#include "resources/group_resource_manager.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/ridge.h"
#include "verdane/samples/fakes.h"
#include "verdane/shop/fakes.h"
#include "verdane/shop/ridges_shop_item.h"
#include "verdane/shop/shop_services.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/widgets/shop_button_ctrl.h"
#include "verdane/widgets/string_button.h"
#include "verdane/widgets/text_button_spot.h"

namespace {

namespace fs = std::filesystem;
using namespace kolta::verdane;

// The farm fills the screen; the round buttons are discs (clear corners, opaque middle) and
// the red set differs from the plain one; every icon of the sample shop's items has its
// size.
TEST(SampleFarmShop, ThePicturesHaveTheirSizesAndShapes) {
    auto farm = make_farm_shop_image(kShopFarmPicturePath);
    ASSERT_TRUE(farm);
    EXPECT_EQ(farm->width, kShopFarmWidth);
    EXPECT_EQ(farm->height, kShopFarmHeight);
    EXPECT_EQ(farm->Row(kShopFarmHeight - 1)[0] >> 24, 0xFFu) << "opaque";
    const char* const faces[] = {"normal", "active", "selected", "red_normal", "red_active", "red_selected"};
    for (const char* face : faces) {
        const std::string path = std::string("data/buttons/round_medival_button_") + face + ".png";
        auto button = make_farm_shop_image(path);
        ASSERT_TRUE(button) << path;
        EXPECT_EQ(button->width, kRoundButtonSize) << path;
        EXPECT_EQ(button->Row(0)[0], 0u) << path;
        EXPECT_EQ(button->Row(kRoundButtonSize / 2)[kRoundButtonSize / 2] >> 24, 0xFFu) << path;
    }
    const int m = kRoundButtonSize / 2;
    EXPECT_NE(make_farm_shop_image("data/buttons/round_medival_button_normal.png")->Row(m)[m],
              make_farm_shop_image("data/buttons/round_medival_button_red_normal.png")->Row(m)[m]);
    for (const char* name : {"ridge", "water_storage_2", "water_storage_3", "product_storage_2", "well_2", "fountain_1"}) {
        const std::string path = std::string("data/shop_items/small_icons/location_1/") + name + ".png";
        auto icon = make_farm_shop_image(path);
        ASSERT_TRUE(icon) << path;
        EXPECT_EQ(icon->width, kSmallIconSize) << path;
    }
    EXPECT_FALSE(make_farm_shop_image("data/game/other.png"));
    // The ridge plates share their size and differ in their icon; the button's faces differ
    // in their light.
    for (const char* path : {kRidgeBuyPlatePath, kRidgeCantBuyPlatePath, kRidgeSellPlatePath}) {
        auto plate = make_farm_shop_image(path);
        ASSERT_TRUE(plate) << path;
        EXPECT_EQ(plate->width, kRidgePlateWidth) << path;
        EXPECT_EQ(plate->height, kRidgePlateHeight) << path;
        EXPECT_EQ(plate->Row(0)[0], 0u) << path << ": clear beside the notch";
        EXPECT_EQ(plate->Row(0)[kRidgePlateWidth / 2] >> 24, 0xFFu) << path << ": the notch";
        EXPECT_EQ(plate->Row(kRidgePlateHeight / 2)[kRidgePlateWidth - 20] >> 24, 0xFFu) << path;
    }
    const int icon_x = 8 + 12, icon_y = kRidgePlateHeight / 2 + 6;
    EXPECT_NE(make_farm_shop_image(kRidgeBuyPlatePath)->Row(icon_y)[icon_x],
              make_farm_shop_image(kRidgeCantBuyPlatePath)->Row(icon_y)[icon_x]);
    EXPECT_NE(make_farm_shop_image(kRidgeBuyPlatePath)->Row(icon_y)[icon_x],
              make_farm_shop_image(kRidgeSellPlatePath)->Row(icon_y)[icon_x]);
    for (const char* path : kRidgeButtonPaths) {
        auto face = make_farm_shop_image(path);
        ASSERT_TRUE(face) << path;
        EXPECT_EQ(face->width, kRidgeButtonWidth) << path;
        EXPECT_EQ(face->height, kRidgeButtonHeight) << path;
    }
    const int middle = kRidgeButtonHeight / 2;
    EXPECT_NE(make_farm_shop_image(kRidgeButtonPaths[0])->Row(middle)[middle],
              make_farm_shop_image(kRidgeButtonPaths[1])->Row(middle)[middle]);
}

class SampleFarmShopWritten : public a3d_test::DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        folder = (fs::current_path() / "sample_farm_shop").string();
        fs::remove_all(folder);
        kolta::fw::a3d::TextureCache::instance().clear();
    }
    void TearDown() override {
        kolta::fw::a3d::TextureCache::instance().clear();
        fs::remove_all(folder);
        DeviceFixture::TearDown();
    }
    std::string folder;
};

// Every picture is written as painted, and the "new" mark finds its star beside it and
// pulses once a second.
TEST_F(SampleFarmShopWritten, SamplegenWritesThePicturesAndTheNewMark) {
    std::string error;
    ASSERT_TRUE(write_sample_farm_shop(folder, error)) << error;
    for (const std::string& path : farm_shop_image_paths()) {
        auto image = ImageLib::LoadPng(folder + "/" + path);
        ASSERT_TRUE(image) << path;
        EXPECT_EQ(image->bits, make_farm_shop_image(path)->bits) << path;
    }
    samples_fakes::PngTextures textures;
    auto animation = kolta::fw::a3d::load_animation_shared(folder + "/" + kNewMarkAnimationPath, 0, textures);
    ASSERT_TRUE(animation);
    ASSERT_EQ(animation->objects.size(), 1u);
    EXPECT_TRUE(animation->objects[0]->material.diffuse_map.image) << kNewMarkTexture << " beside it";
    EXPECT_FLOAT_EQ(animation->play_time(), kNewMarkPeriod);
}

std::string game_file(const std::string& name) {
    std::ifstream file(std::string(KOLTA_TEST_DATA_DIR) + "/../../data/xml/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// location_1's ridges in the farm shop with the game's layout and English texts and the
// pictures samplegen writes, loaded from the scratch folder as the game loads its files.
class SampleRidgePanels : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        use_sample_farm();
        std::string error;
        ASSERT_TRUE(write_sample_farm_shop(".", error)) << error;
        write_file("lang.xml", game_file("en/properties_en.xml"));
        register_database(kolta::fw::lang_property_manager_id, "lang.xml");
        scratch = std::make_unique<gui_test::Scratch>("ridge_panels");
        skins = std::make_unique<gui_test::Skins>(*scratch, "<root/>", game_file("en/en.xml"));
        Fw::RegisterMediaLoaders(media);
        Fw::SetMediaResourceManager(&media);
        // The farm's buildings and bouquets are not looked at here.
        set_shop_animation_source([](const std::string&) { return nullptr; });
        game.set_current_location(sample_location);
        farm = std::make_unique<Farm>(&game, sample_location);
        game.farm = farm.get();
        game.set_mark("shop_vegetation");
    }
    void TearDown() override {
        item.reset();
        game.farm = nullptr;
        farm.reset();
        set_shop_animation_source(nullptr);
        Fw::SetMediaResourceManager(nullptr);
        skins.reset();
        scratch.reset();
        FarmDataTest::TearDown();
    }
    // The first ridge planted with the kind, the others left empty, and the shop's item on them.
    void open_shop(const std::string& kind) {
        ASSERT_GE(farm->ridges().size(), 2u);
        auto plant = std::make_shared<Vegetation>();
        plant->init_kind(kind, sample_location);
        farm->ridges().front()->set_vegetation(plant);
        item = std::make_unique<RidgesShopItem>(&game);
        item->refresh();
        item->attach(&control);
    }
    static std::uint32_t pixel(Fw::Image& image, int x, int y) { return image.get_pixel(x, y).ToARGB(); }
    static std::uint32_t picture_pixel(const char* path, int x, int y) {
        return make_farm_shop_image(path)->Row(y)[x];
    }
    static std::wstring label(VDStringButton& button) {
        return button.text_spot()->markup(kolta::fw_game::gui::ButtonWithSpots::normal).get_text();
    }

    farm_fakes::FakeGame game;
    std::unique_ptr<Farm> farm;
    std::unique_ptr<RidgesShopItem> item;
    shop_fakes::RecordingShopControl control;
    kolta::resources::GroupResourceManager media;
    std::unique_ptr<gui_test::Scratch> scratch;
    std::unique_ptr<gui_test::Skins> skins;
};

// The plate under the empty ridge shows the seedling while the cheapest seedling (a daisy
// at 10) can be paid and the struck-out one below that; the plate under the plant shows
// the coin. Each button stands on its plate's right with its face and its English label.
TEST_F(SampleRidgePanels, ThePlatesAndButtonsTakeTheirPicturesAndPlaces) {
    game.add_money(vegetation_buy_price(&game, "daisy"));
    ASSERT_EQ(game.money(), 10);
    open_shop("tulip");
    ShopButtonCtrl* buy = item->buy_panel();
    ShopButtonCtrl* sell = item->sell_panel();
    ASSERT_TRUE(buy && sell && item->buy_button() && item->sell_button());
    struct Row {
        ShopButtonCtrl* panel;
        VDStringButton* button;
        const char* plate;
        const std::shared_ptr<Ridge>& ridge;
    };
    const Row rows[] = {
        {buy, item->buy_button(), kRidgeBuyPlatePath, *std::next(farm->ridges().begin())},
        {sell, item->sell_button(), kRidgeSellPlatePath, farm->ridges().front()},
    };
    for (const Row& row : rows) {
        EXPECT_TRUE(row.panel->is_visible()) << row.plate;
        EXPECT_EQ(row.panel->get_dimensions(), (kolta::math::Dimensions2<int>{kRidgePlateWidth, kRidgePlateHeight}))
            << row.plate;
        // On the field under the ridge's plant, not at the pivot's place inside the ridge.
        // The ridges stand closer than a plate is wide: the Sell plate beside the Plant one
        // stands under it instead of over it.
        const PointI centre = row.ridge->center_position();
        PointI under_ridge{centre.x - kRidgePlateWidth / 2, centre.y + 20};
        if (row.panel == sell && under_ridge.x < buy->get_position().x + kRidgePlateWidth &&
            buy->get_position().x < under_ridge.x + kRidgePlateWidth)
            under_ridge.y = buy->get_position().y + kRidgePlateHeight + 4;
        EXPECT_EQ(row.panel->get_position(), under_ridge) << row.plate << ": under its ridge";
        EXPECT_GE(row.panel->get_position().y, row.ridge->position().y) << row.plate;
        ASSERT_TRUE(row.panel->background()) << row.plate;
        EXPECT_EQ(pixel(*row.panel->background(), 20, 26), picture_pixel(row.plate, 20, 26)) << row.plate;
        EXPECT_EQ(row.button->get_position(), (PointI{kRidgeButtonLeft, kRidgeButtonTop})) << row.plate;
        EXPECT_EQ(row.button->get_dimensions(), (kolta::math::Dimensions2<int>{kRidgeButtonWidth, kRidgeButtonHeight}))
            << row.plate << ": sized by its face";
        EXPECT_LE(kRidgeButtonLeft + kRidgeButtonWidth, kRidgePlateWidth);
        EXPECT_LE(kRidgeButtonTop + kRidgeButtonHeight, kRidgePlateHeight);
    }
    EXPECT_EQ(label(*item->buy_button()), L"Plant");
    const std::wstring sell_label = label(*item->sell_button());
    EXPECT_TRUE(sell_label == L"Sell" || sell_label == L"Sell or upgrade" || sell_label == L"Upgrade") << sell_label;

    game.add_money(-1);
    item->update(0.0f);
    ASSERT_TRUE(buy->background());
    EXPECT_EQ(pixel(*buy->background(), 20, 26), picture_pixel(kRidgeCantBuyPlatePath, 20, 26))
        << "one short of a daisy";
}

}  // namespace
