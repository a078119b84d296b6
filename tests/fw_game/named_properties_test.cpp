#include "fw_game/named_properties.h"

#include <gtest/gtest.h>

#include <sstream>

#include "fw_game/fakes.h"
#include "kolta/io/stream.h"

using kolta::fw_game::LayerPositions;
using kolta::fw_game::NamedProperties;

namespace {

std::string u32(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
std::string text(const std::string& s) { return u32(uint32_t(s.size())) + s; }

std::string saved(const std::function<void(kolta::io::OStream&)>& write) {
    std::stringbuf buffer(std::ios::in | std::ios::out);
    kolta::io::OStream out(&buffer);
    write(out);
    return buffer.str();
}

TEST(NamedProperties, RecordAndSharedFormsByteForByte) {
    EXPECT_EQ(saved([](auto& s) { NamedProperties("plant").save(s); }), u32(0) + text("plant") + u32(0));

    NamedProperties record("water");
    record.parameters = {{"b", "2"}, {"a", "1"}};
    const std::string body = u32(0) + text("water") + u32(2) + text("a") + text("1") + text("b") + text("2");
    EXPECT_EQ(saved([&](auto& s) { record.save(s); }), body);
    auto shared = std::make_shared<NamedProperties>(record);
    EXPECT_EQ(saved([&](auto& s) { NamedProperties::save_shared(s, shared); }), u32(1) + '\x01' + body);
    EXPECT_EQ(saved([](auto& s) { NamedProperties::save_shared(s, nullptr); }), u32(1) + '\x00');

    struct Case {
        const char* what;
        std::string bytes;
        bool present;
    };
    const Case cases[] = {{"wrapped", u32(1) + '\x01' + body, true},
                          {"wrapped empty", u32(1) + '\x00' + body, false},
                          {"bare record", body, true}};
    for (const Case& c : cases) {
        std::stringbuf buffer(c.bytes, std::ios::in);
        kolta::io::IStream in(&buffer);
        std::shared_ptr<NamedProperties> loaded = std::make_shared<NamedProperties>("stale");
        NamedProperties::load_shared(in, loaded);
        EXPECT_EQ(loaded != nullptr, c.present) << c.what;
        if (loaded) {
            EXPECT_EQ(*loaded, record) << c.what;
        }
    }
}

TEST(NamedProperties, DamagedRecordsFailWithoutReadingOn) {
    struct Case {
        const char* what;
        std::string bytes;
        size_t kept;
    };
    const Case cases[] = {
        {"duplicate names keep the last value", u32(0) + text("n") + u32(2) + text("k") + text("1") + text("k") + text("2"), 1},
        {"a pair cut short stops the reading", u32(0) + text("n") + u32(2) + text("k") + text("1") + text("j"), 1},
        {"a count beyond the bytes left", u32(0) + text("n") + u32(100000) + text("k") + text("1"), 0},
        {"a negative count", u32(0) + text("n") + u32(0xFFFFFFF0u), 0},
    };
    for (const Case& c : cases) {
        std::stringbuf buffer(c.bytes, std::ios::in);
        kolta::io::IStream in(&buffer);
        NamedProperties record;
        record.load(in);
        EXPECT_EQ(record.parameters.size(), c.kept) << c.what;
        EXPECT_EQ(record.name, "n") << c.what;
    }
    std::stringbuf buffer(u32(0) + text("n") + u32(2) + text("k") + text("1") + text("k") + text("2"), std::ios::in);
    kolta::io::IStream in(&buffer);
    NamedProperties record;
    record.load(in);
    EXPECT_EQ(record.parameters.at("k"), "2");
}

TEST(NamedProperties, Points) {
    NamedProperties record;
    kolta::math::Point2<int> point{7, 7};
    EXPECT_FALSE(record.point("position", point));
    record.parameters["position"] = "12";
    EXPECT_FALSE(record.point("position", point));
    EXPECT_EQ(point, (kolta::math::Point2<int>{7, 7}));
    record.set_point("position", {-3, 40});
    EXPECT_EQ(record.parameters["position"], "-3; 40");
    ASSERT_TRUE(record.point("position", point));
    EXPECT_EQ(point, (kolta::math::Point2<int>{-3, 40}));
}

class LayerPositionsTest : public fw_game_fakes::ScratchFolderTest {};

TEST_F(LayerPositionsTest, ShadowsMergeIntoTheirLayers) {
    write_file("scene/layer_positions.xml",
               "<root>"
               "<Tree position=\"0; 0\"/>"
               "<tree position=\"100; 200\" depth=\"3\"><container items=\"apple; pear\"/></tree>"
               "<tree_shadow position=\"110; 205\"/>"
               "<lost_shadow position=\"1; 1\"/>"
               "<_shadow position=\"1; 1\"/>"
               "<bush position=\"5; 5\"/>"
               "</root>");
    LayerPositions table;
    ASSERT_TRUE(table.load("scene", false));
    std::vector<std::string> names;
    table.names(names);
    EXPECT_EQ(names, (std::vector<std::string>{"_shadow", "bush", "lost_shadow", "tree", "tree_shadow"}));

    ASSERT_TRUE(table.load("scene", true));
    table.names(names);
    EXPECT_EQ(names, (std::vector<std::string>{"bush", "tree"}));
    NamedProperties tree;
    ASSERT_TRUE(table.find("tree", tree));
    EXPECT_EQ(tree.name, "tree");
    EXPECT_EQ(tree.parameters, (std::map<std::string, std::string>{{"container_items", "apple; pear"},
                                                                   {"depth", "3"},
                                                                   {"position", "100; 200"},
                                                                   {"shadow_offset", "10; 5"}}));
    NamedProperties untouched("kept");
    EXPECT_FALSE(table.find("tree_shadow", untouched));
    EXPECT_EQ(untouched.name, "kept");
}

TEST_F(LayerPositionsTest, MissingFileOrRootGivesAnEmptyTable) {
    write_file("scene/layer_positions.xml", "<top><a position=\"1; 1\"/></top>");
    LayerPositions table;
    EXPECT_FALSE(table.load("scene", true));
    EXPECT_FALSE(table.load("elsewhere", true));
    std::vector<std::string> names{"stale"};
    table.names(names);
    EXPECT_TRUE(names.empty());
}

}  // namespace

TEST(NamedPropertiesTest, ParametersMissingEmptyAndGiven) {
    NamedProperties record("show_dialog");
    record.parameters = {{"name", "intro"}, {"text_key", ""}};
    ASSERT_TRUE(record.find("name"));
    EXPECT_EQ(*record.find("name"), "intro");
    EXPECT_EQ(record.find("common"), nullptr);
    ASSERT_TRUE(record.find("text_key"));
    EXPECT_EQ(*record.find("text_key"), "");
    EXPECT_EQ(record.find_non_empty("text_key"), nullptr);
    EXPECT_EQ(record.find_non_empty("common"), nullptr);
    EXPECT_EQ(record.find_non_empty("name"), record.find("name"));
}
