// Pictures the built game ships in its paks for the screens that ask for them: every page of
// the help shows a picture of the game's own screen (many colours, not a plain square) beside
// words found in the language file, and the farm has a picture for each weather of a day.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "framework/image_files/image_lib.h"
#include "framework/paks/pak_interface.h"
#include "verdane/game/fakes.h"
#include "verdane/sample_data_dir.h"

namespace {

namespace fs = std::filesystem;

// The attribute a "root/a/b/@name" key names in the document, or "" when there is none.
std::string text_of(const pugi::xml_document& texts, const std::string& key) {
    const std::size_t at = key.find("/@");
    if (at == std::string::npos) return "";
    pugi::xml_node node = texts.first_element_by_path(key.substr(0, at).c_str());
    return node ? node.attribute(key.substr(at + 2).c_str()).value() : "";
}

class ShippedPicturesTest : public verdane_game_fakes::GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        ASSERT_TRUE(GlobalPakInterface().MountPak((game_folder_ / "main.pak").string()));
    }
};

TEST_F(ShippedPicturesTest, EveryHelpPageShowsAPictureOfTheGameAndItsWords) {
    const fs::path data = KOLTA_SAMPLE_DATA_DIR;
    pugi::xml_document layout, texts;
    ASSERT_TRUE(layout.load_file((data / "xml" / "how_to_play_en.xml").c_str()));
    ASSERT_TRUE(texts.load_file((data / "xml" / "en" / "en.xml").c_str()));
    const pugi::xml_node help = layout.first_element_by_path("root/screens/how_to_play_screen/how_to_play_control");
    ASSERT_TRUE(help);
    const int count = help.attribute("pages_count").as_int();
    EXPECT_GE(count, 2);
    for (int page = 1; page <= count; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const pugi::xml_node node = help.child("pages").child(("page_" + std::to_string(page)).c_str());
        ASSERT_TRUE(node);
        const std::string spots = node.attribute("spots").value();
        EXPECT_NE(spots.find("image"), std::string::npos);
        EXPECT_NE(spots.find("text"), std::string::npos);

        const std::string picture = node.child("image").attribute("image_name").value();
        auto image = ImageLib::LoadImageFile(picture + ".png", false);
        ASSERT_TRUE(image) << picture << " is not in the game's paks";
        EXPECT_GE(image->width, 300);
        EXPECT_GE(image->height, 200);
        std::set<std::uint32_t> colours(image->bits.begin(), image->bits.end());
        EXPECT_GE(colours.size(), 256u) << picture << " is a plain picture, not one of the game's screens";

        const std::string key = node.child("text").attribute("text_key").value();
        EXPECT_FALSE(text_of(texts, key).empty()) << key << " has no words";
    }
}

// The farm shop keeps the location's picture of a sunny or a rainy day (weather kinds 1 and 2).
TEST_F(ShippedPicturesTest, TheFarmHasAPictureForEachWeatherOfADay) {
    for (const char* weather : {"sun", "rain"}) {
        const std::string picture = std::string("data/game/farms/location_1_") + weather + ".png";
        EXPECT_TRUE(ImageLib::LoadImageFile(picture, false)) << picture << " is not in the game's paks";
    }
}

// A bought level of the fountain stands on the field as the shop shows it, a basin with its
// jet on a clear ground: it stood there as a plain block of its colour.
TEST_F(ShippedPicturesTest, EachBoughtLevelOfTheFountainStandsOnTheFieldAsAFountain) {
    for (int level = 1; level <= 3; ++level) {
        const std::string picture =
            "data/game/farms/a3d/location_1/decoration/fountain/fountain_" + std::to_string(level) + ".png";
        auto image = ImageLib::LoadImageFile(picture, false);
        ASSERT_TRUE(image) << picture << " is not in the game's paks";
        const auto clear = std::count_if(image->bits.begin(), image->bits.end(), [](std::uint32_t p) { return (p >> 24) == 0; });
        EXPECT_GT(clear, 0) << picture << " is a plain block";
        EXPECT_LT(clear, static_cast<long>(image->bits.size())) << picture << " is empty";
    }
}

