// The farm's player profile: a new profile, its perks, the reset for a new campaign, and
// the profile record and the game-progress block of every version.
#include "verdane/game/profiles/user.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "fw_game/named_properties.h"
#include "kolta/factory.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"
#include "verdane/bouquets/trophy_manager.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/game/progress/character_skills.h"
#include "verdane/game/state/common_param.h"
#include "verdane/game/items/items.h"
#include "verdane/game/progress/skill_events.h"
#include "verdane/quests/perk.h"
#include "verdane/shop/global_shop_items.h"

namespace kolta::verdane {
namespace {

// A weapon with a record of its own: an item block and one value.
class TestWeapon : public Weapon {
public:
    TestWeapon() = default;
    explicit TestWeapon(int attack) : attack(attack) {}
    int base_buy_price() const override { return 0; }
    int base_sell_price() const override { return 0; }
    std::string name() const override { return "test_weapon"; }
    std::string kind() const override { return "weapon"; }
    std::shared_ptr<InventoryItem> clone() const override { return std::make_shared<TestWeapon>(attack); }
    const char* exclusive_id() const override { return "weapon"; }
    void save(io::OStream& s) const override {
        InventoryItem::save(s);
        s << attack;
    }
    void load(io::IStream& s) override {
        InventoryItem::load(s);
        s >> attack;
    }
    std::int32_t attack = 0;
};

// An item that is not a weapon, with the same record.
class TestTool : public InventoryItem {
public:
    int base_buy_price() const override { return 0; }
    int base_sell_price() const override { return 0; }
    std::string name() const override { return "test_tool"; }
    std::string kind() const override { return "tool"; }
    std::shared_ptr<InventoryItem> clone() const override { return std::make_shared<TestTool>(); }
    void save(io::OStream& s) const override {
        InventoryItem::save(s);
        s << attack;
    }
    void load(io::IStream& s) override {
        InventoryItem::load(s);
        s >> attack;
    }
    std::int32_t attack = 0;
};

std::string bytes_of(const std::function<void(io::OStream&)>& write) {
    std::stringbuf buffer;
    io::OStream out(&buffer);
    write(out);
    return buffer.str();
}

// Reads bytes with read; whether the stream stayed good.
bool read_from(const std::string& bytes, const std::function<void(io::IStream&)>& read) {
    std::stringbuf buffer(bytes, std::ios::in);
    io::IStream in(&buffer);
    read(in);
    return in.ok();
}

void set_perk_level(Perk& perk, std::int32_t level) {
    ASSERT_TRUE(read_from(bytes_of([&](io::OStream& s) { s << std::uint32_t(0) << level; }),
                          [&](io::IStream& s) { perk.load(s); }));
}

class UserTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        use_databases("<root><game><perks count=\"2\"/></game>"
                      "<auto_bouquet_level><location_1 levels_array=\"4; 8\"/></auto_bouquet_level></root>");
        write_file("trophy.xml", "<root><trophies trophys=\"gardener; hunter\"/></root>");
        register_database("trophy", "trophy.xml");
        write_file("global_shop.xml", "<root><game><global_shop_items items_names=\"boots; hat\"/></game></root>");
        register_database(global_shop_manager_id, "global_shop.xml");
    }

    void set_perk_count(int count) {
        fw::FwPropertyHolder holder("root/game/perks", fw::common_property_manager_id);
        holder.properties()->property("count")->set_value(std::to_string(count));
    }

    // A profile with something in every field.
    void fill(User& user) {
        user.add_started_game("adventure");
        user.add_hero_exp(120);
        user.inc_hero_level();
        set_perk_level(*user.perks().at(1), 2);
        user.set_tamsel_fire(true);
        user.add_tamsel_exp(-5);
        user.inc_tamsel_level();
        user.skill_events().pending()["beetle"] = 0.5f;
        user.skill_events().events()["beetle"].push_back({3.0f, {{"attack", 0.1f}}});
        user.add_seen_location("location_2");
        user.auto_bouquet_level("location_1")->inc(5);
        user.set_weapon(std::make_shared<TestWeapon>(7));
        user.properties().parameters["bug_killed"] = "12";
        user.complete_mini_game("fly_catcher");
    }

