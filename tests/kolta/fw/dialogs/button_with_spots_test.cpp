#include "kolta/fw/dialogs/button_with_spots.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fakes.h"
#include "kolta/fw/dialogs/fakes.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/skins/font_loaders.h"
#include "kolta/fw/gui/skins/loaders.h"
#include "kolta/log_channels.h"
#include "properties/property_manager_selecter.h"

namespace {

using kolta::fw::BasicButton;
using kolta::fw_game::gui::ButtonWithSpots;
using kolta::fw_game::gui::ImageButtonSpot;
using kolta::fw_game::gui::TextButtonSpot;
using Point = kolta::math::Point2<int>;
using Size = kolta::math::Dimensions2<int>;

// A spot of a fixed rectangle that writes every call into a shared journal.
class JournalSpot : public ButtonWithSpots::BaseSpot {
public:
    JournalSpot(std::string name, std::vector<std::string>& journal, Point at = {0, 0}, Size size = {10, 10})
        : name_(std::move(name)), journal_(journal), at_(at), size_(size) {}
    void update(float, ButtonWithSpots::State) override { journal_.push_back("update " + name_); }
    void draw(Fw::Graphics&, ButtonWithSpots::State) override { journal_.push_back("draw " + name_); }
    Point position(ButtonWithSpots::State) override { return at_; }
    Size dimensions(ButtonWithSpots::State) override { return size_; }
    bool inside(const Point& p, ButtonWithSpots::State) override {
        journal_.push_back("inside " + name_);
        return p.x >= at_.x && p.x < at_.x + size_.width && p.y >= at_.y && p.y < at_.y + size_.height;
    }

private:
    std::string name_;
    std::vector<std::string>& journal_;
    Point at_;
    Size size_;
};

struct SpotButton : ::testing::Test {
    SpotButton() {
        button.set_position({100, 50});
        button.set_dimensions({40, 20});
    }
    void frame() {
        journal.clear();
        button.on_update(0.1f);
        Fw::MemoryImage target;
        target.Create(4, 4);
        Fw::Graphics g(&target);
        button.on_draw(&g);
    }
    std::shared_ptr<JournalSpot> spot(const std::string& name, Point at = {0, 0}, Size size = {10, 10}) {
        return std::make_shared<JournalSpot>(name, journal, at, size);
    }

    std::vector<std::string> journal;
    ButtonWithSpots button;
};

TEST_F(SpotButton, WithoutSpotsItDrawsNothingAndIsHitOnlyByItsRectangleWhenAsked) {
    button.add_spot(nullptr);
    EXPECT_EQ(button.spot_count(), 0u);
    EXPECT_EQ(button.spots_top_left(), (Point{INT_MAX, INT_MAX}));
    EXPECT_EQ(button.spots_bottom_right(), (Point{INT_MIN, INT_MIN}));
    EXPECT_FALSE(button.inside({105, 55}));
    button.set_use_rect_for_input(true);
    EXPECT_TRUE(button.inside({105, 55}));
    EXPECT_FALSE(button.inside({99, 55}));
}

TEST_F(SpotButton, SpotsDrawByDepthAndEqualDepthsKeepTheirOrder) {
    auto first = spot("first");
    auto second = spot("second");
    button.add_spot(first);
    button.add_spot(second);
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"update first", "update second", "draw first", "draw second"}));
    first->set_deep_level(1);
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"update second", "update first", "draw second", "draw first"}));
    // The same level again changes nothing; a lower one on the second keeps it first.
    first->set_deep_level(1);
    second->set_deep_level(-1);
    frame();
    EXPECT_EQ(journal.back(), "draw first");
}

TEST_F(SpotButton, HitsNeedTheRectangleAndASpot) {
    button.add_spot(spot("left", {0, 0}, {10, 20}));
    button.add_spot(spot("wide", {30, 0}, {50, 20}));
    EXPECT_TRUE(button.inside({105, 55}));
    EXPECT_FALSE(button.inside({120, 55})) << "inside the rectangle, on no spot";
    EXPECT_TRUE(button.inside({135, 55}));
    EXPECT_FALSE(button.inside({150, 55})) << "the wide spot reaches past the rectangle";
    EXPECT_EQ(button.spots_top_left(), (Point{0, 0}));
    EXPECT_EQ(button.spots_bottom_right(), (Point{80, 20}));
}

