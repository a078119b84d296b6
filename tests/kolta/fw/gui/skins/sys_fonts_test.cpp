#include "kolta/fw/gui/skins/sys_fonts.h"

#include <gtest/gtest.h>

#include "framework/fonts/font.h"

TEST(SysFonts, OneFontPerFaceAndSize) {
    kolta::fw::SysFonts& fonts = kolta::fw::sys_fonts();
    const auto first = fonts.get("Courier New", 12);
    ASSERT_TRUE(first);
    EXPECT_EQ(fonts.get("Courier New", 12), first);
    const auto larger = fonts.get("Courier New", 16);
    EXPECT_NE(larger, first);
    EXPECT_GT(larger->GetHeight(), first->GetHeight());
    fonts.clear();
    EXPECT_NE(fonts.get("Courier New", 12), first);
    fonts.clear();
}
