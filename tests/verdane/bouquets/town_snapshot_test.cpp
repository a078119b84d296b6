// The town's snapshots of the game that quests take and give back: a restore brings back
// the farm and town flags, the helper, the manual-work flag, the pests, the buyable plants
// and the water within the tank; a second restore of the same id, like an unknown id,
// opens every farm and town and gives a helper; a recorded weapon is equipped only when it
// is stronger than the player's; a kept farm comes back as the very object.
#include <gtest/gtest.h>

#include <fstream>

#include "fw_game/logic/base_game_session.h"
#include "kolta/xml/xml_node_reader.h"

#include "verdane/bouquets/game_town.h"
#include "verdane/creatures/bug_arriver.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/creatures/helper.h"
#include "verdane/game/items/items.h"
#include "verdane/game/profiles/user.h"

namespace {

using namespace kolta::verdane;

constexpr const char* kLocations[] = {"location_1", "location_2", "location_3", "location_4", "location_5"};

// The game's own helper slot, which the town sets, and a weapon name of the test's.
class SnapshotGame : public farm_fakes::FakeGame {
public:
    Helper* helper() override { return helper_ptr().get(); }
    std::string weapon_name() const override { return weapon; }
    std::string weapon = "stick";
};

class TownSnapshotTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        register_farm_factories();
        use_databases("<root/>", "<root/>", "location_1");
        register_database(kolta::fw::lang_property_manager_id, "common.xml");
        farm = std::make_shared<Farm>(&game, "location_1");
        game.farm = farm.get();
        game.set_farm("location_1", farm);
        set_tank(10);
        game.register_item(std::make_shared<Water>());
        town = std::make_unique<Town>(&game, "location_1");
    }
    void TearDown() override {
        town.reset();
        game.farm = nullptr;
        farm.reset();
        FarmDataTest::TearDown();
    }
    void set_tank(int capacity) {
        WaterStorageObj::LevelData tank;
        tank.max_capacity = capacity;
        farm->water_storage().set_level_data(1, tank);
    }
    int water() { return farm->inventory_manager().items_count(Water()); }
    void set_water(int units) {
        farm->inventory_manager().remove(Water(), 1000);
        for (int i = 0; i < units; ++i) farm->inventory_manager().add(std::make_shared<Water>());
    }
    std::vector<bool> flags() {
        std::vector<bool> all;
        for (const char* location : kLocations) all.push_back(game.farm_enabled(location));
        for (const char* location : kLocations) all.push_back(game.town_enabled(location));
        return all;
    }
    std::vector<std::string> buyables() { return {farm->buy_vegetation_set().begin(), farm->buy_vegetation_set().end()}; }

    // Outlives the game, which may be attached to it.
    kolta::fw_game::logic::BaseGameSession session;
    SnapshotGame game;
    std::shared_ptr<Farm> farm;
    std::unique_ptr<Town> town;
};

TEST_F(TownSnapshotTest, ARestoreBringsBackTheStoredGameAndASecondActsAsUnknown) {
    farm->set_manual_work_enabled(true);
    farm->bug_arriver().set_pests_key("wave_a");
    farm->clear_buy_vegetation_set();
    farm->enable_buy_vegetation("daisy");
    farm->enable_buy_vegetation("tulip");
    game.set_helper(std::make_shared<Helper>());
    game.enable_farm("location_2");
    game.disable_farm("location_3");
    game.enable_town("location_4");
    game.disable_town("location_5");
    set_water(8);
    const auto stored_flags = flags();
    const auto stored_buyables = buyables();
    town->store_state("s1");
    ASSERT_EQ(town->stored_states().count("s1"), 1u);

    farm->set_manual_work_enabled(false);
    farm->bug_arriver().set_pests_key("wave_b");
    farm->clear_buy_vegetation_set();
    farm->enable_buy_vegetation("rose");
    game.set_helper(nullptr);
    game.disable_farm("location_2");
    game.enable_farm("location_3");
    game.disable_town("location_4");
    game.enable_town("location_5");
    set_water(2);
    set_tank(6);

    town->restore_state("s1");
    EXPECT_TRUE(farm->manual_work_enabled());
    EXPECT_EQ(farm->bug_arriver().pests_key(), "wave_a");
    EXPECT_EQ(buyables(), stored_buyables);
    EXPECT_NE(game.helper(), nullptr);
    EXPECT_EQ(flags(), stored_flags);
    EXPECT_EQ(water(), 6) << "the eight units stored come back within the smaller tank";
    EXPECT_EQ(town->stored_states().count("s1"), 0u) << "a restore forgets the snapshot";

    // The second restore has nothing under the id: every farm and town opens, a helper
    // comes, the pests are cleared; manual work, water and the buyable list stay.
    game.set_helper(nullptr);
    town->restore_state("s1");
    EXPECT_EQ(flags(), std::vector<bool>(10, true));
    EXPECT_NE(game.helper(), nullptr);
    EXPECT_EQ(farm->bug_arriver().pests_key(), "");
    EXPECT_TRUE(farm->manual_work_enabled());
    EXPECT_EQ(water(), 6);
    EXPECT_EQ(buyables(), stored_buyables);
}

TEST_F(TownSnapshotTest, AStoredStateWithoutAHelperOrWaterRemovesThem) {
    game.set_helper(nullptr);
    set_water(0);
    town->store_state("empty");
    game.set_helper(std::make_shared<Helper>());
    set_water(5);
    town->restore_state("empty");
    EXPECT_EQ(game.helper(), nullptr);
    EXPECT_EQ(water(), 0);
}

TEST_F(TownSnapshotTest, ARecordedWeaponIsEquippedOnlyWhenStronger) {
    std::ofstream("weapons.xml", std::ios::binary) << R"(<weapons><town_snapshot_twig attack="1"/>
        <town_snapshot_blade attack="3"/><town_snapshot_axe attack="5"/></weapons>)";
    kolta::fw::xml::XmlNodeReader items;
    ASSERT_TRUE(items.load("weapons.xml"));
    // Configured once, the weapons are known by name from then on.
    for (const char* name : {"town_snapshot_twig", "town_snapshot_blade", "town_snapshot_axe"})
        Weapon().configure(items, name);
    auto user = std::make_shared<User>(L"Player", "1");
    session.set_user(user);
    game.set_session(&session);
    auto blade = std::make_shared<Weapon>();
    blade->configure("town_snapshot_blade");
    user->set_weapon(blade);

    game.weapon = "town_snapshot_twig";
    town->store_state("weak");
    town->restore_state("weak");
    EXPECT_EQ(user->weapon(), blade) << "a weaker recorded weapon leaves the better one";
    game.weapon = "town_snapshot_axe";
    town->store_state("strong");
    town->restore_state("strong");
    ASSERT_NE(user->weapon(), nullptr);
    EXPECT_EQ(user->weapon()->name(), "town_snapshot_axe");
    game.weapon = "town_snapshot_unknown";
    town->store_state("gone");
    town->restore_state("gone");
    EXPECT_EQ(user->weapon()->name(), "town_snapshot_axe") << "a weapon the data lacks changes nothing";
}

TEST_F(TownSnapshotTest, AKeptFarmComesBackAsTheSameObject) {
    town->save_farm("f1");
    const auto fresh = game.Game::farm("location_1");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, farm) << "in between the location has a new farm";
    town->load_farm("f1");
    EXPECT_EQ(game.Game::farm("location_1"), farm);
    EXPECT_TRUE(town->saved_farms().empty());
    town->load_farm("f1");
    EXPECT_EQ(game.Game::farm("location_1"), farm) << "an id loaded once is forgotten";
}

}  // namespace
