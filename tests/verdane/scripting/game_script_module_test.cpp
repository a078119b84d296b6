// The game's script module seen from Lua: the help list, the game object, the math values
// and the classes that scripts reach through the game.
#include "verdane/scripting/game_script_module.h"

#include <gtest/gtest.h>

#include <lua.hpp>
#include <luabind/luabind.hpp>
#include <luabind/std_shared_ptr_converter.hpp>

#include <string>

#include "kolta/lua_debug_wnd.h"
#include "scripting/fakes.h"
#include "verdane/bouquets/bouquet.h"
#include "verdane/bouquets/bouquet_items.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/game/state/game.h"
#include "verdane/game/items/items.h"
#include "verdane/quests/quests_info.h"
#include "verdane/scripting/sample_scripts.h"
#include "verdane/scripting/script.h"
#include "verdane/scripting/script_faces.h"
#include "verdane/scripting/script_host.h"

namespace {

using kolta::verdane::eval_script_condition;
using kolta::verdane::game_lua_state;
using kolta::verdane::Game;

class GameScriptModuleTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        kolta::verdane::register_farm_classes();
        use_sample_farm();
        kolta::lua_debug_wnd::DebugLuaWndCallback::instance().values().clear();
        kolta::verdane::install_game_script_module();
        write_file("scripts/main.lua", "");
        ASSERT_TRUE(kolta::verdane::start_scripting());
        game = std::make_unique<Game>("champing");
        kolta::verdane::set_game_global(game.get());
    }
    void TearDown() override {
        kolta::verdane::stop_scripting();
        scripting_fakes::close_test_lua_state();
        kolta::verdane::set_game_script_module({});
        game.reset();
        FarmDataTest::TearDown();
    }

    std::unique_ptr<Game> game;
};

TEST_F(GameScriptModuleTest, TheHelpListHoldsEveryFunctionAndThreeNamesFromElsewhere) {
    const auto& values = kolta::lua_debug_wnd::DebugLuaWndCallback::instance().values();
    EXPECT_EQ(values.size(), 103u);
    EXPECT_EQ(values.at("print("), "(s) print to debug_wnd info");
    EXPECT_EQ(values.at("reload_scripts()"), "() reload make.lua file in all modules in");
    EXPECT_EQ(values.at("activate_all_task_action("), "const String& location, Game& g)");
    EXPECT_EQ(values.at("g_game:stop_all_scripts()"), "() stoping all scripts");
    EXPECT_EQ(values.count("top_screen("), 0u) << "a function without help text has no entry";
}

TEST_F(GameScriptModuleTest, TheGameIsNamedGameAndAnswersItsQueries) {
    EXPECT_TRUE(eval_script_condition("return tostring(g_game) == 'Game'"));
    EXPECT_TRUE(eval_script_condition("return g_game:day() == 0 and not g_game:have_tutorial_key('x')"));
    game->quests_info().set_has_new_quest(true);
    EXPECT_TRUE(eval_script_condition("return g_game:quests_info():has_new_quest()"));
    EXPECT_TRUE(eval_script_condition("g_game:set_tutorial_key('intro') return g_game:have_tutorial_key('intro')"));
    EXPECT_TRUE(game->have_tutorial_key("intro"));
}

struct FakeTownScreen : kolta::verdane::TownScreenScript {
    bool large_quest_holder() override { return true; }
    bool large_quest_full_showed() const override { return true; }
    bool large_quest_on_top_screen() const override { return false; }
    kolta::math::Point2<int> large_quest_holder_position() const override { return {12, 34}; }
    kolta::math::Dimensions2<int> large_quest_holder_dimensions() const override { return {56, 78}; }
};

TEST_F(GameScriptModuleTest, ScreensAreReachedThroughTheirFaces) {
    FakeTownScreen screen;
    kolta::verdane::set_town_screen_global(&screen);
    EXPECT_TRUE(eval_script_condition("return g_town_screen:large_quest_full_showed()"));
    EXPECT_TRUE(eval_script_condition("return g_town_screen:large_quest_holder_position():y() == 34"));
    kolta::verdane::clear_town_screen_global();
    EXPECT_TRUE(eval_script_condition("return g_town_screen == nil"));
}

// Plant behaviours written in Lua derive from the module's VegetationFunction.
TEST_F(GameScriptModuleTest, ScriptsCanDerivePlantBehaviours) {
    EXPECT_TRUE(eval_script_condition(
        "class 'Waterer' (VegetationFunction)\n"
        "function Waterer:__init() VegetationFunction.__init(self) end\n"
        "local made = Waterer()\n"
        "return made:taked_water(4) == 0 and made:vegetation() == nil"));
}

