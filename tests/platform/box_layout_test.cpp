#include "platform/box_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::BoxDecoded;
using platform::BoxRequest;

// Characters of 7 pixels, "…" of 9, a blank of 3: the box's own font is near this.
int advance(char32_t c) { return c == U'\u2026' ? 9 : c == U' ' ? 3 : 7; }

std::string many_lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

// A request travels whole through the pipe, however odd its bytes, and only a whole one reads.
TEST(BoxLayout, RequestsTravelWholeAndBrokenOnesDoNotRead) {
    const std::string odd_texts[] = {
        "",
        "plain",
        std::string("nul\0inside", 10),
        "\xff\xfe broken \xc3",
        "line\r\nline\rline\n",
        std::string(200 * 1024, 'x'),
        "12\n34",
    };
    for (const std::string& text : odd_texts) {
        BoxRequest request{platform::kBoxWarning, "Caption\n2", text, {{5, "Yes", 1}, {7, "", 2}}};
        const std::string bytes = platform::encode_box_request(request);
        BoxRequest read;
        ASSERT_EQ(platform::decode_box_request(bytes, read), BoxDecoded::whole) << text.size();
        EXPECT_EQ(read.flags, request.flags);
        EXPECT_EQ(read.caption, request.caption);
        EXPECT_EQ(read.text, text.substr(0, platform::kBoxMaxTextBytes));
        EXPECT_EQ(platform::box_text_cut_for_sending(request), text.size() > platform::kBoxMaxTextBytes);
        ASSERT_EQ(read.buttons.size(), 2u);
        EXPECT_EQ(read.buttons[1].id, 7);
        EXPECT_EQ(read.buttons[1].flags, 2u);
        // Every start of the bytes is a request still coming.
        for (std::size_t cut : {std::size_t{0}, std::size_t{3}, bytes.size() / 2, bytes.size() - 1})
            EXPECT_EQ(platform::decode_box_request(bytes.substr(0, cut), read), BoxDecoded::partial) << cut;
        EXPECT_EQ(platform::decode_box_request(bytes + "x", read), BoxDecoded::bad);
    }
    BoxRequest read;
    EXPECT_EQ(platform::decode_box_request("not a box\n", read), BoxDecoded::bad);
    EXPECT_EQ(platform::decode_box_request("box 1\n1x\n", read), BoxDecoded::bad);
    EXPECT_EQ(platform::decode_box_request("box 1\n99999999999999999999\n", read), BoxDecoded::bad);
}

TEST(BoxLayout, TheTextIsDrawnWithoutControlCharacters) {
    EXPECT_EQ(platform::box_characters("a\r\nb\rc\nd"), U"a\nb\nc\nd");
    EXPECT_EQ(platform::box_characters("tab\there"), U"tab    here");
    EXPECT_EQ(platform::box_characters(std::string("bell\a nul\0 del\x7f", 15)), U"bell nul del");
    EXPECT_EQ(platform::box_characters("\xff"), U"\uFFFD");
    EXPECT_EQ(platform::box_characters("\xd0\x9f\xd1\x80\xd0\xb8"), U"\u041F\u0440\u0438");
}

