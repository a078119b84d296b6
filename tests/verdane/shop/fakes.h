#pragma once
// The shop's tests: a recording shop control, a scripted shop item, and a farm of the
// location "loc" whose three buildings have configured levels and one square main
// animation per level.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/fakes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/sample_plants.h"
#include "verdane/shop/shop_item.h"
#include "verdane/shop/shop_services.h"
#include "verdane/shop/storages.h"

namespace shop_fakes {

using namespace kolta::verdane;
using farm_fakes::FakeGame;

// Everything the items and the item list ask of the shop's control, in order.
class RecordingShopControl : public ShopItemHost {
public:
    void set_cursor(int kind) override { cursors.push_back(kind); }
    void redraw() override { ++redraws; }
    void open_buy_popup(ShopItem& item, const BuyPopup& popup) override { popups.push_back({&item, popup}); }
    void item_click(ShopItem& item, const PointI& p) override { clicks.push_back(&item); }

    std::vector<int> cursors;
    int redraws = 0;
    std::vector<std::pair<ShopItem*, BuyPopup>> popups;
    std::vector<ShopItem*> clicks;
};

// A shop item whose answers the test sets; it logs the operations called on it.
class ScriptedItem : public ShopItem {
public:
    explicit ScriptedItem(std::string kind_word = "thing", std::vector<std::string>* log = nullptr)
        : kind_word(std::move(kind_word)), log(log) {}
    int depth_key() const override { return 0; }
    void draw(Fw::Graphics&) override {}
    bool on_click(ShopItemHost*) override { return note("on_click"), handles_click; }
    const std::wstring& title() override { return note("title"), text; }
    int price() override { return note("price"), cost; }
    std::shared_ptr<Fw::Image> icon() override { return note("icon"), nullptr; }
    bool has_preview() override { return note("has_preview"), preview; }
    const std::wstring& description() override { return note("description"), text; }
    bool is_locked() override { return note("is_locked"), locked; }
    std::string kind() override { return kind_word; }
    bool hit_test(const PointI&) override { return hit; }
    std::shared_ptr<ShopItem> clone() const override { return std::make_shared<ScriptedItem>(*this); }
    int cursor() override { return 7; }
    void on_mouse_enter() override { note("enter"); }
    void on_mouse_leave() override { note("leave"); }

    void note(const char* what) const {
        if (log) log->push_back(kind_word + ":" + what);
    }

    std::string kind_word;
    std::vector<std::string>* log;
    std::wstring text = L"text";
    int cost = 10;
    bool hit = false;
    bool locked = false;
    bool preview = true;
    bool handles_click = false;
};

// The configured location "loc": a tank of 5 and 10, a storage of 10 and 20 (for 30), a well of
// three levels (10 units filling in 20 s after a delay of 5 s, then prices 15 and 100).
inline const char* const kCommon = R"(<root>
  <locations><loc><farm><change_capacity>
    <water_storage><levels count="2" auto_fill_mode="true" auto_fill_delay="10">
      <level_1 position="0;100" max_capacity="5" price="10"/>
      <level_2 position="40;100" max_capacity="10" price="20"/>
    </levels></water_storage>
    <product_storage><levels count="2">
      <level_1 position="200;100" max_capacity="10"/>
      <level_2 position="240;100" max_capacity="20" price="30"/>
    </levels></product_storage>
    <well><levels count="3">
      <level_1 position="100;200" max_capacity="10" fill_time="20" delay="5" sort_index="5"/>
      <level_2 position="300;200" max_capacity="10" fill_time="20" delay="5" price="15" sort_index="5"/>
      <level_3 position="500;200" max_capacity="10" fill_time="20" delay="5" price="100" sort_index="1"/>
    </levels></well>
  </change_capacity></farm></loc></locations>
  <common><decorations buy_blink_time="2" blink_delay="0.15"/></common>
</root>)";

// Every main animation of a level is a 40 x 60 quad; no layered levels.
class ShopFarmTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        set_shop_animation_source([](const std::string& path) -> std::shared_ptr<kolta::fw::a3d::Animation> {
            if (path.find("_bg.") != std::string::npos || path.find("_fg.") != std::string::npos ||
                path.find("_pa.") != std::string::npos)
                return nullptr;
            std::shared_ptr<kolta::fw::a3d::Animation> animation = make_sample_plant_animation(40, 60, "level.png");
            animation->set_texture("level.png", a3d_test::solid_image(4, 4, 0xFFFFFFFFu));
            return animation;
        });
        set_shop_statistics(&statistics.statistics);
        use_databases(kCommon);
        write_file("lang.xml", "<root/>");
        register_database(kolta::fw::lang_property_manager_id, "lang.xml");
        farm = std::make_unique<Farm>(&game, "loc");
        game.farm = farm.get();
        game.set_current_location("loc");
    }
    void TearDown() override {
        game.farm = nullptr;
        farm.reset();
        set_shop_animation_source(nullptr);
        set_shop_statistics(nullptr);
        FarmDataTest::TearDown();
    }
    void add_water(int n) {
        for (int i = 0; i < n; ++i) farm->inventory_manager().add(std::make_shared<Water>());
    }
    void add_products(int n) {
        for (int i = 0; i < n; ++i) farm->inventory_manager().add(std::make_shared<Product>("pear", "loc"));
    }

    FakeGame game;
    std::unique_ptr<Farm> farm;
    farm_fakes::RecordingStatistics statistics;
};

}  // namespace shop_fakes