TEST_F(GameScriptModuleTest, ActionsRunAtOnceAndConditionsTestTheGame) {
    EXPECT_TRUE(eval_script_condition("set_mark_action('met', g_game) return have_marks('met', g_game)"));
    EXPECT_TRUE(game->have_mark("met"));
    EXPECT_TRUE(eval_script_condition("reset_mark_action('met', g_game) return not have_marks('met', g_game)"));
    EXPECT_TRUE(eval_script_condition("return type(have_tamsel(g_game)) == 'boolean'"));
    EXPECT_TRUE(eval_script_condition("return type(bouqets_selled_counts('week', 'location_1', 1, g_game)) == 'boolean'"));
    EXPECT_TRUE(eval_script_condition("return top_screen(g_game) == ''"));
    EXPECT_FALSE(eval_script_condition("set_mark_action(g_game) return true")) << "a call that matches no signature fails";
}

TEST_F(GameScriptModuleTest, TheSampleMainScriptDrivesTheGameThroughItsGlobal) {
    write_file("scripts/main.lua", kolta::verdane::sample_main_script());
    kolta::verdane::reload_scripts();
    ASSERT_TRUE(eval_script_condition("return type(baker_greets) == 'function'"));
    kolta::verdane::ScriptList scripts;
    scripts.start("baker_greets");
    scripts.update();
    EXPECT_TRUE(game->have_mark("baker_met"));
    scripts.update();
    EXPECT_EQ(scripts.size(), 1u) << "it waits for the pear";
    game->set_mark("pear_delivered");
    scripts.update();
    EXPECT_TRUE(scripts.empty());
}

TEST_F(GameScriptModuleTest, MathValuesKnowTheirSavedTypeNames) {
    EXPECT_TRUE(eval_script_condition("return PositionI(3, 4):__typename() == 'class kolta::math::Point2<int>'"));
    EXPECT_TRUE(eval_script_condition("local p = PositionI(3, 4) p:set_x(7) return p:x() == 7 and p:y() == 4"));
    EXPECT_TRUE(
        eval_script_condition("return DimensionsF(1.5, 2):__typename() == 'class kolta::math::Dimensions2<float>'"));
    EXPECT_TRUE(eval_script_condition("return Vector2I(PositionI(1, 1), PositionI(4, 5)):length() == 5"));
}

TEST_F(GameScriptModuleTest, RectanglesAnswerTheirOwnSizesAndMoveWithTheirSetters) {
    const char* made = "local r = Rectangle(PositionI(10, 20), PositionI(40, 60)) ";
    for (const char* test : {"return r:min_x() == 10 and r:min_y() == 20 and r:max_x() == 40 and r:max_y() == 60",
                             "return r:width() == 30 and r:height() == 40 and r:lx() == 30 and r:ly() == 40",
                             "return r:x() == 10 and r:y() == 20 and r:square() == 1200",
                             "r:set_x(0) return r:min_x() == 0 and r:max_x() == 30",
                             "r:set_width(5) return r:max_x() == 15",
                             "r:set_max_y(100) return r:height() == 80",
                             "return r:contains(PositionI(10, 20)) and not r:contains(PositionI(40, 60))",
                             "return Rectangle(PositionI(1, 2), 3, 4):max_y() == 6",
                             "return Rectangle(1, 2, 3, 4):width() == 2"}) {
        EXPECT_TRUE(eval_script_condition(std::string(made) + test)) << test;
    }
}

}  // namespace

TEST_F(GameScriptModuleTest, BouquetsAndBoxesAnswerForTheirItems) {
    using namespace kolta::verdane;
    const auto apple = [] {
        return std::make_shared<ProductBouquetItem>(std::make_shared<Product>("apple", "location_1"));
    };
    Bouquet bouquet("buqet_1");
    bouquet.add_place(apple());
    bouquet.add_place(std::make_shared<DroppedBugBouquetItem>(std::make_shared<DroppedBugItem>()));
    bouquet.put_item(apple(), 0);
    BouquetItems box(game.get(), 10, 1);
    box.set_rectangle({0, 0}, {100, 100});
    std::shared_ptr<BouquetItem> lying = apple();
    box.add_item(lying);
    luabind::object globals = luabind::globals(game_lua_state());
    globals["bouquet"] = &bouquet;
    globals["box"] = static_cast<BouquetItemsScript*>(&box);
    globals["lying"] = lying;
    EXPECT_TRUE(eval_script_condition(
        "local item = bouquet:placed_item(0)\n"
        "return bouquet:can_be_salled() and bouquet:n_places() == 2 and bouquet:placed_item(1) == nil\n"
        "  and item:equal(bouquet:request(0)) and not item:equal(bouquet:request(1)) and item:radius() == 25\n"
        "  and item:inventory_name() == 'product' and item:inventory_item_name() == 'apple'\n"
        "  and item:need_for_bouquet() and not bouquet:request(1):need_for_bouquet()"));
    EXPECT_FALSE(eval_script_condition("return bouquet:request(2) ~= nil")) << "a place past the end is a script error";
    EXPECT_FALSE(eval_script_condition("return bouquet:request(4294967296) ~= nil")) << "not wrapped onto place 0";
    EXPECT_TRUE(eval_script_condition("box:remove_item(lying) return true"));
    EXPECT_TRUE(box.items().empty());
    for (const char* name : {"bouquet", "box", "lying"}) globals[name] = luabind::nil;
}
