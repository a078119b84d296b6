#pragma once
// The bouquet and decoration tests: a farm of the location "loc" on a game whose farm is
// that farm, a database with two decorations ("arbor" with three levels, "gnome" with
// one), a recording statistics sender, and level animations of a known height.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/fakes.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/sample_plants.h"
#include "verdane/shop/shop_services.h"

namespace bouquet_fakes {

using namespace kolta::verdane;
using farm_fakes::FakeGame;

inline const char* const kCommon = R"(<root>
  <locations><loc><decorations count="2">
    <decoration. name="arbor" max_level="3" position="10; 20" dimensions="40; 60">
      <levels>
        <level_1 price="100" position="100; 200" dimensions="40; 60" bonus_count="2">
          <bonus. name="bug_speed_per_take" bonus_value="0.125"/>
          <bonus. name="bug_speed_per_take" bonus_value="0.1"/>
        </level_1>
        <level_2 price="15" bonus_count="1"><bonus. name="life_veg_per_add" bonus_value="0.05"/></level_2>
        <level_3 price="30" bonus_count="1"><bonus. name="life_veg_per_add" bonus_value="0.05"/></level_3>
      </levels>
    </decoration.>
    <decoration. name="gnome" max_level="1">
      <levels><level_0 bonus_count="1"><bonus. name="hungry_multipler" bonus_value="5"/></level_0></levels>
    </decoration.>
  </decorations></loc></locations>
  <common><decorations buy_effect_time="0.5" buy_effect_zoom="2"/>
    <storages><items_shadow_prop color="1; 2; 3; 4" offset="5; 6" scale="0.5"/></storages></common>
  <bouquets_screen><bouquet_points><c1 animation_name="bouquet" price_texture_name="level.png"/></bouquet_points>
    <bouquets_control><timed_bouquet><timer_back position="150; 40"/></timed_bouquet></bouquets_control>
  </bouquets_screen>
</root>)";

class DecorationFarmTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        // Every decoration level, bouquet and stopwatch: a quad 50 units high.
        set_shop_animation_source([](const std::string& path) -> std::shared_ptr<kolta::fw::a3d::Animation> {
            if (path.find("/decoration/") == std::string::npos && path.find("bouquets_shop/") == std::string::npos)
                return nullptr;
            auto animation = make_sample_plant_animation(40, 50, "level.png");
            animation->set_texture("level.png", a3d_test::solid_image(4, 4, 0xFFFFFFFFu));
            return animation;
        });
        set_shop_statistics(&statistics.statistics);
        use_databases(kCommon);
        write_file("lang.xml", "<root/>");
        register_database(kolta::fw::lang_property_manager_id, "lang.xml");
        game.set_current_location("loc");
        farm = std::make_unique<Farm>(&game, "loc");
        game.farm = farm.get();
    }
    void TearDown() override {
        game.farm = nullptr;
        farm.reset();
        set_shop_animation_source(nullptr);
        set_shop_statistics(nullptr);
        FarmDataTest::TearDown();
    }
    Decoration& decoration(const std::string& name) {
        for (const auto& d : farm->decorations())
            if (d->name() == name) return *d;
        throw std::runtime_error("no decoration " + name);
    }

    FakeGame game;
    std::unique_ptr<Farm> farm;
    farm_fakes::RecordingStatistics statistics;
};

}  // namespace bouquet_fakes