    Factory<TestWeapon, 2> weapon_factory_{"class kolta::verdane::test::Weapon"};
    Factory<TestTool, 2> tool_factory_{"class kolta::verdane::test::Tooled"};
};

TEST_F(UserTest, ANewProfileStartsEmptyWithTheConfiguredPerksTrophiesAndShopItems) {
    User user(L"Ann", "0");
    EXPECT_EQ(user.display_name(), L"Ann");
    EXPECT_EQ(user.id(), "0");
    EXPECT_EQ(user.hero_exp(), 0);
    EXPECT_EQ(user.tamsel_level(), 0);
    EXPECT_FALSE(user.tamsel_fire());
    EXPECT_FALSE(user.gather_magic());
    EXPECT_EQ(user.weapon(), nullptr);
    EXPECT_TRUE(user.is_new_game("adventure"));
    EXPECT_FALSE(user.has_seen_location("location_1"));
    ASSERT_EQ(user.perks().size(), 2u);
    EXPECT_EQ(user.perks()[0]->path(), "root/game/perks/perk.00001");
    EXPECT_EQ(user.perks()[1]->path(), "root/game/perks/perk.00002");
    ASSERT_EQ(user.trophies().trophies().size(), 2u);
    EXPECT_EQ(user.trophies().trophies()[1]->path(), "root/trophies/hunter");
    ASSERT_EQ(user.global_shop_items().items().size(), 2u);
    EXPECT_FALSE(user.global_shop_items().items()[0]->is_bought());

    // The list follows the configured count; a count of 0 or less leaves it empty.
    set_perk_count(3);
    EXPECT_EQ(user.perks().size(), 3u);
    set_perk_count(-1);
    EXPECT_TRUE(user.perks().empty());
}

TEST_F(UserTest, StartedGamesSeenLocationsAndMiniGamesHoldEachNameOnce) {
    User user(L"Ann", "0");
    user.add_started_game("adventure");
    user.add_started_game("adventure");
    user.add_started_game("champing_1");
    EXPECT_FALSE(user.is_new_game("adventure"));
    EXPECT_TRUE(user.is_new_game("champing_2"));
    user.complete_mini_game("fly_catcher");
    user.complete_mini_game("fly_catcher");
    EXPECT_TRUE(user.is_mini_game_completed("fly_catcher"));

    User reread(L"Ann", "0");
    ASSERT_TRUE(read_from(bytes_of([&](io::OStream& s) { user.write_profile(s); }),
                          [&](io::IStream& s) { reread.read_profile(s); }));
    // One count and two names: the set holds "adventure" once.
    const std::string started = bytes_of([](io::OStream& s) {
        s << std::set<std::string>{"adventure", "champing_1"};
    });
    const std::string written = bytes_of([&](io::OStream& s) { reread.write_profile(s); });
    EXPECT_EQ(written.substr(4, started.size()), started);
}

