#include "kolta/xml/pugi_xml_node_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <pugixml.hpp>

#include "kolta/exception.h"

namespace {

using kolta::fw::xml::PugiXmlNodeReader;

void write_file(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

std::string dump(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

TEST(PugiXmlNodeReader, MissingFileIsAnEmptyDocument) {
    PugiXmlNodeReader reader("no_such.xml");
    EXPECT_FALSE(reader.root());
    EXPECT_EQ(reader.encoding(), 0);
}

TEST(PugiXmlNodeReader, MalformedFileThrowsWithOffset) {
    write_file("bad.xml", "<a><b></a>");
    PugiXmlNodeReader reader;
    try {
        static_cast<void>(reader.load("bad.xml"));
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(),
                     "Error loading bad.xml error offset: 8 error description: "
                     "Start-end tags mismatch");
    }
}

TEST(PugiXmlNodeReader, MergesOverlaysWithPreviousValues) {
    PugiXmlNodeReader::clear_overlays();
    write_file("base.xml", "<root><a x=\"1\" y=\"2\"><c/></a><i. n=\"1\"/></root>");
    write_file("patch.xml",
               "<root><a x=\"#prev_value#0\" z=\"[#prev_value#]\"><d k=\"v\"/></a><i. n=\"2\"/></root>");
    PugiXmlNodeReader::register_overlay("base.xml", "patch.xml");
    PugiXmlNodeReader::register_overlay("base.xml", "missing_patch.xml");
    PugiXmlNodeReader reader("base.xml");
    EXPECT_EQ(dump(reader.root()),
              "<root><a x=\"10\" y=\"2\" z=\"[]\"><c/><d k=\"v\"/></a><i. n=\"1\"/>"
              "<i. n=\"2\"/></root>");
    EXPECT_EQ(reader.encoding(), pugi::encoding_utf8);
    PugiXmlNodeReader::clear_overlays();
}

TEST(PugiXmlNodeReader, AnOverlayRegisteredTwiceMergesOnce) {
    PugiXmlNodeReader::clear_overlays();
    write_file("twice_base.xml", "<root><a x=\"1\"/></root>");
    write_file("twice_patch.xml", "<root><a x=\"#prev_value#2\"/><i. n=\"1\"/></root>");
    // Each start of the game registers the farm's keys over the common file again.
    PugiXmlNodeReader::register_overlay("twice_base.xml", "twice_patch.xml");
    PugiXmlNodeReader::register_overlay("twice_base.xml", "twice_patch.xml");
    PugiXmlNodeReader reader("twice_base.xml");
    EXPECT_EQ(dump(reader.root()), "<root><a x=\"12\"/><i. n=\"1\"/></root>");
    PugiXmlNodeReader::clear_overlays();
}

TEST(PugiXmlNodeReader, NewElementsAreFilledOnce) {
    pugi::xml_document base, overlay;
    base.load_string("<root><a x=\"1\"/><i. n=\"1\"/></root>");
    overlay.load_string(
        "<root><a x=\"#prev_value#;2\"/><b v=\"#prev_value#[#prev_value#]\"><c w=\"#prev_value#x\">t</c>"
        "<d./></b><i. n=\"#prev_value#2\"/></root>");
    kolta::fw::xml::merge_overlay(base, overlay);
    EXPECT_EQ(dump(base),
              "<root><a x=\"1;2\"/><i. n=\"1\"/><b v=\"[]\"><c w=\"x\">t</c><d./></b><i. n=\"2\"/></root>");
}

TEST(PugiXmlNodeReader, SavesWithMarkAndIndent) {
    PugiXmlNodeReader reader;
    kolta::fw::xml::create_node(reader.document(), "a/b").append_attribute("x").set_value("1");
    reader.set_encoding(pugi::encoding_utf8);
    ASSERT_TRUE(reader.save("pugi_out.xml"));
    std::ifstream file("pugi_out.xml", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<a>\n  <b x=\"1\" />\n</a>\n");
}

TEST(XmlDocumentHelpers, PlainCreation) {
    pugi::xml_document document;
    kolta::fw::xml::create_node(document, "r/a");
    kolta::fw::xml::create_node(document, "r\\a");
    kolta::fw::xml::create_node(document, "r/a/b");
    EXPECT_FALSE(kolta::fw::xml::create_node(document, "r//c"));
    EXPECT_FALSE(kolta::fw::xml::create_node(document, "r/c/"));
    EXPECT_EQ(dump(document), "<r><a><b/></a><a/></r>");
}

TEST(XmlDocumentHelpers, IndexedCreation) {
    pugi::xml_document document;
    EXPECT_TRUE(kolta::fw::xml::create_node_indexed(document, "r/list/item.[3]"));
    EXPECT_TRUE(kolta::fw::xml::create_node_indexed(document, "r/list/item.[1]/icon"));
    EXPECT_EQ(dump(document), "<r><list><item.><icon/></item.><item./><item./></list></r>");
    pugi::xml_node third = kolta::fw::xml::create_node_indexed(document, "r/list/item.[3]");
    EXPECT_EQ(third, document.select_node("r/list/item.[3]").node());
}

TEST(XmlDocumentHelpers, IndexedCreationOfALargeIndexAppendsTheSiblingsAtOnce) {
    pugi::xml_document document;
    kolta::fw::xml::create_node_indexed(document, "r/list/item.[2]").append_attribute("n").set_value("2");
    pugi::xml_node last = kolta::fw::xml::create_node_indexed(document, "r/list/item.[99999]");
    ASSERT_TRUE(last);
    last.append_attribute("n").set_value("last");
    const auto items = document.child("r").child("list").children("item.");
    EXPECT_EQ(std::distance(items.begin(), items.end()), 99999);
    EXPECT_STREQ(document.select_node("r/list/item.[2]").node().attribute("n").value(), "2");
    EXPECT_EQ(document.select_node("r/list/item.[99999]").node(), last);
    EXPECT_FALSE(last.next_sibling());
}

TEST(XmlDocumentHelpers, IndexedCreationRefusesUnreachableComponents) {
    pugi::xml_document document;
    for (const char* path : {"r/item.[0]", "r/bad name.[1]", "r/1x.[2]", "r/a:b.[1]",
                             "r/item.[x]", "r/item.[100000]", "r//item.[1]", "r/item.[01]"}) {
        EXPECT_FALSE(kolta::fw::xml::create_node_indexed(document, path)) << path;
    }
    EXPECT_FALSE(document.first_child());
}

}  // namespace
