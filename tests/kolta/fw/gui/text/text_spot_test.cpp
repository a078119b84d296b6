#include "kolta/fw/gui/text/text_spot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kolta/fw/gui/fakes.h"
#include "framework/images/memory_image.h"

namespace {

using kolta::fw::TextSpot;

struct TextSpotLayout : ::testing::Test {
    TextSpotLayout() {
        spot.set_font(font);
        spot.set_rect(0, 0, 100, 200);
        target.Create(200, 200);
    }

    std::vector<std::wstring> lines() {
        std::vector<std::wstring> out;
        for (int i = 0; i < spot.get_line_count(); ++i) out.push_back(spot.get_line(i));
        return out;
    }

    std::shared_ptr<gui_test::BoxFont> font = std::make_shared<gui_test::BoxFont>(10, 20, 15);
    TextSpot spot;
    Fw::MemoryImage target{nullptr};
    Fw::Graphics g{&target};
};

using Lines = std::vector<std::wstring>;

TEST_F(TextSpotLayout, EscapesAndTheChangeCallback) {
    int changes = 0;
    spot.set_on_text_changed([&] { ++changes; });
    spot.set_text(L"say &quot;hi&quot;\\n\\tgo");
    EXPECT_EQ(spot.get_text(), L"say \"hi\"\n    go");
    EXPECT_EQ(lines(), (Lines{L"say \"hi\"", L"    go"}));
    EXPECT_EQ(changes, 1);

    spot.set_text(L"plain");
    spot.set_visible_chars(2);
    spot.set_text(L"plain");
    EXPECT_EQ(changes, 2) << "the same text changes nothing";
    EXPECT_EQ(spot.get_visible_chars(), 2);

    // The stored text is the expanded one: a text with escapes is applied every time.
    spot.set_text(L"a\\nb");
    spot.set_visible_chars(0);
    spot.set_text(L"a\\nb");
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(spot.get_visible_chars(), 4);
}

TEST_F(TextSpotLayout, WrapsAtBlanksAndBreaksLongWordsOnlyWhenAsked) {
    spot.set_text(L"aaaa bbbb cccc");
    EXPECT_EQ(lines(), (Lines{L"aaaa bbbb", L"cccc"}));
    EXPECT_EQ(spot.get_text_dimensions(), std::make_pair(90, 40));

    spot.set_text(L"abcdefghijklm");
    EXPECT_EQ(lines(), (Lines{L"abcdefghij", L"klm"}));
    spot.set_wrap_words(false);
    spot.set_text(L"abcdefghijklmn");
    EXPECT_EQ(lines(), (Lines{L"abcdefghijklmn"}));

    // A narrower spot lays its text out again.
    spot.set_wrap_words(true);
    spot.set_text(L"aaaa bbbb cccc");
    spot.set_dimensions(50, 200);
    EXPECT_EQ(lines(), (Lines{L"aaaa", L"bbbb", L"cccc"}));
    spot.fit_to_text();
    EXPECT_EQ(spot.get_dimensions(), std::make_pair(40, 60));
}

TEST_F(TextSpotLayout, ParagraphsGetIndentAndSpacingButContinuationsDoNot) {
    spot.set_paragraph_offsets(10, 5);
    spot.set_text(L"aaaa bbbb\\ncc");
    spot.set_dimensions(80, 200);
    EXPECT_EQ(lines(), (Lines{L"aaaa", L"bbbb", L"cc"}));
    EXPECT_EQ(spot.get_line_offset(0), std::make_pair(10, 0));
    EXPECT_EQ(spot.get_line_offset(1), std::make_pair(0, 0));
    EXPECT_EQ(spot.get_line_offset(2), std::make_pair(10, 5));
    EXPECT_EQ(spot.get_line_offset(3), std::make_pair(0, 0));
    EXPECT_EQ(spot.get_text_dimensions(), std::make_pair(50, 65));
}

TEST_F(TextSpotLayout, LinesAreAlignedInTheRectangleOrAsABlock) {
    spot.set_text(L"aaaaaa\\nbb");
    struct Case {
        int align;
        int hor;
        int ver;
        std::vector<int> xs;
        int first_y;
    };
    const Case cases[] = {
        {0, 0, 0, {0, 0}, 15},   {1, 0, 0, {20, 40}, 15}, {2, 0, 0, {40, 80}, 15},
        {0, 1, 1, {20, 20}, 95}, {0, 2, 2, {40, 40}, 175},
    };
    for (const Case& c : cases) {
        spot.set_align(c.align);
        spot.set_rect_alignment_hor(c.hor);
        spot.set_rect_alignment_ver(c.ver);
        font->calls.clear();
        spot.draw(&g);
        ASSERT_EQ(font->calls.size(), 2u);
        EXPECT_EQ(font->calls[0].x, c.xs[0]) << c.align << " " << c.hor;
        EXPECT_EQ(font->calls[1].x, c.xs[1]) << c.align << " " << c.hor;
        EXPECT_EQ(font->calls[0].y, c.first_y);
        EXPECT_EQ(font->calls[1].y, c.first_y + 20);
    }
}

TEST_F(TextSpotLayout, RevealDrawsSolidThenFadingCharacters) {
    spot.set_color(Fw::Color(10, 20, 30, 200));
    spot.set_text(L"abc de\\nfghij");
    // Four solid, the next two at half alpha, across the line end; nothing after.
    spot.set_visible_chars(4);
    spot.set_appearing(5, 0.5f);
    spot.draw(&g);
    ASSERT_EQ(font->calls.size(), 3u);
    EXPECT_EQ(font->calls[0].text, L"abc ");
    EXPECT_EQ(font->calls[0].color.mAlpha, 200);
    EXPECT_EQ(font->calls[1].text, L"de");
    EXPECT_EQ(font->calls[1].x, 40);
    EXPECT_EQ(font->calls[1].color.mAlpha, 100);
    EXPECT_EQ(font->calls[2].text, L"fgh");
    EXPECT_EQ(font->calls[2].color.mAlpha, 100);

    // The fading part starts where the kerned pair would put it.
    font->kerning[{L'b', L'c'}] = -3;
    spot.set_text(L"abcd");
    spot.set_visible_chars(2);
    spot.set_appearing(2, 0.5f);
    font->calls.clear();
    spot.draw(&g);
    ASSERT_EQ(font->calls.size(), 2u);
    EXPECT_EQ(font->calls[1].x, 17);

    // Without a font nothing is laid out, drawn or measured.
    spot.set_font(nullptr);
    font->calls.clear();
    spot.draw(&g);
    EXPECT_TRUE(font->calls.empty());
    EXPECT_EQ(spot.get_text_dimensions(), std::make_pair(0, 0));
}

// A spot fitted to its text keeps the feet of its last line, which reach below the font's
// height: the clip its lines are drawn with ends below them.
TEST_F(TextSpotLayout, AFittedSpotDrawsTheFeetOfItsLastLine) {
    font->feet = 4;
    spot.set_text(L"ab\\ncd");
    spot.fit_to_text();
    ASSERT_EQ(spot.get_text_dimensions(), std::make_pair(20, 40));
    spot.draw(&g);
    ASSERT_EQ(font->calls.size(), 2u);
    const Fw::Rect& clip = font->calls[1].clip;
    EXPECT_GE(clip.mY + clip.mHeight, font->calls[1].y + font->GetDescent() + font->feet);
    EXPECT_LE(clip.mY + clip.mHeight, 40 + font->feet + 1) << "no more than the feet below the rect";
}

}  // namespace