// Lines wrap at blanks, a word wider than the box between its characters; a text longer
// than the box ends in "…" and says it is cut.
TEST(BoxLayout, LinesWrapAndALongTextIsCut) {
    const auto lines = [](const std::u32string& text, int width, int max) {
        return platform::box_lines(text, width, max, advance);
    };
    auto shown = lines(U"one two three", 7 * 7 + 3, 10);
    ASSERT_EQ(shown.lines.size(), 2u);
    EXPECT_EQ(shown.lines[0], U"one two");
    EXPECT_EQ(shown.lines[1], U"three");
    EXPECT_FALSE(shown.cut);
    shown = lines(U"abcdefghij", 7 * 4, 10);
    ASSERT_EQ(shown.lines.size(), 3u);
    EXPECT_EQ(shown.lines[2], U"ij");
    shown = lines(U"a\n\nb", 100, 10);
    ASSERT_EQ(shown.lines.size(), 3u);
    EXPECT_EQ(shown.lines[1], U"");
    shown = lines(U"", 100, 10);
    EXPECT_EQ(shown.lines.size(), 1u);
    // A box narrower than one character still takes a character a line.
    EXPECT_EQ(lines(U"abc", 1, 10).lines.size(), 3u);

    shown = lines(platform::box_characters(many_lines(3000)), 560, 30);
    ASSERT_EQ(shown.lines.size(), 30u);
    EXPECT_TRUE(shown.cut);
    EXPECT_EQ(shown.lines[0], U"line 0");
    EXPECT_EQ(shown.lines.back().back(), U'\u2026');
    EXPECT_FALSE(lines(platform::box_characters(many_lines(29)), 560, 30).cut);
    // One line of 200 KiB is cut as well, and quickly: only what is shown is laid out.
    shown = lines(std::u32string(200 * 1024, U'w'), 560, 30);
    EXPECT_EQ(shown.lines.size(), 30u);
    EXPECT_TRUE(shown.cut);
    for (const std::u32string& line : shown.lines) EXPECT_LE(platform::box_line_width(line, advance), 560);
}

TEST(BoxLayout, ALabelTooWideEndsInAnEllipsis) {
    EXPECT_EQ(platform::box_fitted_line(U"short", 100, advance), U"short");
    const std::u32string fitted = platform::box_fitted_line(U"a rather long label", 60, advance);
    EXPECT_LE(platform::box_line_width(fitted, advance), 60);
    EXPECT_EQ(fitted.back(), U'\u2026');
}

// However many lines and buttons are asked for, the box keeps a size a screen holds, every
// button lies inside it and none over another or over the text.
TEST(BoxLayout, ABoxOfThousandsOfLinesOrHundredsOfButtonsKeepsItsSize) {
    struct Case {
        const char* name;
        int lines;
        int buttons;
    };
    for (const Case& c : {Case{"a line, no button", 1, 0}, Case{"3,000 lines", 3000, 2}, Case{"200 buttons", 3, 200},
                          Case{"both", 3000, 200}}) {
        BoxRequest request{platform::kBoxError, "Error", many_lines(c.lines), {}};
        for (int i = 0; i < c.buttons; ++i) request.buttons.push_back({i, "Button " + std::to_string(i), 0});
        const platform::BoxLayout layout = platform::lay_out_box(request, 17, advance);
        EXPECT_LE(layout.width, 800) << c.name;
        EXPECT_LE(layout.height, 720) << c.name;
        EXPECT_TRUE(layout.icon) << c.name;
        EXPECT_EQ(layout.text.cut, c.lines > 30) << c.name;
        const std::size_t expected = c.buttons == 0 ? 1 : std::min<std::size_t>(c.buttons, platform::kBoxMaxButtons);
        ASSERT_EQ(layout.buttons.size(), expected) << c.name;
        const int text_bottom = layout.text_y + static_cast<int>(layout.text.lines.size()) * layout.line_height;
        for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
            const platform::BoxRect& b = layout.buttons[i];
            EXPECT_GE(b.x, 0) << c.name;
            EXPECT_LE(b.x + b.width, layout.width) << c.name;
            EXPECT_GE(b.y, text_bottom) << c.name;
            EXPECT_LE(b.y + b.height, layout.height) << c.name;
            for (std::size_t j = 0; j < i; ++j) {
                const platform::BoxRect& o = layout.buttons[j];
                const bool apart = b.x >= o.x + o.width || o.x >= b.x + b.width || b.y >= o.y + o.height ||
                                   o.y >= b.y + b.height;
                EXPECT_TRUE(apart) << c.name << ": buttons " << j << " and " << i;
            }
        }
    }
    const platform::BoxLayout ok = platform::lay_out_box(BoxRequest{0, "Plain", "text", {}}, 17, advance);
    EXPECT_FALSE(ok.icon);
    ASSERT_EQ(ok.labels.size(), 1u);
    EXPECT_EQ(ok.labels[0], U"OK");
    EXPECT_EQ(ok.ids[0], 0);
}

}  // namespace
