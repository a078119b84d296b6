#include "kolta/fw/gui/skins/skin_file.h"

#include <gtest/gtest.h>

#include "kolta/fw_helpers/xml_parser.h"

namespace {

kolta::fw::SkinValues read(const std::string& text) {
    Fw::XMLParser parser;
    EXPECT_TRUE(parser.OpenBytes(text));
    kolta::fw::SkinValues values;
    kolta::fw::read_skin_values(parser, values);
    return values;
}

TEST(SkinFile, KeysOfAttributesAndTexts) {
    const kolta::fw::SkinValues values = read(
        "<?xml version=\"1.0\"?><!-- note -->stray<root r=\"0\"><a x=\"1\" y=\"2\">text<b z=\"3\"/>more</a>"
        "<a x=\"4\"/></root>");
    const kolta::fw::SkinValues expected = {
        {"/root/@r", L"0"},  {"root/a/@x", L"4"},   {"root/a/@y", L"2"},
        {"root/a/b/@z", L"3"}, {"root/a", L"more"},
    };
    EXPECT_EQ(values, expected);
}

TEST(SkinFile, ReadingStopsAtTheFirstErrorKeepingWhatWasRead) {
    const kolta::fw::SkinValues values = read("<root><a x=\"1\"/><b y=\"2\"></c></root>");
    EXPECT_EQ(values.count("root/a/@x"), 1u);
    EXPECT_EQ(values.count("root/b/@y"), 1u);
    EXPECT_EQ(values.size(), 2u);
}

TEST(SkinFile, AMissingFileLeavesTheStore) {
    kolta::fw::SkinValues values = {{"kept", L"1"}};
    kolta::fw::read_skin_file("no_such_skin_file.xml", values);
    EXPECT_EQ(values.size(), 1u);
}

}  // namespace
