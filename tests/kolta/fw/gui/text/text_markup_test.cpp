#include "kolta/fw/gui/text/text_markup.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kolta/fw/gui/fakes.h"
#include "framework/images/memory_image.h"

namespace {

using kolta::fw::TextMarkup;

class RecordingFonts : public TextMarkup::FontLoader {
public:
    std::shared_ptr<Fw::Font> load(const std::string& name) override {
        asked.push_back(name);
        const auto found = fonts.find(name);
        return found == fonts.end() ? nullptr : found->second;
    }
    std::vector<std::string> asked;
    std::map<std::string, std::shared_ptr<Fw::Font>> fonts;
};

class Pictures : public TextMarkup::ImageLoader {
public:
    std::shared_ptr<Fw::Image> load(const std::string& name) override {
        if (name != "coin") return nullptr;
        auto image = std::make_shared<Fw::MemoryImage>(nullptr);
        image->Create(30, 40);
        return image;
    }
};

// Blocks as "text@x,y", images as "[img]@x,y".
struct TextMarkupLayout : ::testing::Test {
    TextMarkupLayout() { markup.set_font(font); }

    std::vector<std::string> blocks() {
        std::vector<std::string> out;
        for (size_t i = 0; i < markup.get_block_count(); ++i) {
            const TextMarkup::Block& b = markup.get_block(i);
            std::string text = b.image ? "[img]" : std::string(b.text.begin(), b.text.end());
            out.push_back(text + "@" + std::to_string(b.x) + "," + std::to_string(b.y));
        }
        return out;
    }

