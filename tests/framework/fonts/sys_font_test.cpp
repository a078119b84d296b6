#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/fonts/image_font.h"
#include "framework/fonts/sys_font.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"

namespace {

class RecordingImage : public Fw::Image {
public:
    struct Call {
        Fw::Image* source;
        int x, y;
        Fw::Rect rect;
    };
    RecordingImage() {
        mWidth = 2000;
        mHeight = 200;
    }
    void Blit(Fw::Image* source, int32_t x, int32_t y, const Fw::Rect& rect, const Fw::Color&,
              int32_t) override {
        blits.push_back({source, x, y, rect});
    }
    std::vector<Call> blits;
};

TEST(SysFont, PixelHeightFromPointsAndDpi) {
    Fw::SysFont font("Arial", 10, false, false, false);
    EXPECT_EQ(font.pixel_height(), 13);
    Fw::SysFont screen("Arial", 10, 204, false, false, false, 120);
    EXPECT_EQ(screen.pixel_height(), 17);
    EXPECT_GT(font.GetAscent(), 0);
    EXPECT_GT(font.GetHeight(), font.GetAscent());
    EXPECT_EQ(font.GetAscentPadding(), 0);
    EXPECT_EQ(font.GetLineSpacingOffset(), 0);
}

TEST(SysFont, Measuring) {
    Fw::SysFont font("Arial", 12, false, false, false);
    EXPECT_EQ(font.StringWidth(L""), 0);
    EXPECT_GT(font.CharWidth(L'W'), font.CharWidth(L'l'));
    EXPECT_GT(font.CharWidth(L'\x00E9'), 0);
    EXPECT_EQ(font.CharWidthAfter(L'a', L'b'), font.CharWidth(L'a'));
    std::unique_ptr<Fw::Font> clone(font.Clone());
    EXPECT_EQ(clone->StringWidth(L"Farm"), font.StringWidth(L"Farm"));
    EXPECT_EQ(clone->GetAscent(), font.GetAscent());
}

// Its drawing font holds the alphabet of codes 31 to 255 and 0x400 to 0x4FF: any other
// code is drawn as a cell of that alphabet.
TEST(SysFont, DrawsAsItselfOnlyTheAlphabetsCodesWithTheirGlyphs) {
    Fw::SysFont font("Arial", 12, false, false, false);
    const std::pair<wchar_t, bool> cases[] = {
        {L'a', true},
        {static_cast<wchar_t>(0x00E9), true},
        {static_cast<wchar_t>(0x0416), true},
        {static_cast<wchar_t>(0x001F), false},
        {static_cast<wchar_t>(0x0101), false},
        {static_cast<wchar_t>(0x65E5), false},
        {static_cast<wchar_t>(0xD83D), false},
        {static_cast<wchar_t>(0x1F600), false},
    };
    for (const auto& [c, drawn] : cases) EXPECT_EQ(font.DrawsAsItself(c), drawn) << std::hex << int(c);
}

TEST(SysFont, AlphabetFontAdvancesByCharacterWidths) {
    Fw::SysFont font("Arial", 12, false, false, false);
    std::unique_ptr<Fw::ImageFont> alphabet(font.MakeImageFont());
    const std::wstring text = L"Harvest \x00E9\x0416";
    int sum = 0;
    for (wchar_t c : text) sum += font.CharWidth(c);
    EXPECT_EQ(alphabet->StringWidth(text), sum);
    EXPECT_EQ(alphabet->CharWidth(L'\x0001'), 0);
    // A code of another block is measured as block 0's code with the same low byte.
    EXPECT_EQ(alphabet->CharWidth(L'\x0541'), font.CharWidth(L'A'));
    EXPECT_EQ(alphabet->GetAscent(), font.GetAscent());
}

TEST(SysFont, GlyphCellsLandOnThePenAndBaseline) {
    Fw::SysFont font("Arial", 12, false, false, false);
    RecordingImage screen;
    Fw::Graphics g(&screen);
    font.DrawString(&g, 40, 100, L"AB", Fw::Color(255, 0, 0, 255), Fw::Rect{});
    ASSERT_EQ(screen.blits.size(), 2u);
    const int cell = 2 * font.CharWidth(L'W');
    const int inset_x = cell / 4;
    const int inset_y = font.GetHeight() / 2;
    EXPECT_EQ(screen.blits[0].x, 40 - inset_x);
    EXPECT_EQ(screen.blits[0].y, 100 - font.GetAscent() - inset_y);
    EXPECT_EQ(screen.blits[0].rect.mWidth, cell);
    EXPECT_EQ(screen.blits[0].rect.mHeight, 2 * font.GetHeight());
    EXPECT_EQ(screen.blits[1].x, 40 + font.CharWidth(L'A') - inset_x);
}

// The pixels of a cell of the drawing font's image against the whole alphabet's cell of
// that code.
void ExpectSameCell(Fw::MemoryImage& alphabet, int cell_x, const RecordingImage::Call& call, int cell, int height) {
    auto* image = dynamic_cast<Fw::MemoryImage*>(call.source);
    ASSERT_TRUE(image);
    ASSERT_EQ(call.rect.mWidth, cell);
    ASSERT_EQ(call.rect.mHeight, height);
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < cell; ++x)
            differing += alphabet.get_pixel(cell_x + x, y).ToInt() !=
                         image->get_pixel(call.rect.mX + x, call.rect.mY + y).ToInt();
    EXPECT_EQ(differing, 0);
}

