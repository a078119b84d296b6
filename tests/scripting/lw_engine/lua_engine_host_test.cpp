#include "scripting/lw_engine/lua_engine_host.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <optional>

#include "fw_game/logic/actions.h"
#include "fw_game/lw_engine/actions/condition_queries.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
#include "fw_game/lw_engine/scenes/script_host.h"
#include "kolta/fakes.h"
#include "kolta/log_channels.h"
#include "scripting/fw_game_bindings.h"
#include "scripting/lua_io_stream.h"
#include "scripting/lua_state.h"
#include "scripting/lw_engine/lw_engine_bindings.h"
#include "scripting/script_call.h"

using namespace lw_engine_fakes;
using kolta::fw_game::NamedProperties;

namespace {

// The hall scene in its game with both script vocabularies; error boxes and the engine's
// error log recorded.
class LuaEngineHostTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_level("");
        open_scene(std::make_shared<BrevinorGame>());
        kolta::scripting::set_script_box_shower(
            [this](const std::string&, const std::string& text, kolta::scripting::ScriptBoxKind) {
                boxes.push_back(text);
            });
        state = kolta::scripting::create_lua_state();
        ASSERT_TRUE(state);
        ASSERT_TRUE(kolta::fw_game::register_fw_game_bindings());
        ASSERT_TRUE(register_lw_engine_bindings());
        session.action_dispatcher().subscribe(kolta::fw_game::logic::set_cursor_action(), [this](const auto& action) {
            cursors.push_back(static_cast<const kolta::fw_game::logic::SetCursorAction&>(action).cursor);
        });
    }
    void TearDown() override {
        kolta::scripting::close_lua_state();
        kolta::fw_game::lua_value_savers().clear();
        kolta::fw_game::lua_value_loaders().clear();
        kolta::scripting::set_script_box_shower({});
        SceneObjectsTest::TearDown();
    }

    void run(const std::string& code) {
        ASSERT_EQ(luaL_dostring(state, code.c_str()), LUA_OK) << lua_tostring(state, -1);
    }
    std::string global_text(const char* name) {
        lua_getglobal(state, name);
        const char* text = lua_tostring(state, -1);
        std::string value = text ? text : (lua_isboolean(state, -1) ? (lua_toboolean(state, -1) ? "true" : "false") : "nil");
        lua_pop(state, 1);
        return value;
    }
    std::string error_log() {
        log.buffer().pubsync();
        return log.text();
    }

    lua_State* state = nullptr;
    std::vector<std::string> boxes;
    std::vector<std::string> cursors;
    kolta::testing::CapturedLog log{"engine_errors.log"};
    kolta::testing::ChannelCapture capture{kolta::channels::error(), log.stream()};
};

TEST_F(LuaEngineHostTest, TheActionCallsTheGlobalWithTheSceneAndLogsWhatFailsWhileTheListRunsOn) {
    run(R"lua(
        function open_door(scene) opened = scene:name() end
        function jammed(scene) error("the door is jammed") end
        not_a_function = 7
    )lua");
    ActionList list;
    for (const char* name : {"jammed", "not_a_function", "open_door"}) {
        list.push_back(std::make_shared<NamedProperties>("lua_function"));
        list.back()->parameters["name"] = name;
    }
    dispatch_custom_actions(list, *scene);
    EXPECT_EQ(global_text("opened"), "engine_hall");
    const std::string logged = error_log();
    EXPECT_NE(logged.find("lua_function jammed in scene engine_hall"), std::string::npos) << logged;
    EXPECT_NE(logged.find("the door is jammed"), std::string::npos) << logged;
    EXPECT_NE(logged.find("lua_function not_a_function in scene engine_hall: not a function"), std::string::npos)
        << logged;
    EXPECT_EQ(boxes.size(), 1u) << "the failing call is shown once by the protected call";
}

TEST_F(LuaEngineHostTest, TheConditionAnswersTheGlobalsBooleanAndThrowsForAnythingElse) {
    run(R"lua(
        function has_game(game) return game ~= nil end
        function always(game) return true end
        function never(game) return false end
        function number(game) return 1 end
        function broken(game) error("no answer") end
    )lua");
    const auto& predicate = condition_queries().script_predicate;
    ASSERT_TRUE(predicate);
    struct Case {
        const char* name;
        kolta::fw_game::logic::BaseGame* game;
        std::optional<bool> answer;  // empty: the script error
    };
    for (const Case& c : {Case{"has_game", game.get(), true}, Case{"has_game", nullptr, false},
                          Case{"always", nullptr, true}, Case{"never", game.get(), false},
                          Case{"number", game.get(), std::nullopt}, Case{"broken", game.get(), std::nullopt},
                          Case{"missing", game.get(), std::nullopt}}) {
        if (c.answer) {
            EXPECT_EQ(predicate(c.name, c.game), c.answer) << c.name;
        } else {
            EXPECT_THROW(predicate(c.name, c.game), kolta::scripting::ScriptError) << c.name;
        }
    }
}

TEST_F(LuaEngineHostTest, ScriptsReadTheInputHandlerAndTheHintObject) {
    auto handler = std::dynamic_pointer_cast<BrevinorSceneInputHandler>(scene->input_handler());
    ASSERT_TRUE(handler);
    auto hint = std::make_shared<HintGameObject>();
    game->add_object(hint);
    hint->set_energy(0.5f);
    add<MaterialSceneObject>("lens")->set_cursor("magnifier");
    handler->move_cursor(30, 40, false);
    cursors.clear();
    run(R"lua(
        function probe(scene)
            local p = scene:cursor_position()
            px, py = p:x(), p:y()
            held = scene:item_in_hand()
            scene:set_cursor("magnifier")
            scene:set_cursor("text(hint, root/cursor_names/@look)")
            scene:set_cursor("no_such_cursor")
            local game = scene:game()
            game:charge_hint(0.25)
            energy = game:hint_energy()
            hidden = game:hint_hidden_mode()
        end
    )lua");
    std::string error;
    ASSERT_TRUE(call_scene_lua_function("probe", *scene, error)) << error;
    EXPECT_EQ(global_text("px") + ";" + global_text("py"), "30;40");
    EXPECT_EQ(global_text("held"), "");
    EXPECT_EQ(cursors, (std::vector<std::string>{"magnifier", "text(hint, root/cursor_names/@look)"}))
        << "an object's cursor and a text cursor are known, an unknown name is not";
    EXPECT_EQ(global_text("energy"), "0.75");
    EXPECT_EQ(global_text("hidden"), "false");
    EXPECT_FLOAT_EQ(hint->energy(), 0.75f);
}

}  // namespace