    std::shared_ptr<gui_test::BoxFont> font = std::make_shared<gui_test::BoxFont>(10, 20, 15);
    TextMarkup markup;
};

using Strings = std::vector<std::string>;

TEST_F(TextMarkupLayout, ColourTagsChangeTheColourUntilTheNextOne) {
    const Fw::Color base(1, 2, 3, 200);
    markup.set_color(base);
    for (const wchar_t* restore : {L"default", L""}) {
        markup.set_text(std::wstring(L"#color=(FF00FF00)abc #color=(") + restore + L")def");
        EXPECT_EQ(blocks(), (Strings{"abc@0,15", "def@40,15"}));
        EXPECT_EQ(markup.get_block(0).color, Fw::Color(0, 255, 0, 255));
        EXPECT_EQ(markup.get_block(1).color, base);
    }

    // Six digits leave alpha 0: invisible, yet the word takes its room.
    markup.set_text(L"#color=(FF0000)x y");
    EXPECT_EQ(blocks(), (Strings{"x@0,15", "y@20,15"}));
    EXPECT_EQ(markup.get_block(0).color, Fw::Color(255, 0, 0, 0));
    markup.set_text(L"#color=(zz)q");
    EXPECT_EQ(markup.get_block(0).color, Fw::Color(0, 0, 0, 0));
}

TEST_F(TextMarkupLayout, WhatIsATagAndWhatStaysText) {
    struct Case {
        const wchar_t* text;
        Strings blocks;
        Fw::Color first_color;
    };
    const Fw::Color white(255, 255, 255, 255);
    const Fw::Color red(255, 0, 0, 255);
    const Case cases[] = {
        // No closing character anywhere: the "#" and all after it are text.
        {L"a#color=(FFFF0000 b", {"a#color=(FFFF0000@0,15", "b@180,15"}, white},
        // A closing character further on ends the value there, blanks dropped.
        {L"#color=(FF FF0000 x)y", {"y@0,15"}, red},
        {L"#colour=(FFFF0000)z", {"#colour=(FFFF0000)z@0,15"}, white},
        {L"#Color=(FFFF0000)z", {"#Color=(FFFF0000)z@0,15"}, white},
        {L"#color:(FFFF0000'z", {"z@0,15"}, red},
        {L"#color='FFFF0000'z", {"z@0,15"}, red},
        {L"#color=FFFF0000 z", {"#color=FFFF0000@0,15", "z@160,15"}, white},
        {L"ab#color=(FFFF0000)cd", {"ab@0,15", "cd@20,15"}, white},
        {L"one\\ntwo\\x", {"one@0,15", "two\\x@0,35"}, white},
    };
    for (const Case& c : cases) {
        markup.set_text(c.text);
        EXPECT_EQ(blocks(), c.blocks) << std::string(c.text, c.text + wcslen(c.text));
        EXPECT_EQ(markup.get_block(0).color, c.first_color);
    }
}

TEST_F(TextMarkupLayout, FontAndImageTagsGoThroughTheLoaders) {
    auto fonts = std::make_shared<RecordingFonts>();
    auto big = std::make_shared<gui_test::BoxFont>(20, 30, 25);
    fonts->fonts["TimesNewRoman"] = big;
    markup.set_font_loader(fonts);
    markup.set_text(L"a #font=(Times New Roman)b #font=(default)c #font=(nothing)d#font=()e");
    EXPECT_TRUE(fonts->asked.empty()) << "the text is parsed when it is first needed";
    // The tallest font sets the line and every block sits on its bottom; an unknown font
    // leaves a block that takes no room.
    EXPECT_EQ(blocks(), (Strings{"a@0,25", "b@20,25", "c@60,25", "d@80,0", "e@80,25"}));
    EXPECT_EQ(fonts->asked, (std::vector<std::string>{"TimesNewRoman", "nothing"}));
    EXPECT_EQ(markup.get_block(1).font, big);
    EXPECT_EQ(markup.get_block(3).font, nullptr);
    EXPECT_EQ(markup.get_text_dimensions(), std::make_pair(90, 30));

    markup.set_image_loader(std::make_shared<Pictures>());
    markup.set_max_width(50);
    markup.set_text(L"#image=(coin)ab#image=(none)#image=(coin)");
    // The second coin overflows the 50-pixel line and starts the next one.
    EXPECT_EQ(blocks(), (Strings{"[img]@0,0", "ab@30,35", "[img]@0,40"}));
    EXPECT_EQ(markup.get_text_dimensions(), std::make_pair(50, 80));
}

TEST_F(TextMarkupLayout, WrappingAtTheMaximumWidth) {
    // Two blanks: the second word two blank widths after the first.
    markup.set_text(L"ab  cd");
    EXPECT_EQ(blocks(), (Strings{"ab@0,15", "cd@40,15"}));

    markup.set_text(L"aaa bbb ccc");
    markup.set_max_width(75);
    EXPECT_EQ(blocks(), (Strings{"aaa@0,15", "bbb@40,15", "ccc@0,35"}));
    EXPECT_EQ(markup.get_text_dimensions(), std::make_pair(70, 40));

    // An over-long word is cut into the characters that fit, at least one a line.
    markup.set_text(L"abcdefg");
    markup.set_max_width(25);
    EXPECT_EQ(blocks(), (Strings{"ab@0,15", "cd@0,35", "ef@0,55", "g@0,75"}));
    markup.set_max_width(0);
    EXPECT_EQ(markup.get_block_count(), 7u);
    EXPECT_EQ(markup.get_block(6).y, 6 * 20 + 15);
    markup.set_max_width(-1);
    EXPECT_EQ(blocks(), (Strings{"abcdefg@0,15"}));
}

TEST_F(TextMarkupLayout, LineOffsetsAndAlignment) {
    markup.set_line_offset(4);
    markup.set_text(L"ab\\ncd");
    const auto plain = markup.get_text_dimensions();
    EXPECT_EQ(plain, std::make_pair(20, 44));
    markup.set_text(L"ab\\ncd\\n");
    EXPECT_EQ(markup.get_text_dimensions(), std::make_pair(20, 48));

    markup.set_line_offset(0);
    markup.set_text(L"aaaaaaaaaa\\nbbbb");
    markup.set_h_align(1);
    EXPECT_EQ(blocks(), (Strings{"aaaaaaaaaa@0,15", "bbbb@30,35"}));
    markup.set_h_align(2);
    EXPECT_EQ(blocks(), (Strings{"aaaaaaaaaa@0,15", "bbbb@60,35"}));
    markup.set_h_align(7);
    EXPECT_EQ(blocks(), (Strings{"aaaaaaaaaa@0,15", "bbbb@0,35"}));
}

TEST_F(TextMarkupLayout, AWordWiderThanItsLettersEndsOnALineOfItsOwn) {
    // Pair spacing makes "ab" 30 wide while a and b are 10 each: no letter overflows 25.
    font->kerning[{L'a', L'b'}] = 10;
    markup.set_max_width(25);
    markup.set_text(L"x ab y");
    EXPECT_EQ(blocks(), (Strings{"x@0,15", "ab@0,35", "y@0,55"}));
    markup.set_text(L"ab");
    EXPECT_EQ(blocks(), (Strings{"ab@0,15"}));
}

TEST_F(TextMarkupLayout, DrawsPreparedBlocksAtTheOriginWithoutMeasuringAgain) {
    Fw::MemoryImage target(nullptr);
    target.Create(100, 60);
    Fw::Graphics g(&target);
    markup.set_text(L"#color=(FFFF0000)ab #color=(00000000)cd");
    markup.set_position(10, 5);
    markup.draw(&g);
    const int measured = font->measured;
    font->calls.clear();
    markup.draw(&g);
    EXPECT_EQ(font->measured, measured);
    ASSERT_EQ(font->calls.size(), 2u);
    EXPECT_EQ(font->calls[0].x, 10);
    EXPECT_EQ(font->calls[0].y, 20);
    EXPECT_EQ(font->calls[1].x, 40);
    EXPECT_EQ(target.get_pixel(12, 10).mRed, 255);
    EXPECT_EQ(target.get_pixel(42, 10).mAlpha, 0);
    // An empty text is parsed again on every call and draws nothing.
    markup.set_text(L"#color=(FF00FF00)");
    font->calls.clear();
    markup.draw(&g);
    EXPECT_TRUE(font->calls.empty());
    EXPECT_EQ(markup.get_text_dimensions(), std::make_pair(0, 0));
}

}  // namespace