TEST(SysFont, DrawsTheAlphabetsCellsFromAnImageOfTheCellsDrawn) {
    Fw::SysFont font("Arial", 40, false, false, false);
    std::unique_ptr<Fw::ImageFont> whole(font.MakeImageFont());
    auto* alphabet = dynamic_cast<Fw::MemoryImage*>(whole->active_layers()[0].image.get());
    ASSERT_TRUE(alphabet);
    const int cell = 2 * font.CharWidth(L'W');
    const int height = 2 * font.GetHeight();
    // Cells of block 0, of the Cyrillic block, and of another block's code that falls back
    // on block 0 (0x541 draws 'A'); then a later text with codes not drawn before.
    const struct {
        std::wstring text;
        std::vector<wchar_t> cells;
    } texts[] = {{L"Ag\x0416\x0541", {L'A', L'g', L'\x0416', L'A'}}, {L"\x00E9zA", {L'\x00E9', L'z', L'A'}}};
    for (const auto& t : texts) {
        SCOPED_TRACE(testing::Message() << "text of " << t.text.size() << " codes");
        RecordingImage screen;
        Fw::Graphics g(&screen);
        font.DrawString(&g, 40, 100, t.text, Fw::Color(255, 255, 255, 255), Fw::Rect{});
        ASSERT_EQ(screen.blits.size(), t.cells.size());
        for (std::size_t i = 0; i < t.cells.size(); ++i) {
            const int index = t.cells[i] < 0x400 ? t.cells[i] - 31 : 225 + (t.cells[i] - 0x400);
            ExpectSameCell(*alphabet, index * cell, screen.blits[i], cell, height);
        }
        // The cells drawn, not the whole alphabet's 481.
        const auto* image = screen.blits[0].source;
        EXPECT_LT(std::int64_t(image->GetWidth()) * image->GetHeight(),
                  std::int64_t(alphabet->GetWidth()) * alphabet->GetHeight() / 8);
    }
}

TEST(SysFont, AlphabetHoldsCoverageAsAlpha) {
    Fw::SysFont font("Arial", 14, false, false, false);
    std::unique_ptr<Fw::ImageFont> alphabet(font.MakeImageFont());
    ASSERT_EQ(alphabet->active_layers().size(), 1u);
    auto* image = dynamic_cast<Fw::MemoryImage*>(alphabet->active_layers()[0].image.get());
    ASSERT_TRUE(image);
    const int cell = 2 * font.CharWidth(L'W');
    int ink = 0;
    for (int y = 0; y < image->GetHeight(); ++y) {
        for (int x = ('H' - 31) * cell; x < ('H' - 30) * cell; ++x) {
            const Fw::Color c = image->get_pixel(x, y);
            if (c.mAlpha > 0) {
                EXPECT_EQ(c.mRed, 255);
            }
            ink += c.mAlpha > 128;
        }
    }
    EXPECT_GT(ink, 20);
}

}  // namespace
