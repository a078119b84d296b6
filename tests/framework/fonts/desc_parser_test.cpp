#include <gtest/gtest.h>

#include "framework/fonts/desc_parser.h"
#include "framework/image_files/image_fixtures.h"

namespace {

// Records each command as its ElementToText and the line it started on.
class RecordingParser : public Fw::DescParserW {
public:
    bool ExecuteCommand(const Fw::ListDataElement& command) override {
        commands.push_back(ElementToText(&command));
        lines.push_back(current_line());
        return fail_on.empty() || commands.back().find(fail_on) == std::wstring::npos;
    }
    void Define(const std::wstring& name, Fw::DataElement* value) { SetDefine(Fw::UpperCaseWide(name), value); }

    std::vector<std::wstring> commands;
    std::vector<int> lines;
    std::wstring fail_on;
};

Fw::ListDataElement* List(std::initializer_list<const wchar_t*> items) {
    auto* list = new Fw::ListDataElement();
    for (const wchar_t* item : items) list->Append(new Fw::SingleDataElementW(item));
    return list;
}

std::string Read(RecordingParser& parser, const std::string& bytes, bool* ok = nullptr) {
    fixtures::ScratchFolder folder("desc");
    fixtures::WriteFile(folder / "font.txt", bytes);
    const bool result = parser.ReadDescriptorFile(folder / "font.txt");
    if (ok) *ok = result;
    return {};
}

TEST(DescParser, BlankAndCommentLinesExecuteNothing) {
    RecordingParser parser;
    bool ok = false;
    Read(parser, "\n   \t\n# a comment; with a semicolon\n  # another\r\n", &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(parser.commands.empty());
}

TEST(DescParser, CommandsAndTheirLines) {
    RecordingParser parser;
    bool ok = false;
    Read(parser, "# one\r\n# two\r\nFirst a, b\r\n  (c d);;Second 'x;y' \"z\";  # rest\nThird", &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(parser.commands.size(), 3u);
    EXPECT_EQ(parser.commands[0], L"(First, a, b, (c, d))");
    EXPECT_EQ(parser.commands[1], L"(Second, 'x;y', \"z\")");
    EXPECT_EQ(parser.commands[2], L"(Third)");
    EXPECT_EQ(parser.lines[0], 3);
    EXPECT_EQ(parser.lines[1], 4);
    EXPECT_EQ(parser.lines[2], 5);
    EXPECT_EQ(parser.current_line(), 0);
    EXPECT_TRUE(parser.current_command().empty());
}

TEST(DescParser, HashInsideALineIsOrdinaryAndCommentsWinOverOpenQuotes) {
    RecordingParser parser;
    Read(parser, "A x#y;\nB 'open\n  # not part of the quote\n  close'");
    ASSERT_EQ(parser.commands.size(), 2u);
    EXPECT_EQ(parser.commands[0], L"(A, x#y)");
    // The blanks at the start of the line are dropped inside the quote too; the LF stays.
    EXPECT_EQ(parser.commands[1], L"(B, 'open\nclose')");
}

TEST(DescParser, BackslashesInAndOutsideQuotes) {
    RecordingParser parser;
    Read(parser, "A 'it\\'s' \"q\\\"q\" 'b\\\\s' x\\;B\\ c");
    ASSERT_EQ(parser.commands.size(), 2u);
    // The reader keeps escapes inside quotes for the tokenizer, which drops the backslash
    // and keeps the next character; outside quotes the reader does not protect ";".
    EXPECT_EQ(parser.commands[0], L"(A, 'it's', \"q\"q\", 'b\\s', x)");
    EXPECT_EQ(parser.commands[1], L"(B c)");
}

TEST(DescParser, Utf16AndEightBitFiles) {
    struct Case {
        const char* what;
        std::string bytes;
        std::wstring expected;
    };
    const Case cases[] = {
        {"little-endian", std::string("\xFF\xFE" "A\0 \0\x01\x04", 8), L"(A, \x0401)"},
        {"big-endian", std::string("\xFE\xFF\0A\0 \x04\x01", 8), L"(A, \x0401)"},
        {"8-bit", std::string("A \xE9"), L"(A, \x00E9)"},
    };
    for (const Case& c : cases) {
        RecordingParser parser;
        Read(parser, c.bytes);
        ASSERT_EQ(parser.commands.size(), 1u) << c.what;
        EXPECT_EQ(parser.commands[0], c.expected) << c.what;
    }
}

TEST(DescParser, AFailedCommandEndsTheRead) {
    RecordingParser parser;
    parser.fail_on = L"Bad";
    bool ok = true;
    Read(parser, "A;Bad;C", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(parser.commands.size(), 2u);
}

TEST(DescParser, MissingFileFailsSilently) {
    RecordingParser parser;
    EXPECT_FALSE(parser.ReadDescriptorFile("no/such/descriptor.txt"));
    EXPECT_TRUE(parser.last_error().empty());
}

TEST(DescParser, TokenizerErrors) {
    struct Case {
        const wchar_t* text;
        const wchar_t* error;
    };
    const Case cases[] = {
        {L"A 'open", L"Unterminated Single Quotes"},
        {L"A \"open", L"Unterminated Double Quotes"},
        {L"A (1 2", L"Unterminated List"},
        {L"A 1)", L"Unexpected List End"},
        {L"A x(1)", L"Unexpected List Start"},
        {L"(A) 1", L"Missing Command"},
    };
    for (const Case& c : cases) {
        RecordingParser parser;
        EXPECT_FALSE(parser.ParseCommand(c.text)) << c.text;
        EXPECT_EQ(parser.last_error(), c.error) << c.text;
        EXPECT_TRUE(parser.commands.empty());
    }
}

TEST(DescParser, TokenizerItems) {
    struct Case {
        const wchar_t* text;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"A ((1,2),(3 4))", L"(A, ((1, 2), (3, 4)))"},
        {L"A ((1 2) (3,4))", L"(A, ((1, 2), (3, 4)))"},
        {L"A 'a b'c d", L"(A, 'a b'c, d)"},
        {L"A x\\ y\\(z\\)", L"(A, x y(z))"},
        {L"A end\\", L"(A, end)"},
        {L"A ,, b", L"(A, b)"},
        {L"A (1)x", L"(A, (1), x)"},
        {L"A ()", L"(A, ())"},
    };
    for (const Case& c : cases) {
        RecordingParser parser;
        EXPECT_TRUE(parser.ParseCommand(c.text)) << c.text;
        ASSERT_EQ(parser.commands.size(), 1u) << c.text;
        EXPECT_EQ(parser.commands[0], c.expected) << c.text;
    }
    RecordingParser parser;
    EXPECT_TRUE(parser.ParseCommand(L"  ,  "));
    EXPECT_TRUE(parser.commands.empty());
}

TEST(DescParser, StripQuotes) {
    EXPECT_EQ(Fw::DescParserW::StripQuotes(L"'it''s'"), L"it's");
    EXPECT_EQ(Fw::DescParserW::StripQuotes(L"\"a\"\"\"b\""), L"a\"\"b");
    EXPECT_EQ(Fw::DescParserW::StripQuotes(L"plain'"), L"plain'");
    EXPECT_EQ(Fw::DescParserW::StripQuotes(L"'a\"b'"), L"a\"b");
    EXPECT_EQ(Fw::DescParserW::StripQuotes(L""), L"");
}

TEST(DescParser, ResolveValuesDereferencesNames) {
    RecordingParser parser;
    parser.Define(L"pair", List({L"1", L"2"}));
    parser.Define(L"name", new Fw::SingleDataElementW(L"'value'"));
    Fw::ListDataElement source;
    parser.TokenizeToList(L"pair NAME 'q''q' -3 (x pair)", source, false, nullptr);
    source.elements.push_back(new Fw::SingleDataElementW(L""));
    Fw::ListDataElement result;
    ASSERT_FALSE(parser.ResolveValues(&source, &result));
    EXPECT_EQ(parser.last_error(), L"Unable to Dereference \"x\"");

    Fw::ListDataElement good;
    parser.TokenizeToList(L"pair NAME 'q''q' -3 (pair)", good, false, nullptr);
    ASSERT_TRUE(parser.ResolveValues(&good, &result));
    EXPECT_EQ(Fw::DescParserW::ElementToText(&result), L"((1, 2), 'value', q'q, -3, ((1, 2)))");
}

TEST(DescParser, ElementToStringAndList) {
    RecordingParser parser;
    parser.Define(L"pair", List({L"1", L"2"}));
    parser.Define(L"single", new Fw::SingleDataElementW(L"'quoted'"));
    std::wstring text;
    Fw::SingleDataElementW plain(L"'abc'");
    EXPECT_TRUE(parser.ElementToString(&plain, &text));
    EXPECT_EQ(text, L"abc");
    Fw::SingleDataElementW single(L"Single");
    EXPECT_TRUE(parser.ElementToString(&single, &text));
    EXPECT_EQ(text, L"quoted");
    Fw::SingleDataElementW pair(L"pair");
    EXPECT_FALSE(parser.ElementToString(&pair, &text));
    Fw::ListDataElement list;
    EXPECT_FALSE(parser.ElementToString(&list, &text));

    Fw::ListDataElement out;
    EXPECT_TRUE(parser.ElementToList(&pair, &out));
    EXPECT_EQ(Fw::DescParserW::ElementToText(&out), L"(1, 2)");
    EXPECT_FALSE(parser.ElementToList(&single, &out));
    EXPECT_FALSE(parser.ElementToList(&plain, &out));
}

TEST(DescParser, ElementToStringsIntsAndDoubles) {
    RecordingParser parser;
    parser.Define(L"pair", List({L"1", L"0x1F"}));
    parser.Define(L"single", new Fw::SingleDataElementW(L"5"));
    std::vector<std::wstring> strings;
    std::vector<int> ints;
    std::vector<double> doubles;
    Fw::ListDataElement list;
    parser.TokenizeToList(L"(a b) 'c' pair", list, false, nullptr);  // the list, then two items
    Fw::ListDataElement numbers;
    parser.TokenizeToList(L"-4 7 0x10 1.5", numbers, false, nullptr);

    EXPECT_FALSE(parser.ElementToStrings(list.elements[0], strings));
    EXPECT_EQ(parser.last_error(), L"Unable to Dereference \"a\"");
    Fw::SingleDataElementW pair(L"pair");
    EXPECT_TRUE(parser.ElementToInts(&pair, ints));
    EXPECT_EQ(ints, (std::vector<int>{1, 31}));
    Fw::SingleDataElementW single(L"single");
    EXPECT_FALSE(parser.ElementToStrings(&single, strings));
    Fw::SingleDataElementW undefined(L"nothing");
    EXPECT_FALSE(parser.ElementToStrings(&undefined, strings));
    EXPECT_EQ(parser.last_error(), L"Unable to Dereference \"nothing\"");
    EXPECT_FALSE(parser.ElementToInts(&numbers, ints));  // 1.5 is no integer
    EXPECT_TRUE(ints.empty());
    EXPECT_TRUE(parser.ElementToDoubles(&numbers, doubles) == false);  // 0x10 is no double
    Fw::ListDataElement reals;
    parser.TokenizeToList(L"-4 7 1.5 0.25", reals, false, nullptr);
    EXPECT_TRUE(parser.ElementToDoubles(&reals, doubles));
    EXPECT_EQ(doubles, (std::vector<double>{-4, 7, 1.5, 0.25}));
    Fw::ListDataElement nested;
    parser.TokenizeToList(L"1 (2)", nested, false, nullptr);
    EXPECT_FALSE(parser.ElementToStrings(&nested, strings));
    EXPECT_TRUE(strings.empty());
}

TEST(DescParser, TextConversions) {
    struct IntCase {
        const wchar_t* text;
        bool ok;
        int value;
    };
    const IntCase ints[] = {
        {L"0", true, 0},     {L"123", true, 123},  {L"-45", true, -45}, {L"0x1f", true, 31},
        {L"0XFF", true, 255}, {L"+1", false, 0},   {L"", false, 0},     {L"12a", false, 0},
        {L"-0x10", false, 0}, {L"1x2", false, 0},  {L"x1", false, 0},   {L"1.0", false, 0},
    };
    for (const IntCase& c : ints) {
        int value = 99;
        EXPECT_EQ(Fw::WideTextToInt(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    struct DoubleCase {
        const wchar_t* text;
        bool ok;
        double value;
    };
    const DoubleCase doubles[] = {
        {L"1", true, 1},      {L"0.5", true, 0.5}, {L"-2.25", true, -2.25}, {L"1e3", false, 0},
        {L"+1", false, 0},    {L"", false, 0},     {L"1.2.3", false, 0},    {L"3.", true, 3},
    };
    for (const DoubleCase& c : doubles) {
        double value = 99;
        EXPECT_EQ(Fw::WideTextToDouble(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    EXPECT_TRUE(Fw::IsLiteral(L"5x"));
    EXPECT_TRUE(Fw::IsLiteral(L"-"));
    EXPECT_TRUE(Fw::IsLiteral(L"+"));
    EXPECT_TRUE(Fw::IsLiteral(L"'a"));
    EXPECT_TRUE(Fw::IsLiteral(L"\"a"));
    EXPECT_FALSE(Fw::IsLiteral(L"a5"));
    EXPECT_FALSE(Fw::IsLiteral(L""));
}

TEST(DescParser, ListCopiesAreDeep) {
    Fw::ListDataElement a;
    a.Append(List({L"1"}));
    a.Append(new Fw::SingleDataElementW(L"2"));
    Fw::ListDataElement b(a);
    static_cast<Fw::SingleDataElementW*>(a.elements[1])->text = L"changed";
    EXPECT_EQ(Fw::DescParserW::ElementToText(&b), L"((1), 2)");
    Fw::ListDataElement c;
    c.Append(new Fw::SingleDataElementW(L"old"));
    c = b;
    EXPECT_EQ(Fw::DescParserW::ElementToText(&c), L"((1), 2)");
    std::unique_ptr<Fw::DataElement> clone(c.Clone());
    EXPECT_TRUE(clone->is_list);
}

}  // namespace
