#include "kolta/fw_helpers/xml_parser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/text.h"

namespace {

std::string narrow(const std::wstring& text) { return platform::wide_to_utf8(text); }

// Every item as one short line, then "end" or "error: <text>".
std::string trace(const std::string& bytes) {
    Fw::XMLParser parser;
    EXPECT_TRUE(parser.OpenBytes(bytes, "test.xml"));
    std::string out;
    Fw::XMLItem item;
    for (int guard = 0; guard < 1000 && parser.ReadNext(item); ++guard) {
        switch (item.kind) {
        case Fw::XMLItem::StartTag: {
            out += "<" + narrow(item.value);
            for (const auto& [name, value] : item.attributes)
                out += " " + narrow(name) + "=[" + narrow(value) + "]";
            out += ">";
            break;
        }
        case Fw::XMLItem::EndTag: out += "</" + narrow(item.value) + ">"; break;
        case Fw::XMLItem::Text: out += "T[" + narrow(item.value) + "]"; break;
        case Fw::XMLItem::Instruction:
            out += "?[" + narrow(item.value) + "|" + narrow(item.instruction) + "]";
            break;
        default: out += "?kind"; break;
        }
    }
    out += parser.Failed() ? " error: " + narrow(parser.ErrorText()) : " end";
    return out;
}

struct Case {
    const char* input;
    const char* expected;
};

class XmlParserGrammar : public ::testing::TestWithParam<Case> {};

TEST_P(XmlParserGrammar, ReadsItems) {
    EXPECT_EQ(trace(GetParam().input), GetParam().expected) << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlParserGrammar,
    ::testing::Values(
        Case{"<a>\n  \n</a>", "<a></a> end"},
        Case{"<a>one   two\n\n three </a>", "<a>T[one two three]</a> end"},
        Case{"<a x=\"1\" y='2'></a>", "<a x=[1] y=['2']></a> end"},
        Case{"<r><b x=\"1\" /></r>", "<r><b x=[1]></b></r> end"},
        Case{"<r><b x=\"1\"/></r>", "<r><b x=[1]></b></r> end"},
        Case{"<r><b /></r>", "<r><b></b></r> end"},
        Case{"<r><b/></r>", "<r><b></b></r> end"},
        Case{"<r><b x=\"p/\"></r>", "<r><b x=[p]></b></r> end"},
        Case{"<a v=\"x>y<z=w\"></a>", "<a v=[x>y<z=w]></a> end"},
        Case{"<a v=plain w=2></a>", "<a v=[plain] w=[2]></a> end"},
        Case{"<a x=\"1\" x=\"2\"></a>", "<a x=[2]></a> end"},
        Case{"<a><!-- note --></a>", "<a></a> end"},
        Case{"<a><!--note--></a>", "<a><!--note--> error: End 'a' Doesn't Match Start '!--note--'"},
        Case{"<?xml version=\"1.0\"?><a/>", "?[xml| version=\"1.0\"]<a></a> end"},
        Case{"<a></a>tail", "<a></a> error: Unexpected End of File"},
        Case{"<a></a>  \n ", "<a></a> end"},
        Case{"</a>", " error: Unexpected End"},
        Case{"<a><b></a>", "<a><b> error: End 'a' Doesn't Match Start 'b'"},
        Case{"<a>&lt;b&gt;</a>", "<a>T[<b>]</a> end"},
        Case{"<a>x&foo;y</a>", "<a>T[x&y]</a> end"},
        Case{"<a>x & y</a>", "<a>T[x & y]</a> end"},
        Case{"<a>&amp;&quot;&apos;&nbsp;&cr;&#65;</a>", "<a>T[&\"' \n&]</a> end"},
        Case{"<a>x\x01y</a>", "<a> error: Illegal Character"},
        Case{"<a v=\"x\x01y\"></a>", "<a v=[x\x01y]></a> end"},
        Case{"<a>say \"<b>\" now</a>", "<a>T[say \"<b>\" now]</a> end"},
        Case{"<a>open \"<b></b></a>", "<a> error: Unexpected End of File"},
        Case{"<a<b>", " error: Unexpected '<'"},
        Case{"x>", " error: Unexpected '>'"},
        Case{"<a x=\"&lt;&amp;\"></a>", "<a x=[<&]></a> end"},
        Case{"<a>\xE9</a>", "<a>T[\xC3\xA9]</a> end"},
        Case{"<a\r\n  x=\"1\"\r\n/>", "<a x=[1]></a> end"},
        Case{"<a></a", "<a> error: Unexpected End of File"}));

TEST(XmlParser, Utf8MarkReadsLikePlainText) {
    EXPECT_EQ(trace("\xEF\xBB\xBF<a>\xD0\x96</a>"), "<a>T[\xD0\x96]</a> end");
    Fw::XMLParser parser;
    ASSERT_TRUE(parser.OpenBytes("\xEF\xBB\xBF<a/>"));
    EXPECT_EQ(parser.GetDecoder(), Fw::XMLParser::Decoder::Utf8);
    ASSERT_TRUE(parser.OpenBytes("<a/>"));
    EXPECT_EQ(parser.GetDecoder(), Fw::XMLParser::Decoder::OneByte);
}

TEST(XmlParser, Utf16BothOrders) {
    const std::u16string text = u"<a>\x0416</a>";
    std::string le = "\xFF\xFE", be = "\xFE\xFF";
    for (char16_t c : text) {
        le.push_back(char(c & 0xFF));
        le.push_back(char(c >> 8));
        be.push_back(char(c >> 8));
        be.push_back(char(c & 0xFF));
    }
    EXPECT_EQ(trace(le), "<a>T[\xD0\x96]</a> end");
    EXPECT_EQ(trace(be), "<a>T[\xD0\x96]</a> end");
}

TEST(XmlParser, Utf16SurrogatesAndBrokenPairs) {
    const auto le = [](std::initializer_list<unsigned> units) {
        std::string bytes = "\xFF\xFE";
        for (unsigned u : units) {
            bytes.push_back(char(u & 0xFF));
            bytes.push_back(char(u >> 8));
        }
        return bytes;
    };
    // The pair D83D DE00 keeps the low 16 bits of its code point, F600.
    Fw::XMLParser parser;
    ASSERT_TRUE(parser.OpenBytes(le({'<', 'a', '>', 0xD83D, 0xDE00, '<', '/', 'a', '>'})));
    Fw::XMLItem item;
    ASSERT_TRUE(parser.ReadNext(item));
    ASSERT_TRUE(parser.ReadNext(item));
    EXPECT_EQ(item.value, std::wstring(1, wchar_t(0xF600)));
    // A lead unit without its trail ends the input without an error of the decoder.
    EXPECT_EQ(trace(le({'<', 'a', '>', 0xD83D, 'x'})), "<a> end");
}

TEST(XmlParser, IllegalUtf8InTextEndsAsUnexpectedEnd) {
    EXPECT_EQ(trace("\xEF\xBB\xBF<a>x\xC0\x80</a>"), "<a> error: Unexpected End of File");
    EXPECT_EQ(trace("\xEF\xBB\xBF\xFF"), " error: Illegal Character");
    // Before any text has begun the item is still empty: only the decoder's error.
    EXPECT_EQ(trace("\xEF\xBB\xBF<a>\xE0\x80\x80</a>"), "<a> error: Illegal Character");
}

TEST(XmlParser, SectionsAndLineNumbers) {
    Fw::XMLParser parser;
    ASSERT_TRUE(parser.OpenBytes("<a>\n<b>\n<c/>\n</b>\n</a>"));
    Fw::XMLItem item;
    std::vector<std::string> sections;
    while (parser.ReadNext(item)) sections.push_back(narrow(item.section));
    EXPECT_FALSE(parser.Failed());
    EXPECT_EQ(sections, (std::vector<std::string>{"", "a", "a/b", "a/b/c", "a/b", "a"}));
    EXPECT_EQ(parser.LineNumber(), 5);
}

TEST(XmlParser, OpenFailure) {
    Fw::XMLParser parser;
    EXPECT_FALSE(parser.Open("no/such/file.xml"));
    EXPECT_TRUE(parser.Failed());
    EXPECT_EQ(parser.ErrorText(), L"Unable to open file no/such/file.xml");
    EXPECT_EQ(parser.LineNumber(), 0);
    Fw::XMLItem item;
    EXPECT_FALSE(parser.ReadNext(item));
}

TEST(XmlParser, OpensFromDisk) {
    const std::string name = "fw_xml_parser_test.xml";
    std::ofstream(name, std::ios::binary) << "<a x=\"1\"/>";
    Fw::XMLParser parser;
    ASSERT_TRUE(parser.Open(name));
    EXPECT_EQ(parser.LineNumber(), 1);
    Fw::XMLItem item;
    ASSERT_TRUE(parser.ReadNext(item));
    EXPECT_EQ(item.value, L"a");
    std::filesystem::remove(name);
}

TEST(XmlParser, LongNamesGrow) {
    const std::string name(5000, 'n');
    EXPECT_EQ(trace("<" + name + "/>"), "<" + name + "></" + name + "> end");
}

}  // namespace
