#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "framework/fonts/image_font.h"
#include "framework/image_files/image_lib.h"
#include "framework/image_files/image_fixtures.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/fonts/text_fixtures.h"

namespace {

using text_test::Drawn;
using text_test::BigImage;
using text_test::FakeFont;

using Context = text_test::TextContext;

const Fw::Color kGreen(0, 128, 0, 200);

struct Piece {
    int x;
    std::wstring text;
    Fw::Color color;
};

struct ColoredCase {
    const char* name;
    std::wstring text;
    int width;
    int justification;
    int start;
    int length;
    bool colour_codes;
    std::vector<Piece> pieces;
    int result;
    Fw::Color color_after;
};

TEST(GraphicsText, DrawColoredStringCases) {
    const Fw::Color red(255, 0, 0, 200);
    const Fw::Color black(0, 0, 0, 200);
    const std::vector<ColoredCase> cases = {
        {"plain", L"AB", 0, -1, 0, -1, true, {{3, L"AB", kGreen}}, 20, kGreen},
        {"red code", L"A^FF0000^B", 0, -1, 0, -1, true, {{3, L"A", kGreen}, {13, L"B", red}}, 20, red},
        {"lower-case hex", L"^ff8000^A", 0, -1, 0, -1, true, {{3, L"A", Fw::Color(255, 128, 0, 200)}}, 10,
         Fw::Color(255, 128, 0, 200)},
        {"two carets are one", L"a^^b", 0, -1, 0, -1, true, {{3, L"a^b", kGreen}}, 27, kGreen},
        {"old colour", L"A^FF0000^B^oldclr^C", 0, -1, 0, -1, true,
         {{3, L"A", kGreen}, {13, L"B", red}, {23, L"C", kGreen}}, 30, kGreen},
        {"o code other than oldclr is black", L"A^oXXXXX^B", 0, -1, 0, -1, true,
         {{3, L"A", kGreen}, {13, L"B", black}}, 20, black},
        {"non-hex digits count as 0", L"^G0FF0Z^A", 0, -1, 0, -1, true,
         {{3, L"A", Fw::Color(0, 255, 0, 200)}}, 10, Fw::Color(0, 255, 0, 200)},
        {"code cut off by the end stops the scan", L"AB^FF00", 0, -1, 0, -1, true, {{3, L"AB", kGreen}}, 20,
         kGreen},
        {"lone caret at the end", L"A^", 0, -1, 0, -1, true, {{3, L"A", kGreen}}, 10, kGreen},
        {"the closing caret is not checked", L"AB^FF00^CD", 0, -1, 0, -1, true, {{3, L"AB", kGreen}}, 20,
         Fw::Color(255, 0, 12, 200)},
        {"range", L"ABCDE", 0, -1, 1, 2, true, {{3, L"BC", kGreen}}, 20, kGreen},
        {"range past the end", L"ABCDE", 0, -1, 3, 100, true, {{3, L"DE", kGreen}}, 20, kGreen},
        {"negative length is the rest", L"ABCDE", 0, -1, 2, -5, true, {{3, L"CDE", kGreen}}, 30, kGreen},
        {"negative start is the beginning", L"AB", 0, -1, -4, -1, true, {{3, L"AB", kGreen}}, 20, kGreen},
        {"centred", L"AB", 100, 0, 0, -1, true, {{43, L"AB", kGreen}}, 20, kGreen},
        {"right", L"AB", 100, 1, 0, -1, true, {{83, L"AB", kGreen}}, 20, kGreen},
        {"left ignores the width", L"AB", 100, -1, 0, -1, true, {{3, L"AB", kGreen}}, 20, kGreen},
        {"centred with a code keeps the first colour", L"A^FF0000^B", 100, 0, 0, -1, true,
         {{43, L"A", kGreen}, {53, L"B", red}}, 20, red},
        {"codes switched off", L"A^FF0000^B", 0, -1, 0, -1, false, {{3, L"A^FF0000^B", kGreen}}, 94, kGreen},
        {"empty", L"", 0, -1, 0, -1, true, {}, 0, kGreen},
    };
    for (const ColoredCase& c : cases) {
        Context ctx;
        ctx.g.SetColor(kGreen);
        ctx.g.mWriteColoredString = c.colour_codes;
        const int result = ctx.g.DrawColoredString(c.text, 3, 9, c.width, c.justification, true, c.start, c.length);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(ctx.g.GetColor(), c.color_after) << c.name;
        std::vector<Drawn> drawn;
        for (const Drawn& d : ctx.drawn()) {
            if (!d.text.empty()) drawn.push_back(d);
        }
        ASSERT_EQ(drawn.size(), c.pieces.size()) << c.name;
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].x, c.pieces[i].x) << c.name << " piece " << i;
            EXPECT_EQ(drawn[i].y, 9) << c.name;
            EXPECT_EQ(drawn[i].text, c.pieces[i].text) << c.name << " piece " << i;
            EXPECT_EQ(drawn[i].color, c.pieces[i].color) << c.name << " piece " << i;
        }
    }
}

