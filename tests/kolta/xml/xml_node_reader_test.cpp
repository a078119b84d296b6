#include "kolta/xml/xml_node_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/fakes.h"

namespace {

using kolta::fw::xml::Attribute;
using kolta::fw::xml::Node;
using kolta::fw::xml::XmlNodeReader;

std::string read_file(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void write_file(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

TEST(XmlNodeReader, FindsFirstNodeOfEachName) {
    write_file("nodes.xml", "<root><item n=\"1\"/><item n=\"2\"/><b><c>deep</c></b></root>");
    XmlNodeReader reader("nodes.xml");
    ASSERT_EQ(reader.roots().size(), 1u);
    const Node::Ptr item = reader.node("root/item");
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->find_attribute("n"));
    EXPECT_EQ(item->find_attribute("n")->text(), L"1");
    EXPECT_EQ(reader.node("root\\b\\c")->text(), L"deep");
    EXPECT_FALSE(reader.node("root//b"));
    EXPECT_FALSE(reader.node("/root"));
    EXPECT_FALSE(reader.node("root/b/"));
    EXPECT_FALSE(reader.node("root/missing"));
    EXPECT_EQ(reader.encoding(), 0);
}

TEST(XmlNodeReader, MissingFileLeavesReaderEmpty) {
    XmlNodeReader reader;
    EXPECT_FALSE(reader.load("no_such_file.xml"));
    EXPECT_FALSE(reader.load(""));
    EXPECT_TRUE(reader.roots().empty());
}

TEST(XmlNodeReader, AddNodeReusesParentsAndAppendsLast) {
    XmlNodeReader reader;
    reader.add_node("a/b");
    reader.add_node("a/b");
    ASSERT_EQ(reader.roots().size(), 1u);
    EXPECT_EQ(reader.roots()[0]->name(), "a");
    EXPECT_EQ(reader.roots()[0]->children().size(), 2u);
    EXPECT_EQ(reader.add_node("//a//c/")->name(), "c");
    EXPECT_EQ(reader.roots()[0]->children().size(), 3u);
}

TEST(XmlNodeReader, TextOnlyLastRunAndNothingOutsideElements) {
    write_file("texts.xml", "<a>first<b/>second</a>");
    XmlNodeReader reader("texts.xml");
    ASSERT_EQ(reader.roots().size(), 1u);
    EXPECT_EQ(reader.roots()[0]->text(), L"second");
}

TEST(XmlNodeReader, ParserErrorKeepsWhatWasRead) {
    write_file("broken.xml", "<a><b x=\"1\"/><c></d></a>");
    XmlNodeReader reader;
    EXPECT_TRUE(reader.load("broken.xml"));
    ASSERT_EQ(reader.roots().size(), 1u);
    EXPECT_TRUE(reader.node("a/b"));
}

TEST(XmlNodeReader, DepthIsCapped) {
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<a>";
    write_file("deep.xml", deep);
    XmlNodeReader reader;
    EXPECT_TRUE(reader.load("deep.xml"));
    int depth = 0;
    for (Node::Ptr node = reader.roots().empty() ? nullptr : reader.roots()[0]; node;
         node = node->children().empty() ? nullptr : node->children()[0]) {
        ++depth;
    }
    EXPECT_LE(depth, XmlNodeReader::max_depth + 1);
}

TEST(XmlNodeReader, SavesTheSevenLineForm) {
    XmlNodeReader reader;
    Node::Ptr a = reader.add_node("a");
    a->set_text(L"t");
    Node::Ptr b = reader.add_node("a/b");
    b->insert_attribute(Attribute("x", L"1"));
    ASSERT_TRUE(reader.save("seven.xml"));
    EXPECT_EQ(read_file("seven.xml"),
              "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
              "<a>\r\n"
              "  <b\r\n"
              "    x=\"1\"\r\n"
              "  />\r\n"
              "  t\r\n"
              "</a>");
}

TEST(XmlNodeReader, EscapesAndRoundTrips) {
    XmlNodeReader reader;
    Node::Ptr a = reader.add_node("a");
    a->insert_attribute(Attribute("z", L"q\"<>'&amp;\nline"));
    a->insert_attribute(Attribute("b", L"\u00e9\u0416"));
    a->insert_attribute(Attribute("b", L"ignored"));
    ASSERT_TRUE(reader.save("escape.xml"));
    const std::string saved = read_file("escape.xml");
    EXPECT_NE(saved.find("z=\"q&quot;&lt;&gt;&apos;&amp;amp;&cr;line\""), std::string::npos);
    // Attributes in name order; characters of a byte-for-byte file stay their bytes.
    EXPECT_LT(saved.find("b=\"\xE9\xC6\""), saved.find("z="));

    XmlNodeReader again("escape.xml");
    ASSERT_TRUE(again.node("a"));
    EXPECT_EQ(again.node("a")->find_attribute("z")->text(), L"q\"<>'&amp;\nline");
    ASSERT_TRUE(again.save("escape2.xml"));
    EXPECT_EQ(read_file("escape2.xml"), saved);
}

TEST(XmlNodeReader, Utf8FileSavedBackWithMark) {
    write_file("utf8.xml", "\xEF\xBB\xBF<a v=\"\xD0\x96\"><b/></a>");
    XmlNodeReader reader("utf8.xml");
    EXPECT_EQ(reader.encoding(), 1);
    EXPECT_EQ(reader.node("a")->find_attribute("v")->text(), L"\u0416");
    ASSERT_TRUE(reader.save("sub/dir/utf8_out.xml"));
    EXPECT_EQ(read_file("sub/dir/utf8_out.xml"),
              "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
              "<a\r\n  v=\"\xD0\x96\"\r\n>\r\n  <b/>\r\n</a>");
    std::filesystem::remove_all("sub");
}

TEST(XmlNodeReader, SaveReportsFailure) {
    write_file("blocker", "x");
    XmlNodeReader reader;
    reader.add_node("a");
    EXPECT_FALSE(reader.save("blocker/inside.xml"));
}

// The publisher file and the editors' files are saved through a temporary file.
TEST(XmlNodeReader, KilledWriterLeavesOneCompleteVersion) {
    XmlNodeReader versions[2];
    versions[0].add_node("app")->insert_attribute(Attribute("language", L"en"));
    Node::Ptr app = versions[1].add_node("app");
    app->insert_attribute(Attribute("language", L"de"));
    for (int i = 0; i < 200; ++i) versions[1].add_node("app/entry")->set_text(std::wstring(40, L'x'));
    ASSERT_TRUE(versions[1].save("killed.xml"));
    const std::string second = read_file("killed.xml");
    ASSERT_TRUE(versions[0].save("killed.xml"));
    const std::string first = read_file("killed.xml");
    const auto seen =
        platform_test::kill_while_saving("killed.xml", [&](int n) { versions[n % 2].save("killed.xml"); }, 60);
    for (const std::string& bytes : seen) EXPECT_TRUE(bytes == first || bytes == second) << bytes.size();
}

TEST(XmlNode, NumberConversions) {
    Node node;
    node.set_text(L"  -42abc");
    EXPECT_EQ(node.text_as_int(), -42);
    node.set_text(L"x");
    EXPECT_EQ(node.text_as_int(), 0);
    node.set_text(L"99999999999");
    EXPECT_EQ(node.text_as_int(), 2147483647);
    node.set_text(L"1.5e1z");
    EXPECT_FLOAT_EQ(node.text_as_float(), 15.0f);
    EXPECT_EQ(Attribute("a", L"7").text_as_int(), 7);
}

}  // namespace
