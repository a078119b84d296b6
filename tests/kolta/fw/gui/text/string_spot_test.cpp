#include "kolta/fw/gui/text/string_spot.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/fakes.h"
#include "framework/images/memory_image.h"

namespace {

using kolta::fw::StringSpot;

struct StringSpotDraw : ::testing::Test {
    StringSpotDraw() { spot.set_font(font); }
    static Fw::MemoryImage* created(Fw::MemoryImage* image) {
        image->Create(200, 40);
        return image;
    }
    int alpha_at(int x, int y) { return target.get_pixel(x, y).mAlpha; }

    std::shared_ptr<gui_test::BoxFont> font = std::make_shared<gui_test::BoxFont>();
    Fw::MemoryImage target{nullptr};
    Fw::Graphics g{created(&target)};
    StringSpot spot;
};

TEST_F(StringSpotDraw, ANarrowSpotCutsTheTextAfterItsMargin) {
    spot.set_text(std::wstring(10, L'x'));
    EXPECT_EQ(spot.get_dimensions(), std::make_pair(120, 20));
    spot.set_rect(0, 0, 80, 20);
    spot.draw(&g);
    // 10 pixels of margin, then the first 70 pixels of the 100-pixel text.
    EXPECT_EQ(alpha_at(9, 5), 0);
    EXPECT_EQ(alpha_at(10, 5), 255);
    EXPECT_EQ(alpha_at(79, 5), 255);
    EXPECT_EQ(alpha_at(80, 5), 0);
}

TEST_F(StringSpotDraw, CentredTextAndAZeroWidthSpot) {
    spot.set_text(L"abcd");
    spot.draw(&g);
    EXPECT_EQ(alpha_at(10, 5), 0) << "a zero-wide rectangle draws nothing";
    spot.set_centered();
    spot.set_rect(100, 0, 160, 20);
    spot.draw(&g);
    // Source 60 wide: it starts 30 left of the spot, the text 10 later.
    EXPECT_EQ(alpha_at(79, 5), 0);
    EXPECT_EQ(alpha_at(80, 5), 255);
    EXPECT_EQ(alpha_at(119, 5), 255);
    EXPECT_EQ(alpha_at(120, 5), 0);
}

TEST_F(StringSpotDraw, TheCacheIsRenderedAgainOnlyAfterAChange) {
    spot.set_text(L"ab");
    spot.set_rect(0, 0, 40, 20);
    spot.draw(&g);
    spot.set_text(L"ab");
    spot.set_font(font);
    spot.set_color(Fw::Color(0, 0, 0, 255));
    spot.draw(&g);
    EXPECT_EQ(font->drawn.size(), 1u);
    spot.set_color(Fw::Color(255, 0, 0, 255));
    spot.draw(&g);
    EXPECT_EQ(font->drawn.size(), 2u);
    EXPECT_GE(target.get_pixel(15, 5).mRed, 254);
    EXPECT_EQ(target.get_pixel(15, 5).mGreen, 0);
    spot.set_text(L"");
    EXPECT_EQ(spot.get_dimensions(), std::make_pair(0, 0));
    spot.draw(&g);
    EXPECT_EQ(font->drawn.size(), 2u);
}

}  // namespace
