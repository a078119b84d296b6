#include "kolta/fw/gui/text/drawn_text_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fakes.h"
#include "framework/widgets/widget_container.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/text/text_markup.h"
#include "kolta/fw/gui/text/string_spot.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/log_channels.h"

namespace {

using kolta::fw::has_layout_path;
using kolta::fw::has_unreplaced_parameter;

TEST(DrawnTextChecks, FindsParametersLeftInTheWords) {
    const struct {
        const wchar_t* text;
        bool left;
    } cases[] = {
        {L"Collect %count% more", true}, {L"%bonus_percent%", true}, {L"50% off", false},
        {L"from 10% to 20%", false},     {L"%%", false},              {L"100%", false},
        {L"a % b % c", false},           {L"%a1%", true},             {L"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(has_unreplaced_parameter(c.text), c.left) << std::wstring(c.text).c_str();
}

TEST(DrawnTextChecks, FindsLayoutPathsButNotWordsEndingInRoot) {
    const struct {
        const wchar_t* text;
        bool path;
    } cases[] = {
        {L"root/shop_screen_farm/info_shop_price/@text", true},
        {L"Price: root/shop/price", true},
        {L"beetroot/carrot", false},
        {L"root", false},
        {L"The root of it", false},
    };
    for (const auto& c : cases) EXPECT_EQ(has_layout_path(c.text), c.path) << std::wstring(c.text).c_str();
}

TEST(DrawnTextChecks, ThePlaceIsThePathOrTheQuotedText) {
    EXPECT_EQ(kolta::fw::drawn_text_place("root/a/b", L"words"), "root/a/b");
    EXPECT_EQ(kolta::fw::drawn_text_place("", L"two\nlines"), "\"two lines\"");
    EXPECT_EQ(kolta::fw::drawn_text_place("", std::wstring(70, L'x')), "\"" + std::string(60, 'x') + "...\"");
}

struct DrawnTextWarnings : ::testing::Test {
    // What the warning channel got while `draw` drew twice.
    template <class Draw>
    std::string warned(const char* name, Draw draw) {
        kolta::testing::CapturedLog log(name);
        {
            kolta::testing::ChannelCapture capture(kolta::channels::warning(), log.stream());
            draw();
            draw();
            log.stream().flush();
        }
        return log.text();
    }

    std::shared_ptr<gui_test::BoxFont> font = std::make_shared<gui_test::BoxFont>(10, 20, 15);
    // The layouts of the controls the cases draw.
    gui_test::Scratch scratch{"drawn_text"};
    gui_test::PropertyDatabases databases{
        scratch,
        "<root><quests><title position='0; 0'/></quests><dialogs><balloon position='0; 0'/></dialogs>"
        "<t position='0; 0'><count position='0; 0'/><list position='0; 0'><line position='0; 0'/></list>"
        "<sliding position='0; 0'/><fits position='0; 0'/></t></root>"};
    Fw::MemoryImage target{nullptr};
    Fw::Graphics g{&target};
    DrawnTextWarnings() {
        target.Create(300, 100);
        g.ResetClip();
    }
};

// Each case is a spot of its own place, so that the once-per-place rule of one case
// does not hide another.
TEST_F(DrawnTextWarnings, ATextSpotWarnsOnceForEachFaultOfItsPlace) {
    const struct {
        const char* path;
        const wchar_t* text;
        int height;
        int vertical;
        bool with_font;
        const char* expected;
    } cases[] = {
        {"root/t/ok", L"Pick a pear", 20, 0, true, ""},
        {"root/t/param", L"Won %count% times", 20, 0, true,
         "warning: Text with an unreplaced parameter: root/t/param\n"},
        {"root/t/path", L"root/shop/price/@text", 20, 0, true, "warning: Text with a layout path: root/t/path\n"},
        {"root/t/short", L"Bring three wings", 12, 0, true, "warning: Text cut at its box: root/t/short\n"},
        {"root/t/centred", L"Bring", 12, 1, true, "warning: Text cut at its box: root/t/centred\n"},
        {"root/t/bottom", L"Bring", 12, 2, true, "warning: Text cut at its box: root/t/bottom\n"},
        {"root/t/tall", L"Bring", 60, 2, true, ""},
        {"root/t/font", L"Apple", 20, 0, false, "warning: Text without its font: root/t/font\n"},
    };
    for (const auto& c : cases) {
        kolta::fw::TextSpot spot;
        spot.set_path(c.path);
        if (c.with_font) spot.set_font(font);
        spot.set_rect(0, 0, 300, c.height);
        spot.set_rect_alignment_ver(c.vertical);
        spot.set_text(c.text);
        EXPECT_EQ(warned("drawn_text_case", [&] { spot.draw(&g); }), c.expected) << c.path;
    }
}

TEST_F(DrawnTextWarnings, ATextSpotLooksAgainOnceItsTextChanges) {
    kolta::fw::TextSpot spot;
    spot.set_path("root/t/changed");
    spot.set_font(font);
    spot.set_rect(0, 0, 300, 20);
    spot.set_text(L"Day 1");
    EXPECT_EQ(warned("changed_1", [&] { spot.draw(&g); }), "");
    spot.set_text(L"Day %day%");
    EXPECT_EQ(warned("changed_2", [&] { spot.draw(&g); }),
              "warning: Text with an unreplaced parameter: root/t/changed\n");
}

TEST_F(DrawnTextWarnings, AStringSpotNamesItsTextAndDrawsTheFeet) {
    font->feet = 3;
    kolta::fw::StringSpot spot;
    spot.set_font(font);
    spot.set_text(L"+8 %exp%");
    const auto [width, height] = spot.get_dimensions();
    spot.set_rect(0, 0, width, height);
    EXPECT_EQ(warned("string_spot", [&] { spot.draw(&g); }),
              "warning: Text with an unreplaced parameter: \"+8 %exp%\"\n");
    // The box font's ink reaches `feet` rows below its height: the picture the line is
    // drawn into holds them.
    ASSERT_FALSE(font->calls.empty());
    EXPECT_GE(font->calls.back().clip.mHeight, height + font->feet) << "the feet below the font's height are cut";
}

TEST_F(DrawnTextWarnings, AStringSpotWithoutAFontSaysSo) {
    kolta::fw::StringSpot spot;
    spot.set_text(L"+16 gold");
    spot.set_rect(0, 0, 100, 20);
    EXPECT_EQ(warned("string_spot_font", [&] { spot.draw(&g); }), "warning: Text without its font: \"+16 gold\"\n");
}

// A control of a path that draws what the test gives it, as the game's controls draw
// their texts: markup, a text spot or the drawing context's own strings.
class Drawer : public kolta::fw::Control {
public:
    Drawer(const std::string& path, std::function<void(Fw::Graphics&)> draw, Fw::Rect rect)
        : Control(path, kolta::fw::common_property_manager_id), draw_(std::move(draw)) {
        set_position({rect.mX, rect.mY});
        set_dimensions({rect.mWidth, rect.mHeight});
    }
    void on_draw(Fw::Graphics* g) override {
        if (g && draw_) draw_(*g);
    }

private:
    std::function<void(Fw::Graphics&)> draw_;
};

// Drawn as the widget manager draws the screens: each control clipped to its box.
kolta::fw::Control& clipped(kolta::fw::Control& control) {
    control.get_widget()->mWidgetFlagsMod.mAddFlags |= Fw::WF_CLIP;
    return control;
}

// Marked-up words (a quest's title, a balloon) are looked over where they are drawn and
// named by the control that draws them.
TEST_F(DrawnTextWarnings, AMarkupTextIsLookedOverWhereItsWordsAreDrawn) {
    kolta::fw::TextMarkup markup;
    markup.set_font(font);
    markup.set_text(L"Catch %count% more #color=(FFFF0000)bugs#color=()");
    Drawer title("root/quests/title", [&](Fw::Graphics& into) { markup.draw(&into); }, {0, 0, 300, 40});
    EXPECT_EQ(warned("markup", [&] { title.draw_at(g, 0, 0); }),
              "warning: Text with an unreplaced parameter: root/quests/title\n");
    kolta::fw::TextMarkup fontless;
    fontless.set_text(L"Thank you!");
    Drawer balloon("root/dialogs/balloon", [&](Fw::Graphics& into) { fontless.draw(&into); }, {0, 0, 300, 40});
    EXPECT_EQ(warned("markup_font", [&] { balloon.draw_at(g, 0, 0); }),
              "warning: Text without its font: root/dialogs/balloon\n");
}

// A line wider than its box: a text spot's own line, and a string the control draws itself,
// which the control's clip cuts off at its side.
TEST_F(DrawnTextWarnings, AOneLineTextWiderThanItsBoxIsCutSideways) {
    kolta::fw::TextSpot spot;
    spot.set_path("root/t/wide");
    spot.set_font(font);
    spot.set_wrap_words(false);
    spot.set_rect(0, 0, 100, 20);
    spot.set_text(L"Congratulations");
    EXPECT_EQ(warned("wide_spot", [&] { spot.draw(&g); }), "warning: Text cut at its box: root/t/wide\n");
    Drawer count("root/t/count", [&](Fw::Graphics& into) {
        into.SetFont(font);
        into.DrawString(L"0 / 5 cups", 0, 15);
    }, {10, 10, 60, 20});
    EXPECT_EQ(warned("narrow_control", [&] { clipped(count).draw_at(g, 0, 0); }), "warning: Text cut at its box: root/t/count\n");
}

// What the box itself loses is no cut of its text: a line of a list scrolled under its
// window, a panel that slides in from beyond the window's edge. A text within its box and
// its clip says nothing.
TEST_F(DrawnTextWarnings, AClipThatCutsTheWholeBoxCutsNoText) {
    const auto line = [&](Fw::Graphics& into) {
        into.SetFont(font);
        into.DrawString(L"Anna 3 days", 0, 15);
    };
    kolta::fw::Control window("root/t/list", kolta::fw::common_property_manager_id);
    window.set_dimensions({200, 30});
    Drawer scrolled("root/t/list/line", line, {0, 20, 200, 20});
    window.add_child(scrolled);
    EXPECT_EQ(warned("scrolled", [&] { clipped(window).draw_at(g, 0, 0); }), "");
    Drawer sliding("root/t/sliding", line, {-40, 0, 200, 20});
    EXPECT_EQ(warned("sliding", [&] { clipped(sliding).draw_at(g, 0, 0); }), "");
    Drawer fits("root/t/fits", line, {0, 0, 200, 20});
    EXPECT_EQ(warned("fits", [&] { clipped(fits).draw_at(g, 0, 0); }), "");
}

}  // namespace
