#include "kolta/fw/patches/xml_overlays.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "kolta/fw/patches/fakes.h"
#include "kolta/fw/patches/patch_names.h"
#include "kolta/xml/pugi_xml_node_reader.h"

namespace kolta::fw::patches {
namespace {

using namespace patches_fixtures;

class XmlOverlaysTest : public InScratchFolder {};

TEST(XmlFileName, ExtensionIsLowerCasedAndTrimmed) {
    for (const char* yes : {"a.xml", "B.XML", "c.Xml ", "d.svn.xml", ".xml"}) EXPECT_TRUE(is_xml_file_name(yes)) << yes;
    for (const char* no : {"xml", "a.xmlx", "a.xml.bak", "a_xml"}) EXPECT_FALSE(is_xml_file_name(no)) << no;
}

TEST_F(XmlOverlaysTest, FolderScanSkipsSvnFoldersAndKeepsEveryPlaceOfAName) {
    write_file(path("xml/a.xml"), "<root/>");
    write_file(path("xml/sub/a.xml"), "<root/>");
    write_file(path("xml/sub/B.XML "), "<root/>");
    write_file(path("xml/.svn/c.xml"), "<root/>");
    write_file(path("xml/old.svn/d.xml"), "<root/>");
    write_file(path("xml/e.svn.xml"), "<root/>");
    write_file(path("xml/noext"), "x");
    XmlLocations locations;
    const std::string installation = std::filesystem::current_path().string();
    collect_folder_xml_files(installation + "\\xml", installation, locations);
    ASSERT_EQ(locations.size(), 3u);
    EXPECT_EQ(locations["a.xml"], (std::vector<std::string>{"xml\\a.xml", "xml\\sub\\a.xml"}));
    EXPECT_EQ(locations["B.XML "], (std::vector<std::string>{"xml\\sub\\B.XML "}));
    EXPECT_EQ(locations["e.svn.xml"], (std::vector<std::string>{"xml\\e.svn.xml"}));
}

TEST_F(XmlOverlaysTest, PakEntriesLoseTheirFirstComponent) {
    write_pak(path("p.pak"), {{"patches\\p\\xml\\a.xml", ""}, {"top.XML", ""}, {"patches\\p\\patch.dat", ""}});
    XmlLocations locations;
    collect_pak_xml_files(path("p.pak"), locations);
    ASSERT_EQ(locations.size(), 2u);
    EXPECT_EQ(locations["a.xml"], (std::vector<std::string>{"p\\xml\\a.xml"}));
    EXPECT_EQ(locations["top.XML"], (std::vector<std::string>{"top.XML"}));
    write_file(path("junk.pak"), "junk");
    collect_pak_xml_files(path("junk.pak"), locations);
    EXPECT_EQ(locations.size(), 2u);
}

TEST_F(XmlOverlaysTest, AcceptedPatchFoldersOnlyAndABrokenOneDoesNotStopTheRest) {
    write_file(path("patches/broken/patch.dat"), "<root><patch");
    write_file(path("patches/broken/a.xml"), "<root/>");
    write_file(path("patches/good/patch.dat"), descriptor("id=\"good\" game_version=\"2.036\""));
    write_file(path("patches/good/xml/a.xml"), "<root/>");
    write_file(path("patches/newer/patch.dat"), descriptor("id=\"newer\" game_version=\"2.037\""));
    write_file(path("patches/newer/a.xml"), "<root/>");
    write_file(path("patches/badid/patch.dat"), descriptor("id=\"../x\""));
    write_file(path("patches/badid/a.xml"), "<root/>");
    write_file(path("patches/none/a.xml"), "<root/>");
    write_file(path("patches/x.svn/patch.dat"), descriptor("id=\"svn\""));
    write_file(path("patches/x.svn/a.xml"), "<root/>");
    XmlLocations locations;
    collect_patch_folders("patches/", locations, 2.036f);
    EXPECT_EQ(locations["a.xml"], (std::vector<std::string>{"good\\xml\\a.xml"}));
}

TEST_F(XmlOverlaysTest, LaterPlacesOverlayTheFirstAndNoneLeavesPatches) {
    write_file(path("xml/text.xml"), "<root><text who=\"base\" keep=\"1\"/></root>");
    write_file(path("patches/one/text.xml"), "<root><text who=\"one\"/></root>");
    write_file(path("patches/two/text.xml"), "<root><text who=\"two\"/></root>");
    write_file(path("outside.xml"), "<root><text who=\"outside\"/></root>");
    XmlLocations locations;
    locations["text.xml"] = {"xml\\text.xml", "one\\text.xml", "..\\outside.xml", path("outside.xml"), "two\\text.xml",
                             "a\\..\\..\\outside.xml"};
    locations["single.xml"] = {"xml\\single.xml"};
    register_xml_overlays(locations);
    xml::PugiXmlNodeReader reader;
    ASSERT_TRUE(reader.load("xml/text.xml"));
    const pugi::xml_node text = reader.document().first_element_by_path("root/text");
    EXPECT_STREQ(text.attribute("who").value(), "two");
    EXPECT_STREQ(text.attribute("keep").value(), "1");
}

}  // namespace
}  // namespace kolta::fw::patches
