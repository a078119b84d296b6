#include <gtest/gtest.h>

#include "framework/fonts/image_font.h"
#include "framework/image_files/image_fixtures.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"

namespace {

class Host : public Fw::FontDataHost {
public:
    std::shared_ptr<Fw::Image> GetSharedImage(const std::string&) override {
        auto image = std::make_shared<Fw::MemoryImage>();
        image->Create(64, 32);
        return image;
    }
    void ShowError(const std::string& text) override { errors.push_back(text); }
    std::vector<std::string> errors;
};

// Records the blits that string drawing hands to its destination.
class RecordingImage : public Fw::Image {
public:
    struct Call {
        Fw::Image* source;
        int x, y;
        Fw::Rect rect;
        Fw::Color colour;
        int mode;
    };
    RecordingImage() {
        mWidth = 1000;
        mHeight = 1000;
    }
    void Blit(Fw::Image* source, int32_t x, int32_t y, const Fw::Rect& rect, const Fw::Color& colour,
              int32_t mode) override {
        blits.push_back({source, x, y, rect, colour, mode});
    }
    std::vector<Call> blits;
};

struct Font {
    Host host;
    std::unique_ptr<fixtures::ScratchFolder> folder;
    std::unique_ptr<Fw::ImageFont> font;

    explicit Font(const std::string& descriptor) {
        folder = std::make_unique<fixtures::ScratchFolder>("image_font");
        fixtures::WriteFile(*folder / "font.txt", descriptor);
        font = std::make_unique<Fw::ImageFont>(&host, *folder / "font.txt");
    }
};

// One layer "a" with characters A (width 10) and B (width 6) at given settings.
std::string OneLayer(const std::string& extra = "") {
    return "CreateLayer a; LayerSetImage a f.png;"
           "LayerSetImageMap a ('A' 'B') ((0 0 10 12) (10 0 6 12));"
           "LayerSetCharWidths a ('A' 'B') (10 6); LayerSetAscent a 9;" + extra;
}

TEST(ImageFont, PointRangeChoosesLayers) {
    Font f(OneLayer("LayerPointRange a 10 20; SetDefaultPointSize 15"));
    ASSERT_TRUE(f.font->data()->initialised) << (f.host.errors.empty() ? "" : f.host.errors[0]);
    struct Case {
        int size;
        bool active;
    };
    for (const Case& c : {Case{10, true}, Case{20, true}, Case{9, false}, Case{21, false}}) {
        f.font->SetPointSize(c.size);
        EXPECT_EQ(f.font->CharWidth(L'B') > 0, c.active) << c.size;
        EXPECT_EQ(f.font->active_layers().size(), c.active ? 1u : 0u) << c.size;
    }
    Font open(OneLayer("LayerPointRange a 10 -1"));
    open.font->SetPointSize(500);
    EXPECT_EQ(open.font->CharWidth(L'A'), 10);
    EXPECT_EQ(open.font->active_layers().size(), 1u);
}

TEST(ImageFont, ScalingOfWidths) {
    Font f(OneLayer("LayerSetPointSize a 20"));
    f.font->SetPointSize(14);
    EXPECT_EQ(f.font->CharWidth(L'A'), 7);
    Font g(OneLayer());
    g.font->SetScale(2);
    EXPECT_EQ(g.font->CharWidth(L'A'), 20);
    // Metrics follow the scale: the ascent 9 doubles.
    EXPECT_EQ(g.font->GetAscent(), 18);
}

TEST(ImageFont, SpacingAndKerning) {
    Font f(OneLayer("LayerSetSpacing a 1; LayerSetKerningPairs a ('AB') (-2)"));
    EXPECT_EQ(f.font->StringWidth(std::wstring(L"AB")), 10 + 6 - 1);
    EXPECT_EQ(f.font->StringWidth(std::wstring(L"BA")), 6 + 10 + 1);
    EXPECT_EQ(f.font->StringWidth(std::wstring(L"A")), 10);  // no spacing after the last
    EXPECT_EQ(f.font->StringWidth(std::string("AB")), 15);
    EXPECT_EQ(f.font->CharWidthAfter(L'B', L'A'), 5);
}

TEST(ImageFont, TwoLayersTakeTheLargerWidthAndCombineMetrics) {
    Font f(OneLayer("LayerSetAscentPadding a 3; LayerSetLineSpacingOffset a 1;"
                    "CreateLayerFrom b a; LayerSetCharWidths b ('A' 'B') (8 9);"
                    "LayerSetAscentPadding b 2; LayerSetLineSpacingOffset b 4; LayerSetAscent b 11"));
    EXPECT_EQ(f.font->StringWidth(std::wstring(L"AB")), 10 + 9);
    EXPECT_EQ(f.font->GetAscentPadding(), 2);
    EXPECT_EQ(f.font->GetLineSpacingOffset(), 4);
    EXPECT_EQ(f.font->GetAscent(), 11);
    EXPECT_EQ(f.font->GetHeight(), 12);
}

TEST(ImageFont, Tags) {
    Font f(OneLayer("CreateLayerFrom bold a; LayerSetCharWidths bold ('A') (30); LayerRequireTags bold ('bold')"));
    EXPECT_EQ(f.font->CharWidth(L'A'), 10);
    EXPECT_TRUE(f.font->AddTag("BOLD"));
    EXPECT_FALSE(f.font->AddTag("bold"));
    EXPECT_TRUE(f.font->HasTag("BoLd"));
    EXPECT_EQ(f.font->CharWidth(L'A'), 30);
    EXPECT_TRUE(f.font->RemoveTag("bold"));
    EXPECT_FALSE(f.font->RemoveTag("bold"));
    EXPECT_EQ(f.font->CharWidth(L'A'), 10);
}

TEST(ImageFont, MissingBlocksUseBlockZeroOrSkipTheLayer) {
    Font f(OneLayer());
    EXPECT_EQ(f.font->CharWidth(static_cast<wchar_t>(0x0441)), 10);  // block 4 missing: 'A' of block 0
    // A layer with data only in block 4 has nothing for 'A': it is skipped, not read.
    std::string utf16 = std::string("\xFF\xFE", 2);
    for (wchar_t c : std::wstring(L"CreateLayer a; LayerSetCharWidths a ('\x0410') (7)")) {
        utf16.push_back(static_cast<char>(c & 0xFF));
        utf16.push_back(static_cast<char>(c >> 8));
    }
    Font u(utf16);
    ASSERT_TRUE(u.font->data()->initialised);
    EXPECT_EQ(u.font->CharWidth(L'\x0410'), 7);
    EXPECT_EQ(u.font->CharWidth(L'A'), 0);
    EXPECT_EQ(u.font->StringWidth(std::wstring(L"A\x0410" L"A")), 7);
    RecordingImage screen;
    Fw::Graphics graphics(&screen);
    int width = -1;
    u.font->DrawStringWithAreas(&graphics, 0, 20, L"A\x0410", Fw::Color(), Fw::Rect{}, nullptr, &width);
    EXPECT_EQ(width, 7);
}

// A code is drawn as itself only from data of its own block: block 0 standing in for a
// missing block draws another character.
TEST(ImageFont, DrawsAsItselfOnlyFromItsOwnBlock) {
    Font f(OneLayer());
    const std::pair<wchar_t, bool> cases[] = {
        {L'A', true}, {L'B', true}, {L'C', false}, {static_cast<wchar_t>(0x0441), false},
        {static_cast<wchar_t>(0x1F641), false}, {static_cast<wchar_t>(0xD841), false},
    };
    for (const auto& [c, drawn] : cases) EXPECT_EQ(f.font->DrawsAsItself(c), drawn) << std::hex << int(c);
    EXPECT_GT(f.font->CharWidth(static_cast<wchar_t>(0x0441)), 0);
}

TEST(ImageFont, DefinesAsText) {
    Font f(OneLayer("Define pair (a b)"));
    EXPECT_EQ(f.font->GetDefineText("nothing"), L"");
    EXPECT_EQ(f.font->GetDefineText("PAIR"), L"");  // a and b are undefined names: the define failed
    Font g(OneLayer("Define pair ('a' 'b')"));
    EXPECT_EQ(g.font->GetDefineText("pair"), L"(a, b)");
}

TEST(ImageFont, OneImageFontHasNoActiveLayersUntilUsed) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(20, 10);
    Fw::ImageFont font(image);
    EXPECT_TRUE(font.active_layers().empty());
    EXPECT_FALSE(font.active_layers_valid());
    EXPECT_EQ(font.CharWidth(L'x'), 0);
    EXPECT_EQ(font.active_layers().size(), 1u);
    EXPECT_EQ(font.GetAscent(), 10);
}

