// The farm's saved record: a busy farm of the sample location written, read into an empty
// farm and written again byte for byte; older versions; the fix-ups after reading.
#include <gtest/gtest.h>

#include <sstream>

#include "kolta/io/ptr_io.h"
#include "verdane/bouquets/decoration.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/ridge.h"
#include "verdane/farm/sample_location.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/vegetation/vegetation_function.h"

namespace {

using namespace farm_fakes;

class FarmRecordTest : public FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        register_farm_classes();
        register_vegetation_classes();
        use_sample_farm();
        game.parts.real_bugs = true;
    }

    // A farm in the middle of a day: a plant, two bugs, a boss, a prize, a dropped item,
    // a bought decoration level and a row of flags away from their defaults.
    std::unique_ptr<Farm> busy_farm() {
        auto farm = std::make_unique<Farm>(&game, sample_location);
        game.farm = farm.get();
        auto plant = std::make_shared<Vegetation>();
        plant->init_kind("daisy", sample_location);
        plant->create_functions();
        EXPECT_TRUE(farm->plant_vegetation(plant));
        farm->add_bug("beetle", {300, 400});
        farm->add_bug("beetle", {600, 420});
        farm->set_boss_bug("beetle");
        farm->prizes()[farm->way_map().occupy_area({500, 500}, 20)] = std::make_shared<DroppedItem>("coins_small");
        farm->dropped_items()[farm->way_map().occupy_area({520, 300}, 10)] =
            std::make_shared<DroppedBugItem>("wing", sample_location);
        farm->decorations().front()->set_level(1, farm.get());
        farm->set_time_left(33.5f);
        farm->set_bug_speed_factor(1.25f);
        farm->set_quality_increse(7);
        farm->set_sell_prompt_pending(true);
        farm->set_no_price_bouquets_mode(true);
        farm->mark_shop_item_seen("tulip");
        farm->add_dead_anim_disabled_bugs("beetle");
        return farm;
    }

    static std::string bytes_of(const Farm& farm) {
        std::stringbuf buffer;
        kolta::io::OStream out(&buffer);
        out.write_header();
        out << farm;
        EXPECT_TRUE(out.ok());
        return buffer.str();
    }
    // Reads the record into a farm made empty; null when the read failed.
    std::unique_ptr<Farm> read(const std::string& bytes) {
        std::stringbuf buffer(bytes);
        kolta::io::IStream in(&buffer);
        in.read_header();
        auto farm = std::make_unique<Farm>(&game);
        in >> *farm;
        if (!in.ok()) return nullptr;
        return farm;
    }
    static std::size_t header_size() {
        std::stringbuf buffer;
        kolta::io::OStream out(&buffer);
        out.write_header();
        return buffer.str().size();
    }

    FakeGame game;
};

TEST_F(FarmRecordTest, ABusyFarmReadsBackWhole) {
    auto farm = busy_farm();
    const std::string saved = bytes_of(*farm);
    auto loaded = read(saved);
    ASSERT_TRUE(loaded);
    // The static obstacles are built again from configuration: the grid drops the read
    // ones, which nothing holds once the reading ended, at the next frame's fitting.
    loaded->way_map().update_obstacles();
    EXPECT_EQ(bytes_of(*loaded), saved) << "byte for byte";

    EXPECT_EQ(loaded->location(), sample_location);
    EXPECT_EQ(loaded->time_left(), 33.5f);
    EXPECT_EQ(loaded->bugs().size(), 2u);
    for (const auto& bug : loaded->bugs()) EXPECT_EQ(bug->name(), "beetle");
    ASSERT_TRUE(loaded->boss_bug());
    EXPECT_EQ(loaded->prizes().size(), 1u);
    EXPECT_EQ(loaded->dropped_items().size(), 1u);
    EXPECT_EQ(loaded->quality_increser(), 7);
    EXPECT_TRUE(loaded->sell_prompt_pending());
    EXPECT_TRUE(loaded->shop_item_seen("tulip"));
    EXPECT_TRUE(loaded->dead_anim_disabled("beetle"));
    ASSERT_EQ(loaded->decorations().size(), 3u);
    EXPECT_EQ(loaded->decorations().front()->level(), 1);
    EXPECT_EQ(loaded->decorations().front()->name(), "fountain");
    EXPECT_EQ(loaded->decorations().back()->name(), "beehive");
    // The plant knows its ridge, and the grid its occupants.
    int planted = 0;
    for (const auto& ridge : loaded->ridges()) {
        EXPECT_EQ(ridge->farm(), loaded.get());
        if (const auto& plant = ridge->vegetation()) {
            ++planted;
            EXPECT_EQ(plant->name(), "daisy");
        }
    }
    EXPECT_EQ(planted, 1);
    EXPECT_EQ(loaded->way_map().areas_count(), farm->way_map().areas_count());
    EXPECT_EQ(loaded->way_map().next_id(), farm->way_map().next_id());

    // The loaded farm plays on.
    game.farm = loaded.get();
    for (int i = 0; i < 100; ++i) loaded->update(0.05f);
    EXPECT_LT(loaded->time_left(), 33.5f);
}

