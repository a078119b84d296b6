#include "kolta/xml/xml_paths.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sstream>

namespace {

using namespace kolta::fw::xml;

std::string dump(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

TEST(XmlPaths, SplitKeepsEmptyNames) {
    EXPECT_EQ(split_path("a\\b/c"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(split_path("a//b/"), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(split_path(""), (std::vector<std::string>{""}));
}

TEST(XmlPaths, MakePathFindsBeforeItCreates) {
    pugi::xml_document document;
    document.load_string("<r><a><b/></a><a/></r>");
    pugi::xml_node b = make_path(document, "r/a/b");
    EXPECT_EQ(b, node_at(document, "r/a/b"));
    make_path(document, "r\\a/c");
    EXPECT_EQ(dump(document), "<r><a><b/><c/></a><a/></r>");
    EXPECT_FALSE(make_path(document, "r//c"));
    EXPECT_FALSE(node_at(document, "r/x"));
}

TEST(XmlPaths, AttributesByPath) {
    pugi::xml_document document;
    set_attribute(document, "root/text", "name", L"\u0416\u0443\u043a");
    set_attribute(document, "root/text", "name", L"b");
    std::wstring value;
    EXPECT_TRUE(attribute_value(document, "root/text", "name", value));
    EXPECT_EQ(value, L"b");
    EXPECT_FALSE(attribute_value(document, "root/text", "other", value));
    EXPECT_FALSE(attribute_value(document, "root/none", "name", value));
    EXPECT_TRUE(remove_attribute_at(document, "root/text", "name"));
    EXPECT_FALSE(remove_attribute_at(document, "root/none", "name"));
    EXPECT_EQ(dump(document), "<root><text/></root>");
    // Names in the system code page reach the document as UTF-8.
    set_attribute(document, "root/\xC6", "v", L"\u0416");
    EXPECT_EQ(dump(document), "<root><text/><\xD0\x96 v=\"\xD0\x96\"/></root>");
}

}  // namespace
