#include "kolta/fw_helpers/string_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TrimBlanks, Table) {
    EXPECT_EQ(Fw::TrimBlanks(" \t\r\n\v\fword  x\t\n"), "word  x");
    EXPECT_EQ(Fw::TrimBlanks(" \t \r\n"), "");
    EXPECT_EQ(Fw::TrimBlanks(""), "");
    EXPECT_EQ(Fw::TrimBlanks("x"), "x");
}

TEST(LetterCase, OnlyLatinLettersChangeInTheCLocale) {
    EXPECT_EQ(Fw::UpperW(L"abc xyz_\x00E9\x0436"), L"ABC XYZ_\x00E9\x0436");
    EXPECT_EQ(Fw::Lower("ABC Xyz_[\xC9]"), "abc xyz_[\xC9]");
}

TEST(NarrowWide, ByteForByte) {
    EXPECT_EQ(Fw::Widen("a\xE0\xFF"), std::wstring(L"a\x00E0\x00FF"));
    EXPECT_EQ(Fw::Narrow(L"a\x00E0\x00FF"), "a\xE0\xFF");
    EXPECT_EQ(Fw::Narrow(L"ok\x0100"), "");
    EXPECT_EQ(Fw::Narrow(L""), "");
}

TEST(GroupDigits, Table) {
    const std::pair<int, const wchar_t*> cases[] = {
        {0, L"0"}, {7, L"7"}, {999, L"999"}, {1000, L"1,000"}, {123456, L"123,456"},
        {1234567, L"1,234,567"}, {2147483647, L"2,147,483,647"}, {-5, L""},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Fw::GroupDigits(value), text) << value;
}

TEST(FormatText, AnyLengthInTheCLocale) {
    EXPECT_EQ(Fw::FormatText("%d-%s-%.2f", 7, "x", 1.5), "7-x-1.50");
    const std::string exactly_160(160, 'a');
    EXPECT_EQ(Fw::FormatText("%s", exactly_160.c_str()), exactly_160);
    const std::string long_text(5000, 'b');
    EXPECT_EQ(Fw::FormatText("<%s>", long_text.c_str()), "<" + long_text + ">");
    EXPECT_EQ(Fw::FormatTextW(L"%d %ls %s", 3, L"wide", "narrow"), L"3 wide narrow");
    const std::wstring wide_long(3000, L'w');
    EXPECT_EQ(Fw::FormatTextW(L"%ls", wide_long.c_str()), wide_long);
}

TEST(DirectXResultName, KnownAndUnknownCodes) {
    EXPECT_EQ(Fw::DirectXResultName(0), "S_OK");
    EXPECT_EQ(Fw::DirectXResultName(static_cast<std::int32_t>(0x88760868u)), "D3DERR_DEVICELOST");
    EXPECT_EQ(Fw::DirectXResultName(static_cast<std::int32_t>(0x80004005u)), "E_FAIL");
    EXPECT_EQ(Fw::DirectXResultName(static_cast<std::int32_t>(0x8876FFFFu)), "0x8876FFFF");
}

}  // namespace
