// The bonuses a gathered product carries: the factory's kinds and what each does to the
// current farm, in list order, passing over unknown names.
#include "verdane/farm/bonus.h"

#include <gtest/gtest.h>

#include "kolta/crt_rand.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/vegetation/fakes.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/vegetation/vegetation_function.h"

namespace {

using namespace farm_fakes;
using namespace vegetation_fakes;

const char* const kinds = R"(<root><vegetations>
  <fruit hunger_min="20" hunger_max="20" functions="normal">
    <nodes nodes_count="2"/>
    <products available_products="1"><product_1 product="apple"/></products>
  </fruit>
  <leaf hunger_min="20" hunger_max="20" functions="normal"/>
</vegetations>
<locations><loc><farm><ridges ridges_count="3">
  <ridge_1 position="100; 100" dimensions="50; 50"/><ridge_2 position="200; 100" dimensions="50; 50"/>
  <ridge_3 position="300; 100" dimensions="50; 50"/></ridges></farm></loc></locations>
</root>)";

// Records the order in which bonuses were applied.
class NamedBonus : public Bonus {
public:
    NamedBonus(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    void apply(Game&) override { log_->push_back(name_); }
    std::shared_ptr<Bonus> clone() const override { return std::make_shared<NamedBonus>(name_, log_); }
    const char* name() const override { return name_.c_str(); }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

class BonusTest : public FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        register_farm_classes();
        register_vegetation_classes();
        kolta::crt_srand(11);
        use_databases(kinds);
        farm = std::make_unique<Farm>(&game, "loc");
        game.farm = farm.get();
    }
    std::shared_ptr<Vegetation> planted(const std::string& kind) {
        auto p = std::make_shared<Vegetation>();
        p->init_kind(kind, "loc");
        p->create_functions();
        EXPECT_TRUE(farm->plant_vegetation(p));
        return p;
    }

    RecordingHost host;
    FakeGame game;
    std::unique_ptr<Farm> farm;
};

TEST_F(BonusTest, TheFactoryKnowsTheThreeKindsAndHandsOutFreshClones) {
    BonusFactory factory;
    for (const char* name : {"add_water", "new_product_all", "pour_all"}) {
        auto a = factory.create(name);
        ASSERT_TRUE(a) << name;
        EXPECT_STREQ(a->name(), name);
        EXPECT_NE(a, factory.create(name));
    }
    EXPECT_FALSE(factory.create("double_money"));
    std::vector<std::string> log;
    factory.register_bonus(NamedBonus("pour_all", &log));
    factory.create("pour_all")->apply(game);
    EXPECT_EQ(log, std::vector<std::string>{"pour_all"}) << "a name registered again replaces the prototype";
}

TEST_F(BonusTest, BonusesApplyInListOrderAndUnknownNamesArePassedOver) {
    std::vector<std::string> log;
    game.bonus_kinds.register_bonus(NamedBonus("first", &log));
    game.bonus_kinds.register_bonus(NamedBonus("second", &log));
    apply_bonuses(game, {"second", "nothing", "first", "second"});
    EXPECT_EQ(log, (std::vector<std::string>{"second", "first", "second"}));
}

TEST_F(BonusTest, AddWaterFillsOneUnitUnlessTheTankIsFull) {
    WaterStorageObj::LevelData level;
    level.max_capacity = 5;
    farm->water_storage().set_level_data(1, level);
    farm->water_storage().set_level(1);
    farm->water_storage().level_data(1)->amount = -1;
    host.tank_full = true;
    AddWaterBonus().apply(game);
    EXPECT_EQ(host.water_count(&game), 0);
    EXPECT_EQ(farm->water_storage().level_data(1)->amount, -1) << "the tank is not shown again";
    host.tank_full = false;
    AddWaterBonus().apply(game);
    EXPECT_EQ(host.water_count(&game), 1);
    EXPECT_NE(farm->water_storage().level_data(1)->amount, -1) << "the tank shows its water again";
}

TEST_F(BonusTest, NewProductAllHangsOneProductOnEachPlantWithAFreeNode) {
    auto two_free = planted("fruit");
    auto full = planted("fruit");
    auto without = planted("leaf");
    full->add_product("apple", 0);
    full->add_product("apple", 1);
    NewProductAllBonus().apply(game);
    EXPECT_EQ(two_free->product_nodes().products().size(), 1u);
    EXPECT_FALSE(two_free->product_nodes().is_node_free(0)) << "the lowest free node";
    EXPECT_TRUE(two_free->product_nodes().is_node_free(1));
    EXPECT_EQ(full->product_nodes().products().size(), 2u);
    EXPECT_FALSE(without->product_nodes().has_products());
}

TEST_F(BonusTest, PourAllWatersEveryThirstyPlant) {
    auto a = planted("leaf");
    auto b = planted("fruit");
    for (int i = 0; i < 40 && !(a->is_hungry() && b->is_hungry()); ++i) {
        a->update(1.0f);
        b->update(1.0f);
    }
    ASSERT_TRUE(a->is_hungry() && b->is_hungry());
    PourAllBonus().apply(game);
    EXPECT_FALSE(a->is_hungry());
    EXPECT_FALSE(b->is_hungry());
}

}  // namespace