TEST(GraphicsText, MeasuringOnlyDrawsNothingButTakesTheColour) {
    Context ctx;
    ctx.g.SetColor(kGreen);
    EXPECT_EQ(ctx.g.DrawColoredString(L"A^0000FF^BC", 0, 0, 100, 0, false), 30);
    EXPECT_TRUE(ctx.drawn().empty());
    EXPECT_EQ(ctx.g.GetColor(), Fw::Color(0, 0, 255, 200));
}

TEST(GraphicsText, ExplicitBaseColour) {
    Context ctx;
    ctx.g.SetColor(kGreen);
    ctx.g.DrawColoredString(L"^FF0000^A^oldclr^B", 0, 0, 0, -1, true, 0, -1, int32_t(0xFF0000FFu));
    ASSERT_EQ(ctx.drawn().size(), 2u);
    EXPECT_EQ(ctx.drawn()[0].color, Fw::Color(255, 0, 0, 200));
    EXPECT_EQ(ctx.drawn().back().color, Fw::Color(0, 0, 255, 200));
}

TEST(GraphicsText, WithoutAFontNothingHappens) {
    BigImage image;
    Fw::Graphics g(&image);
    g.DrawString(L"AB", 0, 0);
    EXPECT_EQ(g.DrawColoredString(L"AB", 0, 0, 0, -1), 0);
    EXPECT_EQ(g.DrawWrappedString(Fw::Rect{0, 0, 100, 0}, L"AB"), 0);
}

TEST(GraphicsText, DrawStringPassesColourAndClip) {
    Context ctx;
    ctx.g.SetColor(kGreen);
    ctx.g.DrawString(L"xy", 4, 5);
    ASSERT_EQ(ctx.drawn().size(), 1u);
    EXPECT_EQ(ctx.drawn()[0].g, &ctx.g);
    EXPECT_EQ(ctx.drawn()[0].x, 4);
    EXPECT_EQ(ctx.drawn()[0].y, 5);
    EXPECT_EQ(ctx.drawn()[0].color, kGreen);
}

struct Line {
    int x, y;
    std::wstring text;
};

struct WrapCase {
    const char* name;
    Fw::Rect rect;
    std::wstring text;
    int line_spacing;
    int justification;
    std::vector<Line> lines;
    int height;
    int widest;
};

