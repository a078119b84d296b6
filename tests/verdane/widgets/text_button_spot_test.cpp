#include "verdane/widgets/text_button_spot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/skins/font_loaders.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace {

using kolta::fw::BasicButton;
using kolta::verdane::VDResourceManager;
using kolta::verdane::VDTextButtonSpot;
using Point = kolta::math::Point2<int>;
using Size = kolta::math::Dimensions2<int>;

// "box" is 10 per character and 10 high; any other name the 5 by 5 plain font.
class Fonts : public kolta::fw::FontLoader {
public:
    std::shared_ptr<Fw::Font> load(const std::string& name) override { return name == "box" ? box : plain; }
    std::shared_ptr<gui_test::BoxFont> box = std::make_shared<gui_test::BoxFont>(10, 10, 8);
    std::shared_ptr<gui_test::BoxFont> plain = std::make_shared<gui_test::BoxFont>(5, 5, 4);
};

std::shared_ptr<VDResourceManager> no_fonts() {
    VDResourceManager::Backend b;
    b.image = [](const std::string&) { return nullptr; };
    b.font = [](const std::string&) { return nullptr; };
    b.animation = [](const std::string&) { return nullptr; };
    b.find_files = [](const std::string&) { return std::vector<std::string>{}; };
    b.loading_anim_count = [] { return 1; };
    b.queue_loading_animation = [](const std::string&) {};
    return std::make_shared<VDResourceManager>(b);
}

class FarmLabels : public ::testing::Test {
protected:
    FarmLabels()
        : scratch_("farm_labels"),
          databases_(scratch_,
                     "<root><b>"
                     "<centred text_key='root/texts/long' normal_position='100; 0' h_align='center'/>"
                     "<scaled normal_scale='2' active_scale='0.5'/>"
                     "<keyed text_key='root/texts/long'/>"
                     "</b></root>",
                     "<root><b><centred normal_font='box'/><scaled normal_font='box' active_font='box'/></b></root>"),
          skins_(scratch_, "<root/>", "<root><texts><long>abc</long><other>abcdef</other></texts></root>") {}

    std::shared_ptr<VDTextButtonSpot> spot(const std::string& name, bool text_given = false,
                                           const std::wstring& text = std::wstring()) {
        return std::make_shared<VDTextButtonSpot>(text, "root/b/" + name, common_id, fonts, text_given, nullptr, -1,
                                                  resources);
    }
    kolta::properties::Properties* common(const std::string& path) { return databases_.common()->properties(path); }

    const std::string common_id = kolta::fw::common_property_manager_id;
    std::shared_ptr<Fonts> fonts = std::make_shared<Fonts>();
    std::shared_ptr<VDResourceManager> resources = no_fonts();

private:
    gui_test::Scratch scratch_;
    gui_test::PropertyDatabases databases_;
    gui_test::Skins skins_;
};

TEST_F(FarmLabels, ACentredLabelStartsHalfItsWidthLeftOfTheAnchorAndHitsItsRectangle) {
    auto label = spot("centred");
    EXPECT_EQ(label->dimensions(BasicButton::normal), (Size{30, 10}));
    EXPECT_EQ(label->position(BasicButton::normal), (Point{85, 0}));
    EXPECT_TRUE(label->inside({85, 0}, BasicButton::normal));
    EXPECT_FALSE(label->inside({115, 10}, BasicButton::normal));
    EXPECT_FALSE(label->inside({114, 10}, BasicButton::normal));
    EXPECT_TRUE(label->inside({114, 9}, BasicButton::normal));
    // States do not borrow: the active state has the plain font at 0, 0.
    EXPECT_EQ(label->dimensions(BasicButton::active), (Size{15, 5}));
    EXPECT_EQ(label->position(BasicButton::active), (Point{-7, 0}));
}

TEST_F(FarmLabels, ScalesRoundHalvesAwayFromZeroAndKeepThePlacementUntilTheNextOne) {
    auto label = spot("scaled", true, L"abcd");
    EXPECT_EQ(label->dimensions(BasicButton::normal), (Size{80, 20}));
    label->set_text(L"abc");  // 30 x 10
    EXPECT_EQ(label->dimensions(BasicButton::active), (Size{15, 5}));
    label->set_text(L"a");  // 10 x 10 at 0.5: 5 x 5; 15 at 0.5 is 7.5
    label->set_font("", BasicButton::active);  // 5 wide, 5 high
    label->set_text(L"abc");
    EXPECT_EQ(label->dimensions(BasicButton::active), (Size{8, 3}));

    label->set_h_align("right");
    EXPECT_EQ(label->position(BasicButton::normal), (Point{-60, 0}));
    label->set_scale(1.0f, BasicButton::normal);
    EXPECT_EQ(label->position(BasicButton::normal), (Point{-60, 0})) << "not placed again";
    label->set_position({0, 0}, BasicButton::normal);
    EXPECT_EQ(label->position(BasicButton::normal), (Point{-30, 0}));
}

TEST_F(FarmLabels, AScaledLabelIsDrawnOnceIntoAnImage) {
    auto label = spot("scaled", true, L"ab");
    Fw::MemoryImage target;
    target.Create(64, 64);
    Fw::Graphics g(&target);
    label->draw(g, BasicButton::normal);
    label->draw(g, BasicButton::normal);
    EXPECT_EQ(fonts->box->calls.size(), 1u);
    label->set_color(Fw::Color(1, 2, 3, 255), BasicButton::normal);
    label->draw(g, BasicButton::normal);
    EXPECT_EQ(fonts->box->calls.size(), 2u) << "a new colour draws the text again";
}

TEST_F(FarmLabels, AGivenTextNeverReadsTheKeyAndAnEmptyKeyKeepsTheText) {
    auto given = spot("fresh", true, L"Hi");
    ASSERT_NE(common("root/b/fresh"), nullptr);
    EXPECT_EQ(common("root/b/fresh")->property("text_key"), nullptr);
    auto keyed = spot("keyed");
    EXPECT_EQ(keyed->markup(BasicButton::disabled).get_text(), L"abc");
    keyed->set_text_key("");
    EXPECT_EQ(keyed->markup(BasicButton::normal).get_text(), L"abc");
    keyed->set_text_key("root/texts/other");
    EXPECT_EQ(keyed->markup(BasicButton::selected).get_text(), L"abcdef");
}

TEST_F(FarmLabels, WithoutAMaximumWidthTheLabelWrapsAtTheScreenWidth) {
    auto label = spot("keyed");
    EXPECT_EQ(label->markup(BasicButton::normal).get_max_width(), 1024) << "no application: 1024";
}

TEST_F(FarmLabels, DesignModeKeepsAnEditableCopyUntilATextReplacesIt) {
    kolta::properties::PropertyValueSelecters registry;
    kolta::properties::set_property_value_selecters(&registry);
    kolta::fw::Control owner;
    VDTextButtonSpot label(std::wstring(), "root/b/keyed", common_id, fonts, false, &owner, 2, resources);
    kolta::properties::set_property_value_selecters(nullptr);
    ASSERT_NE(label.text_prop(), nullptr);
    EXPECT_EQ(label.text_prop()->get_text_path(), "root/texts/long");
    EXPECT_EQ(label.text_prop()->get_property_holder().path(), "for_remove/root/b/keyed/text_fake_2");
    EXPECT_NE(registry.find("root/b/keyed", "lines_h_align"), nullptr);
    label.set_text(L"plain");
    EXPECT_EQ(label.text_prop(), nullptr);
}

}  // namespace