TEST_F(SpotButton, FilteredSpotsTakePartOnlyInTheirAlternateMode) {
    button.add_spot(spot("always"));
    button.add_spot(spot("alternate", {20, 0}, {5, 30}), ButtonWithSpots::show_alternate);
    button.add_spot(spot("plain"), ButtonWithSpots::show_not_alternate);
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"update always", "update plain", "draw always", "draw plain"}));
    EXPECT_EQ(button.spots_bottom_right(), (Point{25, 30})) << "corners see every spot";
    EXPECT_FALSE(button.inside({122, 52}));
    button.set_alternate(true);
    EXPECT_TRUE(button.inside({122, 52}));
}

TEST_F(SpotButton, ClearingAndDyingDetachSpots) {
    auto kept = spot("kept");
    {
        ButtonWithSpots other;
        other.add_spot(kept);
        EXPECT_EQ(kept->owner(), &other);
    }
    EXPECT_EQ(kept->owner(), nullptr);
    kept->set_deep_level(3);  // touches no button
    button.add_spot(kept);
    EXPECT_EQ(kept->owner(), &button);
    button.clear_spots();
    EXPECT_EQ(kept->owner(), nullptr);
    EXPECT_EQ(button.spot_count(), 0u);
}

class Fonts : public kolta::fw::FontLoader {
public:
    std::shared_ptr<Fw::Font> load(const std::string& name) override {
        asked.push_back(name);
        return name == "box" ? font : name.empty() ? plain : nullptr;
    }
    std::shared_ptr<gui_test::BoxFont> font = std::make_shared<gui_test::BoxFont>(10, 20, 15);
    std::shared_ptr<gui_test::BoxFont> plain = std::make_shared<gui_test::BoxFont>(5, 10, 8);
    std::vector<std::string> asked;
};

class Images : public kolta::fw::ImageLoader {
public:
    std::shared_ptr<Fw::Image> load(const std::string& name) override {
        if (name == "back") return dialogs_test::solid_image(31, 31);
        if (name == "ten") return dialogs_test::solid_image(10, 10);
        return nullptr;
    }
};

// Spots at "root/b/..." of the common database; fonts and colours in the language one.
class ButtonSpots : public ::testing::Test {
protected:
    ButtonSpots()
        : scratch_("button_spots"),
          databases_(scratch_,
                     "<root><b>"
                     "<caption text_key='root/texts/ok' normal_position='50; 10' h_align='center'/>"
                     "<right text_key='root/texts/ok' normal_position='50; 10' h_align='right' v_align='bottom'/>"
                     "<capital text_key='root/texts/ok' normal_position='50; 10' h_align='Center'/>"
                     "<scaled normal_scale='1.5' input_enabled='false'/>"
                     "<back normal_image='back' active_image='nothing' normal_position='0; 100' v_align='center'/>"
                     "<double normal_image='ten' normal_scale='2' normal_position='50; 50' h_align='center' "
                     "v_align='center'/>"
                     "<plain normal_image='ten' normal_position='5; 6'/>"
                     "<panel position='0; 0'/>"
                     "</b></root>",
                     "<root><b><caption normal_font='box' normal_color='1; 2; 3'/>"
                     "<right normal_font='box'/><capital normal_font='box'/><scaled normal_font='box'/>"
                     "<fontless normal_font='box' active_font='lost'/></b></root>"),
          skins_(scratch_, "<root/>", "<root><texts><ok>Okay</ok></texts></root>") {}

    kolta::properties::Properties* common(const std::string& path) { return databases_.common()->properties(path); }

    std::shared_ptr<Fonts> fonts = std::make_shared<Fonts>();
    std::shared_ptr<Images> images = std::make_shared<Images>();
    const std::string common_id = kolta::fw::common_property_manager_id;

private:
    gui_test::Scratch scratch_;
    gui_test::PropertyDatabases databases_;
    gui_test::Skins skins_;
};

TEST_F(ButtonSpots, ACaptionIsPlacedAroundItsAnchorByExactWords) {
    struct Case {
        const char* path;
        Point at;
    };
    // "Okay": four characters of 10 by a line of 20.
    for (const Case& c : {Case{"root/b/caption", {30, 10}}, Case{"root/b/right", {10, -10}},
                          Case{"root/b/capital", {50, 10}}}) {
        auto spot = TextButtonSpot::create(c.path, common_id, fonts);
        EXPECT_EQ(spot->position(BasicButton::normal), c.at) << c.path;
        EXPECT_EQ(spot->dimensions(BasicButton::normal), (Size{40, 20})) << c.path;
    }
}

