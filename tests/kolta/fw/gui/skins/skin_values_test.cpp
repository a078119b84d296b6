#include <gtest/gtest.h>

#include "kolta/fw/gui/fakes.h"
#include "properties/fw_property_holder.h"
#include "properties/property.h"

namespace {

using gui_test::PropertyDatabases;
using gui_test::Scratch;
using gui_test::Skins;
using kolta::math::Dimensions2;
using kolta::math::Point2;

const char* const kSkinFile =
    "<root a=\"top\">\n"
    "  <delimiter text=\"first\" pos=\"1\"/>\n"
    "  <delimiter text=\"second\"/>\n"
    "  <num f=\"7.9\" n=\"-7.9\" bad=\"7x\" blank=\"\"/>\n"
    "  <box position=\"10; 20\" dimensions=\"1;2;3\" offset=\"10 20\" color=\"255,0,0\"/>\n"
    "  <tint color=\"1;2\"/>\n"
    "  <wide color=\"5 -3 7 128 9\" position=\"5-3\" offset=\"1;2;\"/>\n"
    "  <flags on=\"TRUE\" off=\"no\"/>\n"
    "  <title>  spaced text  </title>\n"
    "</root>\n";

struct SkinValues : ::testing::Test {
    Scratch scratch{"values"};
    PropertyDatabases databases{scratch};
    Skins skins{scratch, kSkinFile};
    kolta::fw::Skin& skin = skins.main();
};

TEST_F(SkinValues, FlatStoreKeysAndTheLaterSiblingWins) {
    EXPECT_EQ(skin.value("root/delimiter", "text", "-"), "second");
    EXPECT_EQ(skin.value("root/delimiter", "pos", "-"), "1");
    EXPECT_EQ(skin.value("/root", "a", "-"), "top");
    EXPECT_EQ(skin.value("root/none", "text", "-"), "-");
    const auto& values = skin.values();
    ASSERT_TRUE(values.count("root/title"));
    EXPECT_EQ(values.at("root/title"), L"spaced text");
}

TEST_F(SkinValues, NumbersTruncateTowardZero) {
    EXPECT_EQ(skin.int_value("root/num", "f"), 7);
    EXPECT_EQ(skin.int_value("root/num", "n"), -7);
    EXPECT_FLOAT_EQ(skin.float_value("root/num", "f"), 7.9f);
    EXPECT_EQ(skin.int_value("root/num", "missing", 12), 12);
    EXPECT_EQ(skin.int_value("root/num", "bad", 5), 5);
}

TEST_F(SkinValues, MalformedNumbersWithoutDefaultThrowTheCastError) {
    for (const char* name : {"bad", "missing", "blank"}) {
        try {
            skin.int_value("root/num", name);
            FAIL() << name;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Attempt to read incorrect value of parameter '") + name +
                                                 "' on a path 'root/num'");
        }
    }
}

TEST_F(SkinValues, PairsAndColours) {
    struct Case {
        const char* path;
        Point2<int> position;
        Dimensions2<int> size;
        Fw::Color color;
    };
    const Case cases[] = {
        // Three integers are no pair; two integers are no colour.
        {"root/box", {10, 20}, {0, 0}, {255, 0, 0, 255}},
        {"root/tint", {0, 0}, {0, 0}, {0, 0, 0, 255}},
        // Blanks alone separate, and a sign after a blank starts the next integer.
        {"root/wide", {5, 3}, {0, 0}, {5, -3, 7, 128}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(skin.position(c.path), c.position) << c.path;
        EXPECT_EQ(skin.dimensions(c.path), c.size) << c.path;
        EXPECT_EQ(skin.color(c.path), c.color) << c.path;
    }
    EXPECT_EQ(skin.offset("root/box").x, 10);
    EXPECT_EQ(skin.offset("root/box").y, 20);
    EXPECT_EQ(skin.offset("root/wide").y, 2);
}

TEST_F(SkinValues, BoolsAndStrings) {
    EXPECT_TRUE(skin.bool_value("root/flags", "on", false));
    EXPECT_FALSE(skin.bool_value("root/flags", "off", true));
    EXPECT_TRUE(skin.bool_value("root/flags", "missing", true));
    EXPECT_EQ(skin.string_value("root/delimiter", "text", "-"), "second");
    EXPECT_EQ(skin.string_value("root/delimiter", "none", "fallback"), "fallback");
    std::string found;
    EXPECT_TRUE(skin.find_string_value("root/delimiter", "pos", found));
    EXPECT_EQ(found, "1");
    EXPECT_FALSE(skin.find_string_value("root/delimiter", "never", found));
}

TEST_F(SkinValues, APropertyEditWinsOverTheFile) {
    EXPECT_EQ(skin.int_value("root/num", "f"), 7);
    kolta::properties::Properties* set = databases.lang()->properties("root/num");
    ASSERT_NE(set, nullptr);
    ASSERT_NE(set->property("f"), nullptr);
    EXPECT_EQ(set->property("f")->value(), "7.9");
    set->property("f")->set_value("42.5");
    EXPECT_EQ(skin.int_value("root/num", "f"), 42);
    set->property("f")->set_value("oops");
    EXPECT_THROW(skin.int_value("root/num", "f", 3), std::runtime_error);

    EXPECT_EQ(skin.position("root/box"), Point2<int>(10, 20));
    databases.lang()->properties("root/box")->property("position")->set_value("7; 8");
    EXPECT_EQ(skin.position("root/box"), Point2<int>(7, 8));
}

TEST_F(SkinValues, TheCommonSkinBindsInTheCommonDatabase) {
    Skins common_skins(scratch, kSkinFile, std::string(), "<root><panel size=\"3\"/></root>");
    EXPECT_EQ(common_skins.common().int_value("root/panel", "size"), 3);
    EXPECT_NE(databases.common()->properties("root/panel"), nullptr);
    EXPECT_EQ(databases.lang()->properties("root/panel"), nullptr);
}

TEST_F(SkinValues, ValueExistBindsWhatTheFileHolds) {
    EXPECT_TRUE(skin.value_exist("root/delimiter/@pos"));
    EXPECT_NE(databases.lang()->properties("root/delimiter")->property("pos"), nullptr);
    EXPECT_FALSE(skin.value_exist("root/delimiter", "never"));
    try {
        skin.value_exist("root/delimiter");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid path at attempt to check up existence of attribute");
    }
}

TEST(SkinWithoutDatabases, ReadsTheFileAlone) {
    Scratch scratch("nodb");
    Skins skins(scratch, kSkinFile);
    EXPECT_EQ(skins.main().int_value("root/num", "f"), 7);
    EXPECT_EQ(skins.main().position("root/box"), Point2<int>(10, 20));
    EXPECT_TRUE(skins.main().value_exist("root/box", "color"));
}

TEST(SkinWithoutFile, EveryValueIsMissing) {
    Scratch scratch("nofile");
    Skins skins(scratch, std::string());
    EXPECT_TRUE(skins.main().values().empty());
    EXPECT_EQ(skins.main().color("root/x"), Fw::Color(0, 0, 0, 255));
    EXPECT_EQ(skins.main().int_value("root/x", "n", 4), 4);
}

}  // namespace
