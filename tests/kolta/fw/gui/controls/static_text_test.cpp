#include "kolta/fw/gui/controls/static_text.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "properties/property.h"
#include "properties/property_manager.h"

namespace {

using kolta::math::Dimensions2;

// Turns the text property binding on for one test, as the start-up sequence does.
class TextBinding {
public:
    TextBinding() { kolta::fw::set_text_property_binding(true); }
    ~TextBinding() { kolta::fw::set_text_property_binding(false); }
};

class BoxFonts : public kolta::fw::TextMarkup::FontLoader {
public:
    std::shared_ptr<Fw::Font> load(const std::string& name) override { return name == "box" ? font : nullptr; }
    std::shared_ptr<gui_test::BoxFont> font = std::make_shared<gui_test::BoxFont>();
};

struct StaticTexts : ::testing::Test {
    kolta::properties::Property* property(const std::string& path, const std::string& name) {
        return databases.lang()->properties(path)->property(name);
    }

    TextBinding binding;
    gui_test::Scratch scratch{"static_text"};
    gui_test::PropertyDatabases databases{
        scratch, "<root/>",
        "<root><label font=\"nothing\" dimensions=\"100; 10\"/>"
        "<note font=\"box\" rect_alignment_hor=\"center\" max_width=\"300\" dimensions=\"200; 50\"/>"
        "<plain font=\"box\" dimensions=\"200; 50\"/></root>"};
    gui_test::Skins skins{scratch, "<root/>"};
    std::shared_ptr<gui_test::BoxFont> font = std::make_shared<gui_test::BoxFont>();
};

TEST_F(StaticTexts, AStaticTextIsSizedToItsWrappedText) {
    kolta::fw::StaticText text("root/label");
    EXPECT_EQ(text.get_dimensions(), (Dimensions2<int>{100, 10}));
    EXPECT_EQ(text.spot().get_font(), nullptr) << "a font property naming no resource shows nothing";
    text.set_font(font);
    text.set_text(L"aaaa bbbb ccccccccc");
    text.update_layout();
    EXPECT_EQ(text.get_dimensions(), (Dimensions2<int>{90, 40}));
    EXPECT_EQ(text.spot().get_line_count(), 2);

    property("root/label", "color")->set_value("1; 2; 3; 4");
    EXPECT_EQ(text.spot().get_color(), Fw::Color(1, 2, 3, 4));

    // A running reveal restarts with every new text.
    text.set_typewriter(3, 0.5f);
    text.update_typewriter(0.6f);
    EXPECT_EQ(text.spot().get_visible_chars(), 3);
    text.set_text(L"other words");
    EXPECT_EQ(text.spot().get_visible_chars(), 0);
    text.finish_typewriter();
    EXPECT_TRUE(text.is_typewriter_finished());
    EXPECT_EQ(text.spot().get_visible_chars(), 11);
}

TEST(StaticText, TheTextIsReadBackAsItsSpotStoresIt) {
    kolta::fw::StaticText text;
    text.set_text(L"one\\ntwo");
    EXPECT_EQ(text.get_text(), L"one\ntwo");
    EXPECT_EQ(&text.get_text_spot()->get_text(), &text.get_text());
    text.get_text_spot()->set_text(L"spot");
    EXPECT_EQ(text.get_text(), L"spot");
}

TEST_F(StaticTexts, AMarkupTextIsPlacedByItsAlignments) {
    auto fonts = std::make_shared<BoxFonts>();
    kolta::fw::StaticTextMarkup note("root/note", fonts, nullptr, std::string());
    note.set_text(std::wstring(12, L'a'));
    EXPECT_EQ(note.get_markup().get_position(), std::make_pair(40, 0));
    note.set_color(Fw::Color(9, 9, 9, 255));
    EXPECT_EQ(note.get_markup().get_position(), std::make_pair(40, 0));

    property("root/note", "rect_alignment_ver")->set_value("middle");
    EXPECT_EQ(note.get_markup().get_position(), std::make_pair(40, 0)) << "not a vertical word";
    property("root/note", "rect_alignment_ver")->set_value("bottom");
    EXPECT_EQ(note.get_markup().get_position(), std::make_pair(40, 30));
    property("root/note", "h_align")->set_value("right");
    EXPECT_EQ(note.get_markup().get_h_align(), 2);
    note.set_rect_alignment_hor(2);
    EXPECT_EQ(note.get_markup().get_position(), std::make_pair(80, 30));
    note.fit_to_text();
    EXPECT_EQ(note.get_dimensions(), (Dimensions2<int>{120, 20}));

    // Without a "max_width" the text wraps at 50 pixels.
    kolta::fw::StaticTextMarkup plain("root/plain", fonts, nullptr, std::string());
    plain.set_text(L"aaaa bbbb");
    EXPECT_EQ(plain.get_markup().get_max_width(), 50);
    EXPECT_EQ(plain.get_markup().get_text_dimensions(), std::make_pair(40, 40));
}

}  // namespace
