#include "verdane/widgets/farm_text_controls.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace {

using kolta::verdane::StaticTextSpotPropFarm;
using kolta::verdane::TextSpotPropFarmValueSelecter;
using kolta::verdane::VDResourceManager;
using kolta::verdane::VDStaticTextMarkup;

// Fonts under data/fonts: "default" and "title", each its own box font.
struct FarmFonts {
    std::map<std::string, std::shared_ptr<gui_test::BoxFont>> fonts{
        {"data/fonts/default.txt", std::make_shared<gui_test::BoxFont>(5, 10, 8)},
        {"data/fonts/title.txt", std::make_shared<gui_test::BoxFont>(10, 20, 15)}};
    std::vector<std::string> files{"default.txt", "title.txt"};

    std::shared_ptr<VDResourceManager> manager() {
        VDResourceManager::Backend b;
        b.image = [](const std::string&) { return nullptr; };
        b.font = [this](const std::string& path) -> std::shared_ptr<Fw::Font> {
            auto found = fonts.find(path);
            return found == fonts.end() ? nullptr : found->second;
        };
        b.animation = [](const std::string&) { return nullptr; };
        b.find_files = [this](const std::string& pattern) {
            return pattern == "data/fonts/*.txt" ? files : std::vector<std::string>{};
        };
        b.loading_anim_count = [] { return 1; };
        b.queue_loading_animation = [](const std::string&) {};
        return std::make_shared<VDResourceManager>(b);
    }
};

class FarmTexts : public ::testing::Test {
protected:
    FarmTexts()
        : scratch_("farm_texts"),
          databases_(scratch_, "<root/>",
                     "<root><screen><title font='title' position='30; 40' dimensions='200; 25'/>"
                     "<label/></screen></root>"),
          skins_(scratch_, "<root/>", "<root><titles><champing>Winners</champing></titles></root>") {}

    kolta::properties::Properties* lang(const std::string& path) { return databases_.lang()->properties(path); }

    FarmFonts files;
    std::shared_ptr<VDResourceManager> resources = files.manager();
    kolta::fw::Control parent;

private:
    gui_test::Scratch scratch_;
    gui_test::PropertyDatabases databases_;
    gui_test::Skins skins_;
};

TEST_F(FarmTexts, ATitleTakesItsRectangleFromTheLanguageLayoutAndKeepsItsTextAtTheOrigin) {
    StaticTextSpotPropFarm title(parent, "root/screen/title", "root/titles/@champing", resources);
    EXPECT_EQ(title.get_position(), (kolta::math::Point2<int>{30, 40}));
    EXPECT_EQ(title.get_dimensions(), (kolta::math::Dimensions2<int>{200, 25}));
    EXPECT_EQ(title.get_parent(), &parent);
    const auto& spot = title.text_spot().spot();
    EXPECT_EQ(spot->get_rect().left, 0);
    EXPECT_EQ(spot->get_rect().top, 0);
    EXPECT_EQ(spot->get_font(), files.fonts["data/fonts/title.txt"]);

    // A design-mode move moves the control; the text stays at the control's origin.
    lang("root/screen/title")->property("position")->set_value("5; 6");
    EXPECT_EQ(title.get_position(), (kolta::math::Point2<int>{5, 6}));
    EXPECT_EQ(spot->get_rect().left, 0);
    EXPECT_EQ(spot->get_rect().top, 0);
    lang("root/screen/title")->property("dimensions")->set_value("80; 30");
    EXPECT_EQ(title.get_dimensions(), (kolta::math::Dimensions2<int>{80, 30}));
}

TEST_F(FarmTexts, ALabelWithoutALayoutIsFiftySquareAtTheOriginInTheDefaultFont) {
    ASSERT_EQ(kolta::properties::property_value_selecters(), nullptr);
    StaticTextSpotPropFarm label(parent, "root/screen/label", std::string(), resources);
    EXPECT_EQ(label.get_position(), (kolta::math::Point2<int>{0, 0}));
    EXPECT_EQ(label.get_dimensions(), (kolta::math::Dimensions2<int>{50, 50}));
    EXPECT_EQ(label.text_spot().spot()->get_font(), files.fonts["data/fonts/default.txt"]);
}

TEST_F(FarmTexts, DesignModeOffersTheFarmFontsForTheFontProperty) {
    kolta::properties::PropertyValueSelecters registry;
    kolta::properties::set_property_value_selecters(&registry);
    StaticTextSpotPropFarm title(parent, "root/screen/title", "root/titles/@champing", resources);
    kolta::properties::set_property_value_selecters(nullptr);
    auto list = std::dynamic_pointer_cast<TextSpotPropFarmValueSelecter>(registry.find("root/screen/title", "font"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->item_count(), 2);
    EXPECT_STREQ(list->item(0), "default");
    EXPECT_STREQ(list->item(1), "title");
    EXPECT_EQ(list->item(2), nullptr);
    EXPECT_EQ(list->item(-1), nullptr);
}

TEST_F(FarmTexts, AMarkupFontTagTheManagerDoesNotKnowIsDrawnInTheDefaultFont) {
    VDStaticTextMarkup markup("root/screen/tip", kolta::fw::lang_property_manager_id, resources);
    EXPECT_EQ(markup.font_loader().load("title"), files.fonts["data/fonts/title.txt"]);
    EXPECT_EQ(markup.font_loader().load("no_such_font"), files.fonts["data/fonts/default.txt"]);
    EXPECT_EQ(markup.font_loader().last_font(), files.fonts["data/fonts/default.txt"]);
    EXPECT_EQ(markup.get_markup().get_font_loader().get(), &markup.font_loader());

    // Without any font the loader answers nothing and the control still draws.
    files.fonts.clear();
    auto bare = files.manager();
    VDStaticTextMarkup empty("root/screen/tip2", kolta::fw::lang_property_manager_id, bare);
    EXPECT_EQ(empty.font_loader().load("title"), nullptr);
    empty.set_text(L"<font=title>x</font>");
    Fw::MemoryImage target;
    target.Create(8, 8);
    empty.draw_at(*std::make_unique<Fw::Graphics>(&target), 0, 0);
}

}  // namespace
