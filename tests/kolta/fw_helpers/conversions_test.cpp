#include "kolta/fw_helpers/conversions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct IntCase {
    std::string text;
    bool ok;
    int value;
};

TEST(StringToInt, Table) {
    const IntCase cases[] = {
        {"42", true, 42},         {"-42", true, -42},      {"0x", true, 0},          {"0x1F", true, 31},
        {"0X1f", true, 31},       {"x10", false, 0},        {"-x10", true, -16},      {"-0x1F", false, 0},
        {"4 2", false, 0},        {"", false, 0},          {"-", true, 0},           {"12a", false, 0},
        {"1x", false, 0},         {"0xG", false, 0},       {"2147483647", true, 2147483647},
        {"4294967295", true, -1}, {"0x80000000", true, static_cast<int>(0x80000000u)},
    };
    for (const IntCase& c : cases) {
        int value = 77;
        EXPECT_EQ(Fw::StringToInt(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        std::wstring wide(c.text.begin(), c.text.end());
        value = 77;
        EXPECT_EQ(Fw::WStringToInt(wide, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(WStringToDouble, Table) {
    struct Case {
        const wchar_t* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {L"3.25", true, 3.25}, {L"-0.5", true, -0.5}, {L"12", true, 12.0}, {L"7.", true, 7.0},
        {L"1e5", false, 0.0},  {L"", false, 0.0},     {L"1.2.3", false, 0.0}, {L" 1", false, 0.0},
    };
    for (const Case& c : cases) {
        double value = 9.0;
        EXPECT_EQ(Fw::WStringToDouble(c.text, value), c.ok);
        EXPECT_DOUBLE_EQ(value, c.value);
    }
}

TEST(HexStringToInt, Table) {
    unsigned int value = 0;
    EXPECT_TRUE(Fw::HexStringToInt("ff", value));
    EXPECT_EQ(value, 255u);
    EXPECT_TRUE(Fw::HexStringToInt("0040A0Ff", value));
    EXPECT_EQ(value, 0x0040A0FFu);
    EXPECT_TRUE(Fw::HexStringToInt("", value));
    EXPECT_EQ(value, 0u);
    EXPECT_TRUE(Fw::HexStringToInt("123456789", value));
    EXPECT_EQ(value, 0x23456789u);
    EXPECT_FALSE(Fw::HexStringToInt("0x10", value));
    EXPECT_FALSE(Fw::HexStringToInt("12 ", value));
}

}  // namespace
