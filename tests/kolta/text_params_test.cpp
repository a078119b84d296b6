#include "kolta/text_params.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct ApplyCase {
    const char* name;
    std::vector<std::pair<std::wstring, std::wstring>> values;
    std::wstring text;
    std::wstring expected;
};

void PrintTo(const ApplyCase& c, std::ostream* os) { *os << c.name; }

class TextParamsApply : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(TextParamsApply, ReplacesPlaceholders) {
    kolta::TextParams params;
    for (const auto& [placeholder, value] : GetParam().values) params.set(placeholder, value);
    std::wstring text = GetParam().text;
    params.apply(text);
    EXPECT_EQ(text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextParamsApply,
    ::testing::Values(
        ApplyCase{"no_percent_sign", {{L"%a%", L"1"}}, L"plain text", L"plain text"},
        ApplyCase{"absent_placeholder", {{L"%a%", L"1"}}, L"%b% stays", L"%b% stays"},
        ApplyCase{"adjacent", {{L"%a%", L"1"}, {L"%b%", L"2"}}, L"%a%%b%", L"12"},
        ApplyCase{"every_occurrence", {{L"%price%", L"30"}}, L"%price%, %price%!", L"30, 30!"},
        ApplyCase{"value_with_later_placeholder", {{L"%a%", L"<%b%>"}, {L"%b%", L"x"}}, L"%a%", L"<x>"},
        ApplyCase{"value_with_earlier_placeholder", {{L"%a%", L"x"}, {L"%b%", L"<%a%>"}}, L"%b%", L"<%a%>"},
        ApplyCase{"value_with_own_placeholder", {{L"%a%", L"[%a%]"}}, L"%a% and %a%", L"[%a%] and [%a%]"},
        ApplyCase{"empty_value", {{L"%a%", L""}}, L"x%a%y%a%", L"xy"},
        ApplyCase{"cyrillic", {{L"%name%", L"\x0422\x044B\x043A\x0432\x0430"}}, L"\x00AB%name%\x00BB",
                  L"\x00AB\x0422\x044B\x043A\x0432\x0430\x00BB"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextParams, NumbersAreWrittenAsAWideStreamWritesThem) {
    struct Case {
        float value;
        const wchar_t* text;
    };
    for (const Case& c : {Case{2.5f, L"2.5"}, Case{1.0f / 3.0f, L"0.333333"}, Case{1234567.0f, L"1.23457e+06"},
                          Case{0.0001f, L"0.0001"}, Case{-7.0f, L"-7"}}) {
        kolta::TextParams params;
        params.set(L"%v%", c.value);
        std::wstring text = L"%v%";
        params.apply(text);
        EXPECT_EQ(text, c.text) << c.value;
    }
    kolta::TextParams params;
    params.set(L"%i%", -42);
    params.set(std::wstring(L"%u%"), 4000000000u);
    std::wstring text = L"%i% %u%";
    params.apply(text);
    EXPECT_EQ(text, L"-42 4000000000");
}

TEST(TextParams, SettingAgainReplacesAndClearRemovesAll) {
    kolta::TextParams params;
    params.set(L"%a%", L"1");
    params.set(std::wstring(L"%a%"), std::wstring(L"2"));
    std::wstring text = L"%a%";
    params.apply(text);
    EXPECT_EQ(text, L"2");

    kolta::TextParams copy = params;
    params.clear();
    text = L"%a%";
    params.apply(text);
    EXPECT_EQ(text, L"%a%");
    copy.apply(text);
    EXPECT_EQ(text, L"2");
}

TEST(StringParams, ReplacesNarrowPlaceholders) {
    kolta::StringParams params;
    params.set("%state%", "on");
    params.set("%n%", std::string("%n%!"));
    std::string text = "%state%/%n%/%state%";
    params.apply(text);
    EXPECT_EQ(text, "on/%n%!/on");
}

}  // namespace