TEST(ImageFont, ClonesShareTheData) {
    Font f(OneLayer());
    std::unique_ptr<Fw::Font> clone(f.font->Clone());
    EXPECT_EQ(f.font->data()->reference_count, 2);
    static_cast<Fw::ImageFont*>(clone.get())->SetScale(2);
    EXPECT_EQ(clone->CharWidth(L'A'), 20);
    EXPECT_EQ(f.font->CharWidth(L'A'), 10);
    f.font.reset();
    EXPECT_EQ(clone->CharWidth(L'B'), 12);
}

TEST(ImageFontDrawing, LowerOrdersFirstAndColours) {
    Font f(OneLayer("LayerSetBaseOrder a -1; LayerSetColorMult a (0.5 0.5 0.5 1); LayerSetColorAdd a (0.04 0 0 0);"
                    "CreateLayerFrom face a; LayerSetBaseOrder face 0; LayerSetColorMult face (1 1 1 1);"
                    "LayerSetColorAdd face (0 0 0 0); LayerSetDrawMode face 1"));
    RecordingImage screen;
    Fw::Graphics g(&screen);
    g.SetColor(Fw::Color(1, 2, 3, 4));
    g.SetDrawMode(0);
    std::vector<Fw::Rect> areas;
    int width = 0;
    f.font->DrawStringWithAreas(&g, 5, 30, L"AB", Fw::Color(255, 255, 255, 255), Fw::Rect{}, &areas, &width);
    ASSERT_EQ(screen.blits.size(), 4u);
    // Outline layer (order -1) for both letters, then the face layer.
    EXPECT_EQ(screen.blits[0].rect, (Fw::Rect{0, 0, 10, 12}));
    EXPECT_EQ(screen.blits[1].rect, (Fw::Rect{10, 0, 6, 12}));
    EXPECT_EQ(screen.blits[0].colour, Fw::Color(137, 127, 127, 255));
    EXPECT_EQ(screen.blits[2].colour, Fw::Color(255, 255, 255, 255));
    EXPECT_EQ(screen.blits[0].mode, 0);
    EXPECT_EQ(screen.blits[2].mode, 1);
    EXPECT_EQ(screen.blits[0].x, 5);
    EXPECT_EQ(screen.blits[0].y, 30 - 9);
    EXPECT_EQ(screen.blits[1].x, 15);
    EXPECT_EQ(width, f.font->StringWidth(std::wstring(L"AB")));
    EXPECT_EQ(areas.size(), 4u);
    // The context's state is as before.
    EXPECT_EQ(g.GetColor(), Fw::Color(1, 2, 3, 4));
    EXPECT_EQ(g.GetDrawMode(), 0);
    EXPECT_FALSE(g.GetColorizeImages());
}

