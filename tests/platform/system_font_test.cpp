#include <gtest/gtest.h>

#include "platform/system_font.h"

namespace {

TEST(SystemFont, MulDivRoundsHalvesAwayFromZero) {
    struct Case {
        int a, b, c, expected;
    };
    const Case cases[] = {
        {10, 96, 72, 13}, {10, 120, 72, 17}, {1, 1, 2, 1}, {-1, 1, 2, -1},
        {3, 1, 4, 1},     {1, 1, 4, 0},      {5, 5, 0, -1}, {-10, 96, -72, 13},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::mul_div(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
    }
}

TEST(SystemFont, WindowsFacesMapToInstalledFamilies) {
    using Families = std::vector<std::string>;
    EXPECT_EQ(platform::system_font_families("Arial"), (Families{"Liberation Sans", "DejaVu Sans"}));
    EXPECT_EQ(platform::system_font_families("arial unicode ms"),
              (Families{"Liberation Sans", "DejaVu Sans"}));
    EXPECT_EQ(platform::system_font_families("Courier New"),
              (Families{"Liberation Mono", "DejaVu Sans Mono"}));
    EXPECT_EQ(platform::system_font_families("Tahoma"), (Families{"Tahoma"}));
}

TEST(SystemFont, ArialIsLiberationSansWithMetrics) {
    auto font = platform::SystemFont::Open("Arial", 13, false, false, false);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->family(), "Liberation Sans");
    EXPECT_GT(font->ascent(), 8);
    EXPECT_LT(font->ascent(), font->height());
    EXPECT_LE(font->height(), 17);
    EXPECT_GT(font->char_width(U'W'), font->char_width(U'i'));
    EXPECT_GT(font->char_width(U'\u00E9'), 0);
    EXPECT_GT(font->char_width(U'\u0416'), 0);  // Cyrillic
    EXPECT_EQ(font->char_width(U'\n'), 0);
    EXPECT_EQ(font->string_width(U""), 0);
    EXPECT_EQ(font->string_width(U"Wide"), font->char_width(U'W') + font->char_width(U'i') +
                                               font->char_width(U'd') + font->char_width(U'e'));
}

TEST(SystemFont, CourierNewIsMonospaced) {
    auto font = platform::SystemFont::Open("Courier New", 16, false, false, false);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->family(), "Liberation Mono");
    EXPECT_EQ(font->char_width(U'i'), font->char_width(U'W'));
}

TEST(SystemFont, BoldIsWiderAndUnknownFacesStillGiveAFont) {
    auto regular = platform::SystemFont::Open("Arial", 20, false, false, false);
    auto bold = platform::SystemFont::Open("Arial", 20, true, false, false);
    ASSERT_TRUE(regular && bold);
    EXPECT_NE(regular->file(), bold->file());
    EXPECT_GE(bold->string_width(U"Harvest"), regular->string_width(U"Harvest"));
    EXPECT_TRUE(platform::SystemFont::Open("No Such Face At All", 12, false, false, false));
    auto tiny = platform::SystemFont::Open("Arial", 0, false, false, false);
    ASSERT_TRUE(tiny);
    EXPECT_GE(tiny->height(), 1);
}

TEST(SystemFont, DrawsCoverageAtTheBaseline) {
    auto font = platform::SystemFont::Open("Arial", 20, false, false, false);
    ASSERT_TRUE(font);
    platform::Coverage coverage(60, font->height() * 2);
    font->draw(coverage, 5, 0, U"H");
    int ink = 0;
    int lowest = -1;
    int leftmost = coverage.width;
    for (int y = 0; y < coverage.height; ++y) {
        for (int x = 0; x < coverage.width; ++x) {
            if (coverage.at(x, y) > 128) {
                ++ink;
                lowest = std::max(lowest, y);
                leftmost = std::min(leftmost, x);
            }
        }
    }
    EXPECT_GT(ink, 20);
    // "H" stands on the baseline and starts near the pen.
    EXPECT_EQ(lowest, font->ascent() - 1);
    EXPECT_GE(leftmost, 5);
    EXPECT_LE(leftmost, 8);
    EXPECT_GT(font->char_width(U'H'), 8);
}

TEST(SystemFont, UnderlineAndClipping) {
    auto plain = platform::SystemFont::Open("Arial", 20, false, false, false);
    auto underlined = platform::SystemFont::Open("Arial", 20, false, false, true);
    ASSERT_TRUE(plain && underlined);
    platform::Coverage a(40, 40), b(40, 40);
    plain->draw(a, 0, 0, U"..");
    underlined->draw(b, 0, 0, U"..");
    int extra = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) extra += b.pixels[i] > a.pixels[i];
    EXPECT_GE(extra, underlined->string_width(U".."));
    // Drawing past every edge writes nothing outside the picture.
    platform::Coverage small(4, 4);
    plain->draw(small, -10, -10, U"WWW");
    plain->draw(small, 2, 2, U"WWW");
    SUCCEED();
}

}  // namespace