TEST_F(ButtonSpots, EveryStateHasItsOwnPlainDefaults) {
    auto spot = TextButtonSpot::create("root/b/caption", common_id, fonts);
    EXPECT_EQ(spot->markup(BasicButton::normal).get_font(), fonts->font);
    EXPECT_EQ(spot->markup(BasicButton::normal).get_color(), Fw::Color(1, 2, 3, 255));
    for (auto state : {BasicButton::active, BasicButton::selected, BasicButton::disabled}) {
        EXPECT_EQ(spot->markup(state).get_font(), fonts->plain) << state;
        EXPECT_EQ(spot->markup(state).get_color(), Fw::Color(255, 255, 255, 255)) << state;
        EXPECT_EQ(spot->position(state), (Point{-10, 0})) << "anchor 0, 0 centred: " << state;
    }
    kolta::properties::Properties* made = common("root/b/caption");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->property("max_width"), nullptr);
    EXPECT_NE(made->property("disabled_scale"), nullptr);
}

// A caption whose layout names no font it can have draws nothing of its words: the log
// names the state's font key at the first draw, once per path for the run; a caption that
// has its font, or no words, says nothing.
TEST_F(ButtonSpots, ACaptionWithWordsAndNoFontIsLoggedOncePerPath) {
    auto lost = TextButtonSpot::create(L"Hi", "root/b/fontless", common_id, fonts);
    auto wordless = TextButtonSpot::create(L"", "root/b/fontless", common_id, fonts);
    Fw::MemoryImage target;
    target.Create(32, 32);
    Fw::Graphics g(&target);
    kolta::testing::CapturedLog log("caption_without_font.log");
    {
        kolta::testing::ChannelCapture capture(kolta::channels::warning(), log.stream());
        lost->draw(g, BasicButton::normal);
        for (int i = 0; i < 2; ++i) lost->draw(g, BasicButton::active);
        wordless->draw(g, BasicButton::active);
        log.stream().flush();
    }
    EXPECT_EQ(log.text(), "warning: Caption font not found: root/b/fontless/@active_font\n");
}

// A caption's words are looked over where they are drawn and named by the control that
// draws them; a button draws its caption past its own rectangle without cutting it.
TEST_F(ButtonSpots, ACaptionsWordsAreLookedOverWhereTheyAreDrawn) {
    kolta::fw::Control panel("root/b/panel", common_id);
    panel.set_dimensions({200, 60});
    ButtonWithSpots button;
    button.set_position({50, 10});
    button.set_dimensions({100, 40});
    panel.add_child(button);
    button.add_spot(TextButtonSpot::create(L"Won %count% cups", "root/b/caption", common_id, fonts));
    Fw::MemoryImage target;
    target.Create(200, 60);
    Fw::Graphics g(&target);
    kolta::testing::CapturedLog log("caption_words.log");
    {
        kolta::testing::ChannelCapture capture(kolta::channels::warning(), log.stream());
        panel.draw_at(g, 0, 0);
        panel.draw_at(g, 0, 0);
        log.stream().flush();
    }
    EXPECT_EQ(log.text(), "warning: Text with an unreplaced parameter: root/b/panel\n");
}

TEST_F(ButtonSpots, AGivenCaptionMakesNoTextKeyAndAsksNoSkin) {
    auto spot = TextButtonSpot::create(L"Hi", "root/b/fresh", common_id, fonts);
    EXPECT_EQ(spot->markup(BasicButton::active).get_text(), L"Hi");
    kolta::properties::Properties* made = common("root/b/fresh");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->property("text_key"), nullptr);
    EXPECT_NE(made->property("h_align"), nullptr);
}

TEST_F(ButtonSpots, AScaledCaptionRoundsItsSidesAndDrawsThroughACachedImage) {
    auto spot = TextButtonSpot::create(L"a", "root/b/scaled", common_id, fonts);
    // One character 10 by 20... scaled by 1.5.
    EXPECT_EQ(spot->dimensions(BasicButton::normal), (Size{15, 30}));
    EXPECT_FALSE(spot->inside({1, 1}, BasicButton::normal)) << "input switched off";
    Fw::MemoryImage target;
    target.Create(40, 40);
    Fw::Graphics g(&target);
    spot->draw(g, BasicButton::normal);
    spot->draw(g, BasicButton::normal);
    EXPECT_EQ(fonts->font->calls.size(), 1u) << "the second draw uses the cached image";
    spot->set_scale(0.0f, BasicButton::normal);
    spot->draw(g, BasicButton::normal);
    EXPECT_EQ(fonts->font->calls.size(), 1u) << "scale 0 draws nothing";
}