TEST_F(UserTest, ResetProgressClearsTheCampaignAndKeepsThePlayersHistory) {
    User user(L"Ann", "0");
    fill(user);
    CharacterSkills* skills = &user.skills();
    SkillEvents* events = &user.skill_events();
    const auto bouquet_level = user.auto_bouquet_level("location_1");
    const std::string trophies = bytes_of([&](io::OStream& s) { user.trophies().save(s); });

    user.reset_progress();
    EXPECT_EQ(user.hero_exp(), 0);
    EXPECT_EQ(user.hero_level(), 0);
    EXPECT_EQ(user.tamsel_exp(), 0);
    EXPECT_EQ(user.tamsel_level(), 0);
    ASSERT_EQ(user.perks().size(), 2u);
    EXPECT_EQ(user.perks()[1]->level(), 0);
    EXPECT_EQ(&user.skills(), skills);
    EXPECT_EQ(&user.skill_events(), events);
    EXPECT_TRUE(user.skill_events().pending().empty());
    EXPECT_TRUE(user.skill_events().events().empty());
    EXPECT_FALSE(user.tamsel_fire());
    EXPECT_EQ(user.weapon(), nullptr);
    EXPECT_TRUE(user.properties().parameters.empty());
    EXPECT_EQ(user.global_shop_items().items().size(), 2u);
    EXPECT_NE(user.auto_bouquet_level("location_1"), bouquet_level);
    EXPECT_EQ(user.auto_bouquet_level("location_1")->points(), 0u);
    EXPECT_EQ(user.auto_bouquet_level("location_1"), user.auto_bouquet_level("location_1"));

    EXPECT_FALSE(user.is_new_game("adventure"));
    EXPECT_TRUE(user.has_seen_location("location_2"));
    EXPECT_TRUE(user.is_mini_game_completed("fly_catcher"));
    EXPECT_EQ(bytes_of([&](io::OStream& s) { user.trophies().save(s); }), trophies);
}

TEST_F(UserTest, TheProfileRecordReadsBackWhole) {
    User user(L"Ann", "0");
    fill(user);
    const std::string written = bytes_of([&](io::OStream& s) { user.write_profile(s); });

    User reread(L"Ann", "0");
    ASSERT_TRUE(read_from(written, [&](io::IStream& s) { reread.read_profile(s); }));
    EXPECT_EQ(bytes_of([&](io::OStream& s) { reread.write_profile(s); }), written);
    EXPECT_EQ(reread.hero_exp(), 120);
    EXPECT_EQ(reread.tamsel_exp(), -5);
    EXPECT_EQ(reread.perks()[1]->level(), 2);
    EXPECT_TRUE(reread.tamsel_fire());
    EXPECT_EQ(reread.auto_bouquet_level("location_1")->points(), 5u);
    EXPECT_EQ(reread.auto_bouquet_level("location_1")->level(), 1) << "sizes from configuration";
    ASSERT_NE(std::dynamic_pointer_cast<TestWeapon>(reread.weapon()), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<TestWeapon>(reread.weapon())->attack, 7);
    EXPECT_TRUE(reread.is_mini_game_completed("fly_catcher"));
}

// What an older program wrote: every field up to the version, with the retired record
// of versions 1 to 7 after the trophies. Progress blocks carry no name sets.
struct OldRecord {
    bool progress = false;
    std::uint32_t version = 0;
};

std::string old_record(const OldRecord& r) {
    return bytes_of([&](io::OStream& s) {
        s << r.version;
        if (!r.progress) s << std::set<std::string>{"champing_9"};
        s << std::int32_t(300) << std::int32_t(4);
        s << std::uint32_t(0) << std::int32_t(1) << std::uint32_t(0) << std::int32_t(3);
        io::write_byte(s, false);
        io::write_byte(s, true);
        s << std::int32_t(50) << std::int32_t(2) << std::int32_t(11) << std::int32_t(12);
        CharacterSkills().write(s);
        s << SkillEvents();
        TrophyManager().save(s);
        if (!r.progress && r.version >= 1 && r.version <= 7) {
            s << std::uint32_t(9) << std::uint32_t(2);
            for (int i = 0; i < 2; ++i) {
                s << std::uint32_t(5);
                io::write_string(s, "retired");
                s << std::uint32_t(6);
            }
        }
        const std::uint32_t shop_from = r.progress ? 1 : 3;
        if (!r.progress && r.version >= 2) s << std::set<std::string>{"location_3"};
        if (r.version >= shop_from) {
            s << std::uint32_t(0);
            io::write_string(s, "root/game/global_shop_items");
            s << std::uint32_t(1) << std::make_shared<GlobalShopItem>("root/game/global_shop_items", "cape");
        }
        if (r.version >= shop_from + 1) {
            s << std::uint32_t(1);
            io::write_string(s, "location_1");
            s << std::uint32_t(0) << std::uint32_t(9);
        }
        if (r.version >= shop_from + 2) s << std::shared_ptr<InventoryItem>(std::make_shared<TestWeapon>(40));
        if (r.version >= shop_from + 3) {
            fw_game::NamedProperties properties;
            properties.parameters["task_completed"] = "2";
            properties.save(s);
        }
        if (!r.progress && r.version >= 7) s << std::set<std::string>{"hidden_objects"};
    });
}

