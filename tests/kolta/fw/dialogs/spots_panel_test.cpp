#include "kolta/fw/dialogs/spots_panel.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/dialogs/fakes.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/skins/font_loaders.h"
#include "kolta/fw/gui/skins/loaders.h"
#include "properties/property_manager_selecter.h"

namespace {

using kolta::fw_game::gui::Point;
using kolta::fw_game::gui::SpotsPanel;
using kolta::fw_game::gui::SpotsPanelImageSpot;
using kolta::fw_game::gui::SpotsPanelTextSpot;
using kolta::fw_game::gui::StaticSpotsPanel;

class Fonts : public kolta::fw::FontLoader {
public:
    std::shared_ptr<Fw::Font> load(const std::string& name) override {
        asked.push_back(name);
        return name == "box" ? font : nullptr;
    }
    std::shared_ptr<gui_test::BoxFont> font = std::make_shared<gui_test::BoxFont>(10, 20, 15);
    std::vector<std::string> asked;
};

class Images : public kolta::fw::ImageLoader {
public:
    std::shared_ptr<Fw::Image> load(const std::string& name) override {
        return name == "badge" ? dialogs_test::solid_image(30, 10) : nullptr;
    }
};

// Spots at "panel/..." of the common database; styles in the language database.
class Spots : public ::testing::Test {
protected:
    explicit Spots(const std::string& lang = "<root/>")
        : scratch_("spots_panel"),
          databases_(scratch_,
                     "<root><panel>"
                     "<title text_key='root/texts/title' font='box' position='100; 50' h_align='right' v_align='bottom'/>"
                     "<styled position='5; 6'/>"
                     "<badge image='badge' position='40; 20' h_align='center' v_align='center'/>"
                     "</panel></root>",
                     "<root><styles><big font='box' color='1; 2; 3; 255'/></styles></root>"),
          skins_(scratch_, "<root/>", "<root><texts><title>Four</title></texts></root>") {}

    kolta::properties::Properties* common(const std::string& path) {
        return databases_.common()->properties(path);
    }

    std::shared_ptr<Fonts> fonts = std::make_shared<Fonts>();
    std::shared_ptr<Images> images = std::make_shared<Images>();

private:
    gui_test::Scratch scratch_;
    gui_test::PropertyDatabases databases_;
    gui_test::Skins skins_;
};

TEST(SpotsPanel, AnEmptyPanelDrawsNothingAndHasNoCorner) {
    SpotsPanel panel;
    panel.add_spot(nullptr);
    EXPECT_TRUE(panel.spots().empty());
    EXPECT_EQ(panel.bottom_right(), (Point{INT_MIN, INT_MIN}));
    Fw::MemoryImage target;
    target.Create(2, 2);
    Fw::Graphics g(&target);
    panel.draw(g);
    EXPECT_EQ(target.GetBits()[0], 0u);
}

TEST_F(Spots, ATextSpotAlignedRightAndBottomEndsAtItsAnchor) {
    auto spot = SpotsPanelTextSpot::create("root/panel/title", kolta::fw::common_property_manager_id, fonts);
    // "Four": four characters of 10 by a line of 20.
    EXPECT_EQ(spot->dimensions(), (Point{40, 20}));
    EXPECT_EQ(spot->position(), (Point{60, 30}));
    SpotsPanel panel;
    panel.add_spot(spot);
    EXPECT_EQ(panel.bottom_right(), (Point{100, 50}));

    // The origin moves every spot and touches no property.
    panel.set_position({7, 9});
    Fw::MemoryImage target;
    target.Create(120, 80);
    Fw::Graphics g(&target);
    panel.draw(g);
    ASSERT_EQ(fonts->font->calls.size(), 1u);
    EXPECT_EQ(fonts->font->calls[0].x, 67);
    EXPECT_EQ(fonts->font->calls[0].text, L"Four");
    EXPECT_EQ(panel.bottom_right(), (Point{100, 50}));
}

TEST_F(Spots, AGivenTextAndColourLeaveTheirKeysUnmade) {
    SpotsPanelTextSpot spot("root/panel/styled", kolta::fw::common_property_manager_id, fonts);
    spot.set_text(L"Hi");
    spot.set_color(Fw::Color(9, 9, 9, 255));
    spot.set_style_path("root/styles/big");
    spot.load_properties();
    kolta::properties::Properties* own = common("root/panel/styled");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->property("text_key"), nullptr);
    EXPECT_EQ(own->property("color"), nullptr);
    EXPECT_EQ(own->property("font"), nullptr) << "the font is read at the style path";
    EXPECT_NE(own->property("h_align"), nullptr);
    EXPECT_EQ(fonts->asked, (std::vector<std::string>{"box"}));
    EXPECT_EQ(spot.markup().get_color(), Fw::Color(9, 9, 9, 255));
    EXPECT_EQ(spot.position(), (Point{5, 6}));
}

TEST_F(Spots, AStylePathGivesFontAndColourFromTheLanguageDatabase) {
    SpotsPanelTextSpot spot("root/panel/styled", kolta::fw::common_property_manager_id, fonts);
    spot.set_style_path("root/styles/big");
    spot.load_properties();
    EXPECT_EQ(spot.markup().get_color(), Fw::Color(1, 2, 3, 255));
    EXPECT_EQ(spot.markup().get_font(), fonts->font);
}

TEST_F(Spots, AnImageSpotIsPlacedAroundItsAnchor) {
    SpotsPanelImageSpot spot(nullptr, "root/panel/badge", kolta::fw::common_property_manager_id, images, false);
    EXPECT_EQ(spot.dimensions(), (Point{30, 10}));
    EXPECT_EQ(spot.position(), (Point{25, 15}));
    spot.set_image("none");
    EXPECT_EQ(spot.dimensions(), (Point{0, 0}));

    StaticSpotsPanel control;
    auto given = SpotsPanelImageSpot::create(dialogs_test::solid_image(2, 2), "root/panel/given",
                                             kolta::fw::common_property_manager_id, images);
    control.spots_panel().add_spot(given);
    Fw::MemoryImage target;
    target.Create(4, 4);
    Fw::Graphics g(&target);
    control.on_update(0.1f);
    control.on_draw(&g);
    EXPECT_GE((target.GetBits()[0] >> 16) & 0xFF, 254u) << "the red picture at the origin";
    EXPECT_EQ(target.GetBits()[2], 0u);
    EXPECT_EQ(common("root/panel/given")->property("image"), nullptr) << "a handed image binds no key";
}

}  // namespace