TEST_F(ButtonSpots, ACaptionHitsItsRectangle) {
    auto spot = TextButtonSpot::create("root/b/caption", common_id, fonts);
    EXPECT_TRUE(spot->inside({30, 10}, BasicButton::normal));
    EXPECT_TRUE(spot->inside({69, 29}, BasicButton::normal));
    EXPECT_FALSE(spot->inside({70, 29}, BasicButton::normal));
    EXPECT_FALSE(spot->inside({29, 10}, BasicButton::normal));
}

TEST_F(ButtonSpots, AnImageSpotPlacesScalesAndHitsByPixel) {
    auto back = ImageButtonSpot::create("root/b/back", common_id, images);
    EXPECT_EQ(back->position(BasicButton::normal), (Point{0, 85})) << "31 high, centred on 100";
    EXPECT_EQ(back->dimensions(BasicButton::active), (Size{0, 0})) << "unknown image";
    EXPECT_EQ(back->position(BasicButton::active), (Point{0, 0}));
    EXPECT_FALSE(back->inside({0, 0}, BasicButton::active));
    EXPECT_TRUE(back->inside({0, 85}, BasicButton::normal));
    EXPECT_FALSE(back->inside({31, 85}, BasicButton::normal));

    auto doubled = ImageButtonSpot::create("root/b/double", common_id, images);
    EXPECT_EQ(doubled->dimensions(BasicButton::normal), (Size{20, 20}));
    EXPECT_EQ(doubled->position(BasicButton::normal), (Point{40, 40}));
    EXPECT_TRUE(doubled->inside({49, 49}, BasicButton::normal)) << "the image's own pixels, unscaled";
    EXPECT_FALSE(doubled->inside({50, 50}, BasicButton::normal));
}

TEST_F(ButtonSpots, TransparentPixelsFallThroughToTheNextSpot) {
    auto hole = dialogs_test::solid_image(10, 10, 0x00000000u);
    auto given = ImageButtonSpot::create(hole, hole, hole, hole, "root/b/given", common_id, images);
    EXPECT_EQ(given->image(BasicButton::normal), hole);
    kolta::properties::Properties* made = common("root/b/given");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->property("normal_image"), nullptr);

    ButtonWithSpots button;
    button.set_dimensions({100, 100});
    button.add_spot(given);
    EXPECT_FALSE(button.inside({2, 2}));
    // One character of the empty name's font: 5 by 10 at 0, 0.
    button.add_spot(TextButtonSpot::create(L"x", "root/b/text", common_id, fonts));
    EXPECT_TRUE(button.inside({2, 2}));
}

// A layout that gives only the normal picture: the picture stays under the pointer and
// while pressed, where it was; a disabled look is only what the layout gives.
TEST_F(ButtonSpots, AHoveredOrPressedStateWithoutAPictureLooksAsTheNormalOne) {
    auto plain = ImageButtonSpot::create("root/b/plain", common_id, images);
    for (auto state : {BasicButton::normal, BasicButton::active, BasicButton::selected}) {
        EXPECT_EQ(plain->dimensions(state), (Size{10, 10})) << state;
        EXPECT_EQ(plain->position(state), (Point{5, 6})) << state;
        EXPECT_TRUE(plain->inside({5, 6}, state)) << state;
        Fw::MemoryImage target;
        target.Create(20, 20);
        Fw::Graphics g(&target);
        plain->draw(g, state);
        EXPECT_EQ(target.GetBits()[6 * 20 + 5] >> 24, 0xffu) << state;
        EXPECT_EQ(target.GetBits()[5 * 20 + 4] >> 24, 0u) << state;
    }
    EXPECT_EQ(plain->dimensions(BasicButton::disabled), (Size{0, 0}));
    EXPECT_FALSE(plain->inside({5, 6}, BasicButton::disabled));

    // A state that names its own picture shows it, even one that cannot be loaded.
    plain->set_image("back", BasicButton::active);
    EXPECT_EQ(plain->dimensions(BasicButton::active), (Size{31, 31}));
    plain->set_image("nothing", BasicButton::active);
    EXPECT_EQ(plain->dimensions(BasicButton::active), (Size{0, 0}));
    plain->set_image("", BasicButton::active);
    EXPECT_EQ(plain->dimensions(BasicButton::active), (Size{10, 10}));

    // Pictures given by code: a missing hovered one is the normal one as well.
    auto ten = dialogs_test::solid_image(10, 10);
    auto given = ImageButtonSpot::create(ten, nullptr, nullptr, nullptr, "root/b/given_plain", common_id, images);
    EXPECT_EQ(given->dimensions(BasicButton::active), (Size{10, 10}));
    EXPECT_EQ(given->dimensions(BasicButton::disabled), (Size{0, 0}));
}

}  // namespace