// Each kind the farm's seedling shop sells, at the start or once a later day offers it, is
// watered where it is drawn: its pour mask is in the paks, and the field does not ask for one
// it lacks (the fern and the snapweed, offered from day 3, had none).
TEST_F(ShippedPicturesTest, EverySeedlingOnSaleHasItsPourMask) {
    pugi::xml_document farm;
    ASSERT_TRUE(farm.load_file((fs::path(KOLTA_SAMPLE_DATA_DIR) / "xml" / "farm_properties.xml").c_str()));
    const pugi::xml_node plants = farm.child("root").child("vegetations");
    ASSERT_TRUE(plants);
    int masks = 0;
    for (const pugi::xml_node& kind : plants.children()) {
        if (kind.attribute("price_buy").as_int() <= 0) continue;
        ++masks;
        const std::string picture = std::string("data/vegetations/masks/") + kind.name() + ".png";
        EXPECT_TRUE(ImageLib::LoadImageFile(picture, false)) << picture << " is not in the game's paks";
    }
    EXPECT_GE(masks, 8) << "daisies, tulips, buds and the special plants";
}

// A barn's bought level brings a box of its own to the bouquet shop: without its picture and
// its place the shop's items had nowhere to lie and no order could be filled.
TEST_F(ShippedPicturesTest, EachLevelOfTheBarnHasItsBoxInTheBouquetShop) {
    pugi::xml_document farm;
    ASSERT_TRUE(farm.load_file((fs::path(KOLTA_SAMPLE_DATA_DIR) / "xml" / "farm_properties.xml").c_str()));
    const pugi::xml_node levels = farm.select_node("//product_storage/levels").node();
    ASSERT_TRUE(levels);
    const int count = levels.attribute("count").as_int();
    EXPECT_GE(count, 2);
    const pugi::xml_node places = farm.select_node("/root/bouquets_screen/location_1").node();
    ASSERT_TRUE(places);
    for (int n = 1; n <= count; ++n) {
        const std::string box = "data/bouquets_shop/location_1/storadge_" + std::to_string(n);
        EXPECT_TRUE(ImageLib::LoadImageFile(box + ".png", false)) << box << " is not in the game's paks";
        EXPECT_TRUE(ImageLib::LoadImageFile(box + "_mask.png", false)) << box << "_mask is not in the game's paks";
        EXPECT_TRUE(places.child(("box_" + std::to_string(n)).c_str()).attribute("position")) << "box " << n << " has no place";
    }
}


// In the farm shop the tank's Buy and the barn's Sell stand beside their counts, clear of
// every level of their building a player can buy: the Sell covered the barn's second level.
// The buildings' pictures stand centred on their levels' places, the tank's 48 and the
// barn's 72 wide (as the sample pictures draw them).
TEST_F(ShippedPicturesTest, TheStoragesButtonsKeepOffEveryLevelOfTheirBuilding) {
    pugi::xml_document farm, layout;
    ASSERT_TRUE(farm.load_file((fs::path(KOLTA_SAMPLE_DATA_DIR) / "xml" / "farm_properties.xml").c_str()));
    ASSERT_TRUE(layout.load_file((fs::path(KOLTA_SAMPLE_DATA_DIR) / "xml" / "properties.xml").c_str()));
    const auto point = [](const pugi::xml_node& node) {
        int x = -1000, y = -1000;
        std::sscanf(node.attribute("position").value(), "%d ; %d", &x, &y);
        return std::pair<int, int>{x, y};
    };
    const struct {
        const char* building;
        const char* count;
        int width;
    } buildings[] = {{"water_storage", "water_count", 48}, {"product_storage", "product_count", 72}};
    // The buttons wear the count's button picture.
    const auto button = ImageLib::LoadImageFile("data/farm_widgets/count_button.png", false);
    ASSERT_TRUE(button) << "the count's button picture is not in the game's paks";
    const int button_width = button->width;
    for (const auto& b : buildings) {
        const std::string shop = std::string("/root/locations/location_1/shop_control/click_obj_buttons/") + b.building + "/" + b.count +
                                 "/info_count_control";
        const pugi::xml_node control = layout.select_node(shop.c_str()).node();
        ASSERT_TRUE(control) << shop;
        const auto [cx, cy] = point(control);
        const auto [bx, by] = point(control.child("button"));
        const int left = cx + bx, right = left + button_width;
        const pugi::xml_node levels = farm.select_node((std::string("//") + b.building + "/levels").c_str()).node();
        ASSERT_TRUE(levels) << b.building;
        int seen = 0;
        for (const pugi::xml_node& level : levels.children()) {
            const auto [x, y] = point(level);
            ++seen;
            EXPECT_TRUE(x + b.width / 2 <= left || x - b.width / 2 >= right)
                << b.building << "'s " << level.name() << " at x " << x << " lies under the button at x " << left << "-" << right
                << " (y " << cy + by << ", the level's at " << y << ")";
        }
        EXPECT_EQ(seen, levels.attribute("count").as_int()) << b.building;
    }
}

}  // namespace