TEST_F(UserTest, OlderProfileRecordsReadWhatTheyCarryAndKeepTheRest) {
    for (std::uint32_t version = 0; version <= 8; ++version) {
        SCOPED_TRACE("version " + std::to_string(version));
        User user(L"Ann", "0");
        fill(user);
        ASSERT_TRUE(read_from(old_record({false, version}), [&](io::IStream& s) {
            user.read_profile(s);
            EXPECT_EQ(s.bytes_left(), 0);
        }));
        EXPECT_FALSE(user.is_new_game("champing_9"));
        EXPECT_TRUE(user.is_new_game("adventure")) << "the set is emptied first";
        EXPECT_EQ(user.hero_exp(), 300);
        EXPECT_EQ(user.perks()[1]->level(), 3);
        EXPECT_TRUE(user.gather_magic());
        EXPECT_EQ(user.tamsel_level(), 2);
        EXPECT_TRUE(user.trophies().trophies().empty());
        EXPECT_EQ(user.has_seen_location("location_3"), version >= 2);
        EXPECT_EQ(user.has_seen_location("location_2"), version < 2);
        ASSERT_FALSE(user.global_shop_items().items().empty());
        EXPECT_EQ(user.global_shop_items().items()[0]->name(), version >= 3 ? "cape" : "boots");
        EXPECT_EQ(user.auto_bouquet_level("location_1")->points(), version >= 4 ? 9u : 5u);
        EXPECT_EQ(std::dynamic_pointer_cast<TestWeapon>(user.weapon())->attack, version >= 5 ? 40 : 7);
        EXPECT_EQ(user.properties().parameters.count("task_completed"), version >= 6 ? 1u : 0u);
        EXPECT_EQ(user.is_mini_game_completed("hidden_objects"), version >= 7);
        EXPECT_EQ(user.is_mini_game_completed("fly_catcher"), version < 7);
    }
}

TEST_F(UserTest, OlderGameProgressBlocksReadWhatTheyCarryAndLeaveTheNameSets) {
    for (std::uint32_t version = 0; version <= 4; ++version) {
        SCOPED_TRACE("version " + std::to_string(version));
        User user(L"Ann", "0");
        fill(user);
        ASSERT_TRUE(read_from(old_record({true, version}), [&](io::IStream& s) {
            user.read_game_progress(s);
            EXPECT_EQ(s.bytes_left(), 0);
        }));
        EXPECT_EQ(user.hero_level(), 4);
        EXPECT_EQ(user.perks()[0]->level(), 1);
        EXPECT_EQ(user.tamsel_exp(), 50);
        EXPECT_EQ(user.global_shop_items().items()[0]->name(), version >= 1 ? "cape" : "boots");
        EXPECT_EQ(user.auto_bouquet_level("location_1")->points(), version >= 2 ? 9u : 5u);
        EXPECT_EQ(std::dynamic_pointer_cast<TestWeapon>(user.weapon())->attack, version >= 3 ? 40 : 7);
        EXPECT_EQ(user.properties().parameters.count("task_completed"), version >= 4 ? 1u : 0u);
        EXPECT_FALSE(user.is_new_game("adventure"));
        EXPECT_TRUE(user.has_seen_location("location_2"));
        EXPECT_TRUE(user.is_mini_game_completed("fly_catcher"));
    }
}

TEST_F(UserTest, TheGameProgressBlockReadsBackWhole) {
    User user(L"Ann", "0");
    fill(user);
    const std::string block = bytes_of([&](io::OStream& s) { user.write_game_progress(s); });
    User reread(L"Bob", "1");
    ASSERT_TRUE(read_from(block, [&](io::IStream& s) { reread.read_game_progress(s); }));
    EXPECT_EQ(bytes_of([&](io::OStream& s) { reread.write_game_progress(s); }), block);
    EXPECT_TRUE(reread.is_new_game("adventure"));
}

