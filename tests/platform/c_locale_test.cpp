#include "platform/c_locale.h"

#include <gtest/gtest.h>

#include <clocale>

TEST(CLocale, FormatsAndParsesWithADot) {
    EXPECT_EQ(platform::format_c("%.3f|%d|%s", 1.5, 42, "x"), "1.500|42|x");
    EXPECT_DOUBLE_EQ(platform::atof_c("2.25abc"), 2.25);
    EXPECT_DOUBLE_EQ(platform::atof_c("junk"), 0.0);
    EXPECT_DOUBLE_EQ(platform::atof_c(nullptr), 0.0);
    EXPECT_EQ(platform::wformat_c(L"%ls=%.1f", L"a", 0.5), L"a=0.5");
}

TEST(CLocale, LongOutputIsNotCut) {
    std::string long_text(1000, 'z');
    EXPECT_EQ(platform::format_c("%s!", long_text.c_str()), long_text + "!");
}