// With the fake font the first baseline is 7 and a line takes 14: n lines are 14 n - 3 high.
TEST(GraphicsText, DrawWrappedStringCases) {
    const std::vector<WrapCase> cases = {
        {"fits", {0, 0, 100, 0}, L"AAA BBB", -1, -1, {{0, 7, L"AAA BBB"}}, 11, 65},
        {"wraps at the space", {0, 0, 50, 0}, L"AAA BBB", -1, -1, {{0, 7, L"AAA"}, {0, 21, L"BBB"}}, 25, 30},
        {"spaces after the break are skipped", {0, 0, 33, 0}, L"AAA   BBB", -1, -1,
         {{0, 7, L"AAA"}, {0, 21, L"BBB"}}, 25, 30},
        {"long word is cut", {0, 0, 25, 0}, L"AAAAAAA", -1, -1,
         {{0, 7, L"AA"}, {0, 21, L"AA"}, {0, 35, L"AA"}, {0, 49, L"A"}}, 53, 20},
        {"at least one character per line", {0, 0, 5, 0}, L"AAA", -1, -1,
         {{0, 7, L"A"}, {0, 21, L"A"}, {0, 35, L"A"}}, 39, 10},
        {"long word after a short one", {0, 0, 25, 0}, L"A BBBB", -1, -1,
         {{0, 7, L"A"}, {0, 21, L"BB"}, {0, 35, L"BB"}}, 39, 20},
        {"newline", {0, 0, 100, 0}, L"AB\nC", -1, -1, {{0, 7, L"AB"}, {0, 21, L"C"}}, 25, 20},
        {"newline keeps leading spaces", {0, 0, 100, 0}, L"AB\n C", -1, -1, {{0, 7, L"AB"}, {0, 21, L" C"}},
         25, 20},
        {"trailing newline adds a line", {0, 0, 100, 0}, L"AB\n", -1, -1, {{0, 7, L"AB"}}, 25, 20},
        {"empty line", {0, 0, 100, 0}, L"AB\n\nC", -1, -1, {{0, 7, L"AB"}, {0, 35, L"C"}}, 39, 20},
        {"colour codes take no room", {0, 0, 35, 0}, L"AA ^FF0000^BB", -1, -1, {{0, 7, L"AA"}, {0, 21, L"BB"}}, 25,
         20},
        {"two carets are one character", {0, 0, 100, 0}, L"A^^B", -1, -1, {{0, 7, L"A^B"}}, 11, 27},
        {"line spacing", {0, 0, 50, 0}, L"AAA BBB", 20, -1, {{0, 7, L"AAA"}, {0, 27, L"BBB"}}, 31, 30},
        {"centred", {0, 0, 100, 0}, L"AB", -1, 0, {{40, 7, L"AB"}}, 11, 20},
        {"right", {0, 0, 100, 0}, L"AB", -1, 1, {{80, 7, L"AB"}}, 11, 20},
        {"rectangle position", {5, 100, 100, 0}, L"AB", -1, -1, {{5, 107, L"AB"}}, 11, 20},
    };
    for (const WrapCase& c : cases) {
        Context ctx;
        int widest = 0;
        const int height = ctx.g.DrawWrappedString(c.rect, c.text, c.line_spacing, c.justification, &widest);
        EXPECT_EQ(height, c.height) << c.name;
        EXPECT_EQ(widest, c.widest) << c.name;
        std::vector<Drawn> drawn;
        for (const Drawn& d : ctx.drawn()) {
            if (!d.text.empty()) drawn.push_back(d);
        }
        ASSERT_EQ(drawn.size(), c.lines.size()) << c.name;
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].x, c.lines[i].x) << c.name << " line " << i;
            EXPECT_EQ(drawn[i].y, c.lines[i].y) << c.name << " line " << i;
            EXPECT_EQ(drawn[i].text, c.lines[i].text) << c.name << " line " << i;
        }
    }
}

TEST(GraphicsText, WrappedStringRestoresTheColour) {
    Context ctx;
    ctx.g.SetColor(kGreen);
    ctx.g.DrawWrappedString(Fw::Rect{0, 0, 35, 0}, L"AA ^FF0000^BB ^oldclr^C");
    std::vector<Drawn> drawn;
    for (const Drawn& d : ctx.drawn()) {
        if (!d.text.empty()) drawn.push_back(d);
    }
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[1].color, Fw::Color(255, 0, 0, 200));
    EXPECT_EQ(drawn[2].text, L"C");
    EXPECT_EQ(drawn[2].color, kGreen);
    EXPECT_EQ(ctx.g.GetColor(), kGreen);
}

TEST(GraphicsText, WidestOnlyGrows) {
    Context ctx;
    int widest = 100;
    ctx.g.DrawWrappedString(Fw::Rect{0, 0, 50, 0}, L"AAA BBB", -1, -1, &widest);
    EXPECT_EQ(widest, 100);
}