TEST(ImageFontDrawing, NoColourCharacters) {
    Font f(OneLayer("Define nocolorcharlist ('B' ',' 'x')"));
    EXPECT_EQ(f.font->GetDefineText("nocolorcharlist"), L"(B, ,, x)");
    RecordingImage screen;
    Fw::Graphics g(&screen);
    f.font->DrawString(&g, 0, 20, std::wstring(L"AB"), Fw::Color(255, 0, 0, 128), Fw::Rect{});
    ASSERT_EQ(screen.blits.size(), 2u);
    EXPECT_EQ(screen.blits[0].colour, Fw::Color(255, 0, 0, 128));
    EXPECT_EQ(screen.blits[1].colour, Fw::Color(255, 255, 255, 128));
    screen.blits.clear();
    f.font->DrawString(&g, 0, 20, std::string("B"), Fw::Color(255, 0, 0, 128), Fw::Rect{});
    ASSERT_EQ(screen.blits.size(), 1u);
    EXPECT_EQ(screen.blits[0].colour, Fw::Color(0, 0, 0, 128));
}

TEST(ImageFontDrawing, ClampedColoursAndOrders) {
    Font f(OneLayer("LayerSetColorAdd a (0.785 0 0 0); LayerSetCharOrders a ('A' 'B') (200 -300)"));
    RecordingImage screen;
    Fw::Graphics g(&screen);
    f.font->DrawString(&g, 0, 20, std::wstring(L"AB"), Fw::Color(200, 0, 0, 255), Fw::Rect{});
    ASSERT_EQ(screen.blits.size(), 2u);
    EXPECT_EQ(screen.blits[0].rect.mX, 10);  // "B" in the first bucket
    EXPECT_EQ(screen.blits[1].colour.mRed, 255);
}