// An installed perk ridge is written in the ridges and the perk ridges: after reading both
// lists hold one ridge again.
TEST_F(FarmRecordTest, AnInstalledPerkRidgeIsOneRidgeAfterReading) {
    game.bonus.extra_ridges = 1;
    auto farm = std::make_unique<Farm>(&game, sample_location);
    ASSERT_EQ(farm->perk_ridges().size(), 1u);
    ASSERT_TRUE(farm->perk_ridges().front()->is_installed());
    auto loaded = read(bytes_of(*farm));
    ASSERT_TRUE(loaded);
    const auto& perk = loaded->perk_ridges().front();
    int same = 0;
    for (const auto& ridge : loaded->ridges()) same += ridge == perk;
    EXPECT_EQ(same, 1);
}

// Older records: versions below 3 carry the location's automatic-bouquet level between
// rows 28 and 30; version 2 ends after the sale prompt, version 1 after the quality increase.
TEST_F(FarmRecordTest, OlderVersionsLoadWithTheirRows) {
    auto farm = busy_farm();
    farm->enable_buy_vegetation("daisy");
    farm->clear_buy_vegetation_set();
    // A mark that finds row 62 at the end of the bytes.
    farm->remove_dead_anim_disabled_bugs("beetle");
    farm->add_dead_anim_disabled_bugs("TAILMARK");
    const std::string v4 = bytes_of(*farm);
    const std::string tail = u32(1) + text("TAILMARK");
    ASSERT_EQ(v4.substr(v4.size() - tail.size()), tail);
    const std::size_t version_at = header_size();

    // Row 30 (the bouquet items, none) follows rows 25 to 28 (an empty list and three
    // flags); the level's record (u32 version, u32 points) goes between them.
    std::string v2 = v4.substr(0, v4.size() - tail.size());
    const std::string rows_25_to_28 = u32(0) + std::string{'\1', '\1', '\1'};
    const std::size_t at = v2.find(rows_25_to_28 + u32(0));
    ASSERT_NE(at, std::string::npos);
    v2.insert(at + rows_25_to_28.size(), u32(0) + u32(12));
    v2.replace(version_at, 4, u32(2));
    auto two = read(v2);
    ASSERT_TRUE(two);
    EXPECT_TRUE(two->dead_anim_disabled_bugs().empty());
    EXPECT_TRUE(two->sell_prompt_pending());
    EXPECT_EQ(two->quality_increser(), 7);
    EXPECT_EQ(two->bugs().size(), 2u);
    EXPECT_EQ(two->decorations().size(), 3u);

    std::string v1 = v2.substr(0, v2.size() - 1);
    v1.replace(version_at, 4, u32(1));
    auto one = read(v1);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->quality_increser(), 7);
    EXPECT_FALSE(one->sell_prompt_pending()) << "not in a version-1 record";

    // A version above 4 reads as 4.
    std::string v9 = v4;
    v9.replace(version_at, 4, u32(9));
    auto nine = read(v9);
    ASSERT_TRUE(nine);
    EXPECT_TRUE(nine->dead_anim_disabled("TAILMARK"));
}

// A saved decoration list of another length than the configured count gives way to the
// configured decorations, which keep the bought level of the saved one of the same path.
TEST_F(FarmRecordTest, ADecorationListOfAnotherLengthKeepsBoughtLevels) {
    auto farm = busy_farm();
    farm->decorations().front()->set_level(2, nullptr);
    farm->decorations().push_back(std::make_shared<Decoration>(
        "root/locations/" + std::string(sample_location) + "/decorations/decoration.00003", sample_location, &game));
    auto loaded = read(bytes_of(*farm));
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->decorations().size(), 3u) << "the configured list";
    EXPECT_EQ(loaded->decorations().front()->level(), 2);
}

// Cut anywhere, a record fails the stream; the farm is never left with half-read objects
// that crash later.
TEST_F(FarmRecordTest, ATruncatedRecordFails) {
    const std::string saved = bytes_of(*busy_farm());
    for (std::size_t cut = header_size(); cut < saved.size(); cut += 7) EXPECT_FALSE(read(saved.substr(0, cut))) << cut;
}

}  // namespace