TEST(GraphicsText, LastLineWidthCarriesOver) {
    Context ctx;
    int last = 30;
    ctx.g.DrawWrappedString(Fw::Rect{0, 0, 100, 0}, L"AB", -1, -1, nullptr, -1, &last);
    ASSERT_EQ(ctx.drawn().size(), 1u);
    EXPECT_EQ(ctx.drawn()[0].x, 30);
    EXPECT_EQ(last, 50);

    Context wrapped;
    last = 45;
    const int height = wrapped.g.DrawWrappedString(Fw::Rect{0, 0, 50, 0}, L"AB", -1, -1, nullptr, -1, &last);
    ASSERT_EQ(wrapped.drawn().size(), 2u);
    EXPECT_EQ(wrapped.drawn()[0].x, 45);
    EXPECT_EQ(wrapped.drawn()[0].text, L"A");
    EXPECT_EQ(wrapped.drawn()[1].x, 0);
    EXPECT_EQ(last, 10);
    EXPECT_EQ(height, 25);

    Context newline;
    last = 45;
    newline.g.DrawWrappedString(Fw::Rect{0, 0, 100, 0}, L"A\n", -1, -1, nullptr, -1, &last);
    EXPECT_EQ(last, 0);
}

TEST(GraphicsText, LengthLimitsTheText) {
    Context ctx;
    ctx.g.DrawWrappedString(Fw::Rect{0, 0, 100, 0}, L"AB CD", -1, -1, nullptr, 2);
    ASSERT_EQ(ctx.drawn().size(), 1u);
    EXPECT_EQ(ctx.drawn()[0].text, L"AB");
}

TEST(GraphicsText, WrappedLinesOutsideTheClipAreSkipped) {
    auto font = std::make_shared<FakeFont>();
    Fw::Graphics g(nullptr);  // a 0 x 0 clip: only lines with a baseline below 14 pass
    g.SetFont(font);
    EXPECT_EQ(g.DrawWrappedString(Fw::Rect{0, 0, 50, 0}, L"AAA BBB CCC"), 39);
    std::vector<std::wstring> texts;
    for (const Drawn& d : *font->drawn) texts.push_back(d.text);
    // Lines ended by wrapping are culled; the last line is always drawn.
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"AAA", L"CCC"}));
}

TEST(GraphicsText, MeasureWrappedHeightDrawsNothingHere) {
    Context ctx;
    int widest = 0;
    EXPECT_EQ(ctx.g.MeasureWrappedHeight(50, L"AAA BBB", -1, &widest), 25);
    EXPECT_EQ(widest, 30);
    EXPECT_EQ(ctx.g.MeasureWrappedHeight(50, L"AAA BBB", 20), 31);
    for (const Drawn& d : ctx.drawn()) EXPECT_NE(d.g, &ctx.g);
}

// An image font whose glyphs are solid: the inked columns show where each glyph lands.
class WhiteGlyphs : public Fw::FontDataHost {
public:
    std::shared_ptr<Fw::Image> GetSharedImage(const std::string&) override {
        auto image = std::make_shared<Fw::MemoryImage>();
        image->Create(64, 32);
        uint32_t* bits = image->GetBits();
        std::fill(bits, bits + 64 * 32, 0xFFFFFFFFu);
        image->OnBitsChanged();
        return image;
    }
    void ShowError(const std::string&) override {}
};

// The leftmost and one past the rightmost column with any pixel set.
std::pair<int, int> InkedColumns(Fw::MemoryImage& image) {
    const uint32_t* bits = image.GetBits();
    int left = image.GetWidth(), right = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (bits[y * image.GetWidth() + x] != 0) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
        }
    }
    return {left, right};
}