TEST(ImageFontDrawing, TranslationMovesGlyphsButNotAreas) {
    Font f(OneLayer());
    RecordingImage screen;
    Fw::Graphics g(&screen);
    g.Translate(100, 50);
    std::vector<Fw::Rect> areas;
    f.font->DrawStringWithAreas(&g, 1, 20, L"A", Fw::Color(), Fw::Rect{}, &areas, nullptr);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0], (Fw::Rect{1, 11, 10, 12}));
    ASSERT_EQ(screen.blits.size(), 1u);
    EXPECT_EQ(screen.blits[0].x, 101);
    EXPECT_EQ(screen.blits[0].y, 61);
}

TEST(ImageFontDrawing, PoolHolds4096Glyphs) {
    Font f(OneLayer());
    RecordingImage screen;
    Fw::Graphics g(&screen);
    int width = 0;
    std::vector<Fw::Rect> areas;
    f.font->DrawStringWithAreas(&g, 0, 20, std::wstring(5000, L'B'), Fw::Color(), Fw::Rect{}, &areas, &width);
    // Every glyph is placed; the context's clip decides which reach the screen.
    EXPECT_EQ(areas.size(), 4096u);
    EXPECT_EQ(width, 4096 * 6);
    EXPECT_LE(screen.blits.size(), 4096u);
}

TEST(ImageFontDrawing, ScaledWidthEqualsStringWidth) {
    Font f(OneLayer("LayerSetPointSize a 20; LayerSetSpacing a 3; LayerSetKerningPairs a ('AB') (-1)"));
    f.font->SetPointSize(13);
    RecordingImage screen;
    Fw::Graphics g(&screen);
    int width = 0;
    const std::wstring text = L"ABBA";
    f.font->DrawStringWithAreas(&g, 0, 20, text, Fw::Color(), Fw::Rect{}, nullptr, &width);
    EXPECT_EQ(width, f.font->StringWidth(text));
    ASSERT_FALSE(screen.blits.empty());
    EXPECT_EQ(screen.blits[0].rect, (Fw::Rect{0, 0, 6, 7}));  // the scaled alphabet
}

TEST(ImageFontDrawing, FailedFontDrawsNothing) {
    Font f("Nonsense");
    RecordingImage screen;
    Fw::Graphics g(&screen);
    int width = 5;
    f.font->DrawStringWithAreas(&g, 0, 0, L"AB", Fw::Color(), Fw::Rect{}, nullptr, &width);
    EXPECT_EQ(width, 0);
    EXPECT_TRUE(screen.blits.empty());
    EXPECT_EQ(f.font->StringWidth(std::wstring(L"AB")), 0);
}

}  // namespace

// The ink descent is where the drawn glyphs end below the baseline: a glyph's own offset,
// the layer's offset (a shadow's) and the scale move it; it is never above the descent.
TEST(ImageFontMetrics, InkDescentIsTheLowestDrawnGlyphRow) {
    struct Case {
        const char* name;
        std::string descriptor;
        double scale;
        int ink_descent;
    };
    const Case cases[] = {
        {"cells end at the descent", OneLayer(), 1.0, 3},
        {"a foot below the cell", OneLayer("LayerSetCharOffsets a ('A' 'B') ((0 0) (0 4))"), 1.0, 7},
        {"a glyph drawn higher", OneLayer("LayerSetCharOffsets a ('A' 'B') ((0 -2) (0 -2))"), 1.0, 3},
        {"a shadow layer moved down",
         OneLayer("CreateLayerFrom shadow a; LayerSetOffset shadow (1 2); LayerSetBaseOrder shadow -1"), 1.0, 5},
        {"scaled twice", OneLayer("LayerSetCharOffsets a ('A' 'B') ((0 0) (0 1))"), 2.0, 8},
    };
    for (const Case& c : cases) {
        Font f(c.descriptor);
        ASSERT_TRUE(f.font->data()->initialised) << c.name;
        f.font->SetScale(c.scale);
        EXPECT_EQ(f.font->GetInkDescent(), c.ink_descent) << c.name;
        EXPECT_GE(f.font->GetInkDescent(), f.font->GetDescent()) << c.name;
        std::vector<Fw::Rect> areas;
        f.font->DrawStringWithAreas(nullptr, 0, 100, L"AB", Fw::Color(), Fw::Rect{}, &areas, nullptr);
        int lowest = 100 + f.font->GetDescent();
        for (const Fw::Rect& area : areas) lowest = std::max(lowest, area.mY + area.mHeight);
        EXPECT_EQ(lowest - 100, f.font->GetInkDescent()) << c.name;
    }
}