// A damaged block (cut anywhere, or of a newer version) leaves the profile as it was:
// the game is dropped, the player's progress must not go with it.
TEST_F(UserTest, AGameProgressBlockThatDoesNotReadLeavesTheProfileAsItWas) {
    User source(L"Ann", "0");
    fill(source);
    const std::string block = bytes_of([&](io::OStream& s) { source.write_game_progress(s); });
    std::string newer = block;
    newer[0] = 5;

    User user(L"Bob", "1");
    user.add_hero_exp(77);
    auto weapon = std::make_shared<TestWeapon>(3);
    user.set_weapon(weapon);
    const std::string before = bytes_of([&](io::OStream& s) { user.write_profile(s); });
    for (const std::size_t cut : {std::size_t(6), block.size() / 2, block.size() - 1}) {
        EXPECT_FALSE(read_from(block.substr(0, cut), [&](io::IStream& s) { user.read_game_progress(s); }));
        EXPECT_EQ(bytes_of([&](io::OStream& s) { user.write_profile(s); }), before) << "cut at " << cut;
        EXPECT_EQ(user.weapon(), weapon) << "the same weapon, not a copy";
    }
    EXPECT_THROW(read_from(newer, [&](io::IStream& s) { user.read_game_progress(s); }), io::Failure);
    EXPECT_EQ(bytes_of([&](io::OStream& s) { user.write_profile(s); }), before);
}

TEST_F(UserTest, AWeaponSlotHoldingAnotherItemFailsTheBlock) {
    User source(L"Ann", "0");
    fill(source);
    std::string block = bytes_of([&](io::OStream& s) { source.write_game_progress(s); });
    const std::string weapon_class = "class kolta::verdane::test::Weapon";
    const auto at = block.find(weapon_class);
    ASSERT_NE(at, std::string::npos);
    block.replace(at, weapon_class.size(), "class kolta::verdane::test::Tooled");
    User user(L"Bob", "1");
    auto weapon = std::make_shared<TestWeapon>(3);
    user.set_weapon(weapon);
    EXPECT_FALSE(read_from(block, [&](io::IStream& s) { user.read_game_progress(s); }));
    EXPECT_EQ(user.weapon(), weapon);
}

TEST_F(UserTest, ANewerProfileOrPerkRecordsOutOfStepAreRefused) {
    User user(L"Ann", "0");
    fill(user);
    std::string written = bytes_of([&](io::OStream& s) { user.write_profile(s); });
    std::string newer = written;
    newer[0] = 9;
    User reader(L"Ann", "0");
    try {
        read_from(newer, [&](io::IStream& s) { reader.read_profile(s); });
        FAIL() << "a newer profile was read";
    } catch (const io::Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find("profile version 9 is newer than this game reads (8)"),
                  std::string::npos)
            << failure.what();
    }

    // The record ends the file.
    User trailing(L"Ann", "0");
    EXPECT_THROW(read_from(written + "xyz", [&](io::IStream& s) { trailing.load_extra(s); }), io::Failure);

    // More perks configured than written: the third record would be the flags and the
    // companion's experience.
    set_perk_count(3);
    User more(L"Ann", "0");
    try {
        read_from(written, [&](io::IStream& s) { more.read_profile(s); });
        FAIL() << "perk records out of step were read";
    } catch (const io::Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find("perk record 3 of 3 does not read"), std::string::npos)
            << failure.what();
    }

    // Fewer: the rest is misread until something fails, or is left over at the end.
    set_perk_count(1);
    User fewer(L"Ann", "0");
    bool good = true;
    try {
        good = read_from(written, [&](io::IStream& s) { fewer.load_extra(s); });
    } catch (const io::Failure&) {
        good = false;
    }
    EXPECT_FALSE(good);
}

}  // namespace
}  // namespace kolta::verdane
