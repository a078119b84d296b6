#include "platform/text.h"

#include <gtest/gtest.h>

namespace {

TEST(AnsiText, RoundTripsEveryDefinedByte) {
    for (int b = 1; b < 256; ++b) {
        std::string one(1, static_cast<char>(b));
        std::wstring wide = platform::ansi_to_wide(one);
        ASSERT_EQ(wide.size(), 1u);
        EXPECT_EQ(platform::wide_to_ansi(wide), one) << "byte " << b;
    }
}

TEST(AnsiText, MapsCyrillicAndPunctuation) {
    struct Case {
        unsigned char byte;
        wchar_t wide;
    } cases[] = {{0xC0, L'\u0410'}, {0xFF, L'\u044F'}, {0xA8, L'\u0401'}, {0xB8, L'\u0451'},
                 {0x88, L'\u20AC'}, {0x96, L'\u2013'}, {0xB9, L'\u2116'}, {0x41, L'A'}};
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ansi_char_to_wide(c.byte), c.wide);
        EXPECT_EQ(platform::wide_char_to_ansi(c.wide), c.byte);
    }
    EXPECT_EQ(platform::wide_to_ansi(L"\u4E2D"), "?");
}

TEST(WideText, Utf16LittleEndianOnDisk) {
    std::wstring text = L"A\u0416\U0001F600";
    std::string bytes = platform::wide_to_utf16le_bytes(text);
    ASSERT_EQ(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("A\0\x16\x04", 4));
    EXPECT_EQ(platform::utf16le_bytes_to_wide(bytes.data(), bytes.size() / 2), text);
}

TEST(WideText, Utf8RoundTripAndInvalidBytes) {
    std::wstring text = L"caf\u00E9 \u0416 \U0001F600";
    EXPECT_EQ(platform::utf8_to_wide(platform::wide_to_utf8(text)), text);
    EXPECT_EQ(platform::utf8_to_wide("a\xFF" "b"), L"a\uFFFDb");
    EXPECT_EQ(platform::utf8_to_wide("\xE2\x82"), L"\uFFFD");
}

}  // namespace
