#include <gtest/gtest.h>

#include "framework/fonts/desc_parser.h"

namespace {

class Parser : public Fw::DescParserW {
public:
    bool ExecuteCommand(const Fw::ListDataElement&) override { return true; }
    void Define(const std::wstring& name, Fw::DataElement* value) { SetDefine(Fw::UpperCaseWide(name), value); }

    // The items of text as one argument list.
    Fw::ListDataElement Items(const std::wstring& text) {
        Fw::ListDataElement list;
        EXPECT_TRUE(TokenizeToList(text, list, false, nullptr));
        return list;
    }
};

Fw::ListDataElement* List(std::initializer_list<const wchar_t*> items) {
    auto* list = new Fw::ListDataElement();
    for (const wchar_t* item : items) list->Append(new Fw::SingleDataElementW(item));
    return list;
}

TEST(DescConversions, ImmediateValues) {
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"'quoted'", true}, {L"\"quoted\"", true}, {L"12", true}, {L"-3", true},
        {L"+4", true},       {L"Arial", false},     {L"", false},  {L"x1", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Fw::DescParserW::IsImmediateValue(text), expected);
}

TEST(DescConversions, ListsOfNumbersAndDefinedNames) {
    Parser parser;
    parser.Define(L"three", List({L"3", L"4", L"5"}));
    parser.Define(L"seven", new Fw::SingleDataElementW(L"7"));

    std::vector<int> ints;
    Fw::ListDataElement numbers = parser.Items(L"1 2 seven");
    EXPECT_TRUE(parser.ToIntList(&numbers, ints));
    EXPECT_EQ(ints, (std::vector<int>{1, 2, 7}));

    // A name standing alone is looked up: its list gives the values.
    Fw::SingleDataElementW name(L"Three");
    EXPECT_TRUE(parser.ToIntList(&name, ints));
    EXPECT_EQ(ints, (std::vector<int>{3, 4, 5}));

    // Inside a list a name defined as a list stays a nested list, which no conversion takes.
    Fw::ListDataElement nested = parser.Items(L"1 2 three");
    std::vector<std::wstring> texts{L"old"};
    EXPECT_FALSE(parser.ToTextList(&nested, texts));
    EXPECT_TRUE(texts.empty());

    // A name defined as a single item is no list.
    Fw::SingleDataElementW single(L"seven");
    EXPECT_FALSE(parser.ToIntList(&single, ints));
    EXPECT_TRUE(ints.empty());
}

TEST(DescConversions, AnUndefinedNameIsReported) {
    Parser parser;
    Fw::SingleDataElementW name(L"Nowhere");
    std::vector<std::wstring> texts;
    EXPECT_FALSE(parser.ToTextList(&name, texts));
    EXPECT_EQ(parser.last_error(), L"Unable to Dereference \"Nowhere\"");
}

TEST(DescConversions, IntegerTexts) {
    Parser parser;
    struct Case {
        const wchar_t* text;
        bool ok;
        std::vector<int> values;
    };
    const Case cases[] = {
        {L"0x1F", true, {31}},        {L"0X1f 010", true, {31, 10}}, {L"-12 40", true, {-12, 40}},
        {L"1 2a 3", false, {1}},      {L"1.5", false, {}},              {L"'7' \"8\"", true, {7, 8}},
    };
    for (const Case& c : cases) {
        Fw::ListDataElement list = parser.Items(c.text);
        std::vector<int> ints;
        EXPECT_EQ(parser.ToIntList(&list, ints), c.ok) << c.text;
        EXPECT_EQ(ints, c.values) << c.text;
    }
}

TEST(DescConversions, RealTexts) {
    Parser parser;
    struct Case {
        const wchar_t* text;
        bool ok;
        std::vector<double> values;
    };
    const Case cases[] = {
        {L"1.25 -3 0.5", true, {1.25, -3, 0.5}}, {L"2 1e3", false, {2}}, {L"+1", false, {}},
    };
    for (const Case& c : cases) {
        Fw::ListDataElement list = parser.Items(c.text);
        std::vector<double> reals;
        EXPECT_EQ(parser.ToRealList(&list, reals), c.ok) << c.text;
        EXPECT_EQ(reals, c.values) << c.text;
    }
}

}  // namespace
