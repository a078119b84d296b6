// The aura's text form in wave entries, and the free-cell search around a grid cell.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "kolta/io/ptr_io.h"
#include "verdane/farm/aura.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/free_cell.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/widgets/animation3d_spot.h"

namespace {

using kolta::verdane::Aura;
using kolta::verdane::WayMap;
using Cell = WayMap::NodeIndex;

TEST(AuraText, MarkersAreTakenOutOfTheEntryAndWrittenBack) {
    struct Case {
        const char* entry;
        const char* left;
        int id;
        float life, speed;
        int prizes;
        float attack;
        const char* text;
    };
    const Case cases[] = {
        {"beetle@3*2#0.5$2+1.5", "beetle", 3, 2.0f, 0.5f, 2, 1.5f, "@3+1.5*2#0.5$2"},
        {"beetle@", "beetle@", 0, 1.0f, 1.0f, 0, 1.0f, ""},
        {"moth*x", "moth*x", 0, 1.0f, 1.0f, 0, 1.0f, ""},
        {"@2.5", "", 2, 1.0f, 1.0f, 0, 1.0f, "@2"},
        {"*1.5.2", "", 0, 1.5f, 1.0f, 0, 1.0f, "*1.5"},
        {"wasp#2#3", "wasp#3", 0, 1.0f, 2.0f, 0, 1.0f, "#2"},
    };
    for (const Case& c : cases) {
        Aura aura;
        aura.set_life_k(9.0f);
        std::string text = c.entry;
        EXPECT_TRUE(aura.parse(text)) << c.entry;
        EXPECT_EQ(text, c.left) << c.entry;
        EXPECT_EQ(aura.aura_id(), c.id) << c.entry;
        EXPECT_EQ(aura.life_k(), c.life) << c.entry;
        EXPECT_EQ(aura.speed_k(), c.speed) << c.entry;
        EXPECT_EQ(aura.prizes_count(), c.prizes) << c.entry;
        EXPECT_EQ(aura.attack_k(), c.attack) << c.entry;
        EXPECT_EQ(aura.to_string(), c.text) << c.entry;
    }
    EXPECT_EQ(Aura().to_string(), "");
}

TEST(AuraText, WhatIsWrittenParsesBack) {
    struct Case {
        float attack;
        const char* text;
    };
    const Case cases[] = {
        {1e-5f, "+0.00001"},
        {1.5e-7f, "+0.00000015"},
        {1e6f, "+1000000"},
        {123456789.0f, "+123457000"},
        {1.0000001f, ""},
        {0.0f, "+0"},
        {std::numeric_limits<float>::infinity(), "+340282000000000000000000000000000000000"},
        {std::numeric_limits<float>::quiet_NaN(), ""},
    };
    for (const Case& c : cases) {
        Aura aura;
        aura.set_attack_k(c.attack);
        const std::string text = aura.to_string();
        EXPECT_EQ(text, c.text) << c.attack;
        std::string again = text;
        Aura reread;
        reread.parse(again);
        EXPECT_EQ(reread.to_string(), text) << c.attack;
    }
    // A number past the 32-bit range reads as the largest, not wrapped round.
    std::string entry = "moth@3000000000$99999999999";
    Aura aura;
    aura.parse(entry);
    EXPECT_EQ(aura.aura_id(), 2147483647);
    EXPECT_EQ(aura.prizes_count(), 2147483647);
}

TEST(AuraRecord, TheFiveValuesRoundTripAsOneSharedObject) {
    kolta::verdane::register_farm_classes();
    auto aura = std::make_shared<Aura>();
    std::string entry = "beetle@3*2#0.5$2+1.5";
    aura->parse(entry);
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out.write_header();
    out << aura << aura;
    std::stringbuf in_buffer(buffer.str());
    kolta::io::IStream in(&in_buffer);
    in.read_header();
    std::shared_ptr<Aura> first, second;
    in >> first >> second;
    ASSERT_TRUE(in.ok());
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second) << "written once, read back as one object";
    EXPECT_EQ(first->to_string(), "@3+1.5*2#0.5$2");
}

class AuraSpotTest : public farm_fakes::FarmDataTest {};

TEST_F(AuraSpotTest, NoSpotWithoutAnAuraOrItsAnimation) {
    use_databases(R"(<root><aura><aura_2 image="data/aura/missing" offset="5; -7"/></aura></root>)");
    Aura plain;
    EXPECT_FALSE(plain.create_spot()) << "defaults name no animation";
    Aura missing;
    std::string entry = "beetle@2";
    missing.parse(entry);
    EXPECT_FALSE(missing.create_spot());
    EXPECT_EQ(missing.offset().x, 0) << "the offset is left as it was";
    EXPECT_EQ(missing.offset().y, 0);
}

TEST(FreeCell, EightDirectionsAreProbedRadiusByRadius) {
    WayMap grid;
    grid.init(240, 150, 24, 15);
    Cell out{-7, -7};
    EXPECT_TRUE(find_free_cell_near(grid, {5, 5}, 0, 3, out));
    EXPECT_EQ(out, (Cell{5, 5})) << "a free start cell at radius 0";

    // The start and its four straight neighbours taken: (c - 1, r + 1) is next in order.
    for (const Cell& cell : {Cell{5, 5}, Cell{5, 6}, Cell{4, 5}, Cell{6, 5}, Cell{5, 4}})
        grid.occupy_area(grid.position_of(cell), 0);
    EXPECT_TRUE(find_free_cell_near(grid, {5, 5}, 0, 1, out));
    EXPECT_EQ(out, (Cell{4, 6}));

    // Only (c + 2, r + 1) free around the start up to radius 2: never found.
    WayMap full;
    full.init(240, 150, 24, 15);
    for (int c = 0; c < full.columns(); ++c)
        for (int r = 0; r < full.rows(); ++r)
            if (!(c == 7 && r == 6)) full.occupy_area(full.position_of(c, r), 0);
    out = Cell{-7, -7};
    EXPECT_FALSE(find_free_cell_near(full, {5, 5}, 0, 2, out));
    EXPECT_EQ(out, (Cell{-7, -7})) << "left as it was";
    EXPECT_FALSE(find_free_cell_near(grid, {5, 5}, 3, 2, out)) << "first radius past the last";

    // At the edge the probes outside count as taken.
    EXPECT_TRUE(find_free_cell_logged(grid, {0, 0}, 1, out));
    EXPECT_EQ(out, (Cell{0, 0}));
}

}  // namespace
