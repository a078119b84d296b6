#pragma once
// A farm of an empty location with a water tank of ten units at its first level, for the
// HUD's water and corner tests.
#include <memory>

#include "verdane/farm/farm_data_fixture.h"

namespace farm_fakes {

class TankFarmTest : public FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        use_databases("<root/>");
        register_database(kolta::fw::lang_property_manager_id, "common.xml");
        farm = std::make_unique<Farm>(&game, "loc");
        game.farm = farm.get();
        WaterStorageObj::LevelData tank;
        tank.max_capacity = 10;
        farm->water_storage().set_level_data(1, tank);
    }
    void TearDown() override {
        farm.reset();
        FarmDataTest::TearDown();
    }

    FakeGame game;
    std::unique_ptr<Farm> farm;
};

}  // namespace farm_fakes