TEST(GraphicsText, StringWidthIsTheDrawnWidth) {
    struct Case {
        const char* settings;
        int point_size;  // 0: the default
        std::wstring text;
    };
    const std::vector<Case> cases = {
        {"", 0, L"ABBA"},
        {"LayerSetSpacing a 2; LayerSetKerningPairs a ('AB' 'BA') (-3 1)", 0, L"ABBAB"},
        {"LayerSetPointSize a 20; LayerSetSpacing a 3", 13, L"BAAB"},
        {"", 0, L"B"},
    };
    for (const Case& c : cases) {
        WhiteGlyphs host;
        fixtures::ScratchFolder folder("ink");
        fixtures::WriteFile(folder / "font.txt",
                            std::string("CreateLayer a; LayerSetImage a f.png;"
                                        "LayerSetImageMap a ('A' 'B') ((0 0 10 12) (10 0 6 12));"
                                        "LayerSetCharWidths a ('A' 'B') (10 6); LayerSetAscent a 9;") +
                                c.settings);
        auto font = std::make_shared<Fw::ImageFont>(&host, folder / "font.txt");
        ASSERT_TRUE(font->data()->initialised) << c.settings;
        if (c.point_size) font->SetPointSize(c.point_size);
        Fw::MemoryImage canvas;
        canvas.Create(200, 40);
        {
            Fw::Graphics g(&canvas);
            g.SetFont(font);
            g.SetColor(Fw::Color(0, 0, 0, 255));
            g.DrawString(c.text, 17, 20);
        }
        const auto [left, right] = InkedColumns(canvas);
        EXPECT_EQ(left, 17) << c.settings;
        EXPECT_EQ(right - left, font->StringWidth(c.text)) << c.settings;

        // The width the coloured writer reports is the inked width too.
        Fw::MemoryImage coloured;
        coloured.Create(200, 40);
        int reported = 0;
        {
            Fw::Graphics g(&coloured);
            g.SetFont(font);
            reported = g.DrawColoredString(L"A^FF0000^" + c.text, 5, 20, 0, -1);
        }
        const auto [cl, cr] = InkedColumns(coloured);
        EXPECT_EQ(cl, 5) << c.settings;
        EXPECT_EQ(cr - cl, reported) << c.settings;
    }
}

// The game's title font in data/: its descriptor reads, every printable character has an
// advance, and text drawn with it lands where the measuring says.
class PngHost : public Fw::FontDataHost {
public:
    std::shared_ptr<Fw::Image> GetSharedImage(const std::string& path) override {
        auto decoded = ImageLib::LoadPng(path);
        if (!decoded) return nullptr;
        auto image = std::make_shared<Fw::MemoryImage>();
        image->SetBits(decoded->bits.data(), decoded->width, decoded->height, true);
        return image;
    }
    void ShowError(const std::string& text) override { errors.push_back(text); }
    std::vector<std::string> errors;
};

TEST(GraphicsText, TheGameTitleFontReadsAndDraws) {
    const std::filesystem::path file =
        std::filesystem::path(KOLTA_TEST_DATA_DIR).parent_path().parent_path() / "data/fonts/verdane_title.txt";
    PngHost host;
    auto font = std::make_shared<Fw::ImageFont>(&host, file.string());
    ASSERT_TRUE(font->data()->initialised) << (host.errors.empty() ? "" : host.errors[0]);
    for (wchar_t c = 33; c < 127; ++c) EXPECT_GT(font->CharWidth(c), 0) << int(c);
    EXPECT_GT(font->GetAscent(), 0);
    EXPECT_GE(font->GetHeight(), font->GetAscent());

    Fw::MemoryImage canvas;
    canvas.Create(400, 60);
    int reported = 0;
    {
        Fw::Graphics g(&canvas);
        g.SetFont(font);
        g.SetColor(Fw::Color(255, 255, 255));
        reported = g.DrawColoredString(L"Verdane ^FF0000^2", 20, 40, 0, -1);
    }
    EXPECT_EQ(reported, font->StringWidth(std::wstring(L"Verdane 2")));
    const auto [left, right] = InkedColumns(canvas);
    // Glyph bearings and the drop shadow move the ink by a few pixels at most.
    EXPECT_NEAR(left, 20, 4);
    EXPECT_NEAR(right, 20 + reported, 4);
}

}  // namespace
