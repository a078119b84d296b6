#include "scripting/lw_engine/lua_script_wrappers.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <sstream>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "kolta/io/stream.h"
#include "scripting/fakes.h"
#include "scripting/fw_game_bindings.h"
#include "scripting/lua_io_stream.h"
#include "scripting/lua_properties.h"
#include "scripting/lua_state.h"
#include "scripting/lw_engine/lw_engine_bindings.h"
#include "scripting/lw_engine/script_objects.h"
#include "scripting/script_call.h"

using namespace lw_engine_fakes;
using kolta::fw_game::NamedProperties;

namespace {

// A scene object that runs a scene script, as the engine's script objects will.
class FakeOwner : public LuaScriptOwner {
public:
    BrevinorScene* scene = nullptr;
    int removals = 0;
    BrevinorScene* script_scene() const override { return scene; }
    std::string script_param(int index) const override { return "p" + std::to_string(index); }
    void remove_script() override { ++removals; }
    void capture_object(const LuaObjectHandle&) override {}
    void release_capture(const LuaObjectHandle&) override {}
    void begin_rotate(const LuaObjectHandle&, const kolta::math::Point2<float>&) override {}
    void end_rotate(const LuaObjectHandle&) override {}
    void set_angle_target(const LuaObjectHandle&, float, const kolta::math::Point2<float>&, float) override {}
    void reset_angle_target(const LuaObjectHandle&) override {}
    bool have_angle_target(const LuaObjectHandle&) const override { return false; }
};

// The hall scene in its game, the Lua state with both vocabularies, error boxes counted,
// the custom actions and usage events recorded.
class ScriptWrappersTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_level("");
        open_scene();
        owner.scene = scene.get();
        kolta::scripting::set_script_box_shower(
            [this](const std::string&, const std::string& text, kolta::scripting::ScriptBoxKind) {
                boxes.push_back(text);
            });
        state = kolta::scripting::create_lua_state();
        ASSERT_TRUE(state);
        ASSERT_TRUE(kolta::fw_game::register_fw_game_bindings());
        ASSERT_TRUE(register_lw_engine_bindings());
        session.action_dispatcher().subscribe(custom_action_action(), [this](const auto& action) {
            actions.push_back(static_cast<const CustomAction&>(action).block);
        });
        set_script_statistics_sink([this](const std::string& event) { events.push_back(event); });
    }
    void TearDown() override {
        set_script_statistics_sink({});
        scripting_fakes::close_test_lua_state();
        SceneObjectsTest::TearDown();
    }

    std::string run(const std::string& code) { return scripting_fakes::run_lua(state, code); }
    // The global's wrapper, adopted and owned by the fake owner.
    template <class T>
    T* instance(const char* global) {
        lua_getglobal(state, global);
        luabind::object object(luabind::from_stack(state, -1));
        lua_pop(state, 1);
        T* wrapper = luabind::object_cast<T*>(object);
        wrapper->adopt();
        if constexpr (std::is_base_of_v<LuaSceneScriptWrapper, T>) wrapper->set_owner(&owner, "Puzzle");
        return wrapper;
    }
    int global_number(const char* name) {
        lua_getglobal(state, name);
        const int value = int(lua_tointeger(state, -1));
        lua_pop(state, 1);
        return value;
    }
    std::vector<std::string> kinds() const {
        std::vector<std::string> names;
        for (const auto& a : actions) names.push_back(a.name);
        return names;
    }

    lua_State* state = nullptr;
    FakeOwner owner;
    std::vector<std::string> boxes;
    std::vector<NamedProperties> actions;
    std::vector<std::string> events;
};

TEST_F(ScriptWrappersTest, AFailingUpdateIsShownOnceAndSwitchedOffWhileTheOthersGoOn) {
    ASSERT_EQ(run(R"(
        class 'Broken' (Script)
        function Broken:__init() Script.__init(self) end
        function Broken:on_update(dt) updates = (updates or 0) + 1; error("boom") end
        function Broken:on_attach() attaches = (attaches or 0) + 1 end
        function Broken:on_lb_down() downs = (downs or 0) + 1 end
        function Broken:on_create() error("create fails") end
        broken = Broken()
    )"), "");
    auto* script = instance<LuaSceneScriptWrapper>("broken");
    script->on_create();
    script->on_attach();
    script->on_update(0.1f);
    script->on_update(0.1f);
    script->on_lb_down();
    script->on_lb_down();
    EXPECT_TRUE(script->update_failed());
    EXPECT_EQ(global_number("updates"), 1);
    EXPECT_EQ(global_number("attaches"), 1);
    EXPECT_EQ(global_number("downs"), 2);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[1].find("boom"), std::string::npos);
    script->on_detach();
}

TEST_F(ScriptWrappersTest, AnUpdateLoopingForeverIsEndedByItsBudgetAndTheNextFrameRuns) {
    kolta::scripting::set_script_limits(state, {5'000'000, kolta::scripting::ScriptLimits{}.memory_ceiling});
    ASSERT_EQ(run(R"(
        class 'Spinner' (Script)
        function Spinner:__init() Script.__init(self) end
        function Spinner:on_update(dt) spins = (spins or 0) + 1 while true do end end
        class 'Ticker' (Script)
        function Ticker:__init() Script.__init(self) end
        function Ticker:on_update(dt) ticks = (ticks or 0) + 1 end
        spinner = Spinner()
        ticker = Ticker()
    )"), "");
    auto* spinner = instance<LuaSceneScriptWrapper>("spinner");
    auto* ticker = instance<LuaSceneScriptWrapper>("ticker");
    for (int frame = 0; frame < 3; ++frame) {
        spinner->on_update(0.1f);
        ticker->on_update(0.1f);
    }
    EXPECT_TRUE(spinner->update_failed());
    EXPECT_EQ(global_number("spins"), 1);
    EXPECT_EQ(global_number("ticks"), 3);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("the script ran past its budget of 5 million instructions"), std::string::npos) << boxes[0];
}

TEST_F(ScriptWrappersTest, SaveAndLoadGoThroughSerializeOrThePair) {
    ASSERT_EQ(run(R"(
        class 'Counter' (Script)
        function Counter:__init() Script.__init(self); self.count = 0 end
        function Counter:serialize(s) self.count = s:serialize(self.count); calls = (calls or 0) + 1 end
        class 'Plain' (Script)
        function Plain:__init() Script.__init(self) end
        counter = Counter(); counter.count = 7
        other = Counter()
        plain = Plain()
    )"), "");
    auto* counter = instance<LuaSceneScriptWrapper>("counter");
    auto* other = instance<LuaSceneScriptWrapper>("other");
    auto* plain = instance<LuaSceneScriptWrapper>("plain");
    EXPECT_TRUE(counter->have_lua_function_implementation("serialize"));
    EXPECT_FALSE(counter->have_lua_function_implementation("save"));
    EXPECT_TRUE(counter->have_lua_function_implementation("no_such_name"));

    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        counter->save(out);
        plain->save(out);
    }
    {
        kolta::io::IStream in(&buffer);
        other->load(in);
        plain->load(in);
        EXPECT_TRUE(in.ok());
    }
    EXPECT_EQ(global_number("calls"), 2);
    ASSERT_EQ(run("loaded = other.count"), "");
    EXPECT_EQ(global_number("loaded"), 7);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ScriptWrappersTest, ButtonsOfAFrameGiveOneCallWithTheLastName) {
    ASSERT_EQ(run(R"(
        class 'Buttons' (Script)
        function Buttons:__init() Script.__init(self) end
        function Buttons:on_button(name) pressed = (pressed or "") .. name .. ";" end
        buttons = Buttons()
    )"), "");
    auto* script = instance<LuaSceneScriptWrapper>("buttons");
    script->on_attach();
    session.action_dispatcher().dispatch(NameAction(game_button_open_action(), "map"));
    session.action_dispatcher().dispatch(NameAction(game_button_open_action(), "diary"));
    script->on_update(0.1f);
    script->on_update(0.1f);
    lua_getglobal(state, "pressed");
    EXPECT_STREQ(lua_tostring(state, -1), "diary;");
    lua_pop(state, 1);
    script->on_detach();
    session.action_dispatcher().dispatch(NameAction(game_button_open_action(), "map"));
    script->on_update(0.1f);
}

TEST_F(ScriptWrappersTest, AMiniGameCompletedWhileStartedSkipsItsBlockAndReportsCompletion) {
    ASSERT_EQ(run(R"(
        class 'Puzzle' (MiniGame)
        function Puzzle:__init() MiniGame.__init(self) end
        function Puzzle:on_complete() completions = (completions or 0) + 1 end
        puzzle = Puzzle()
    )"), "");
    auto* game = instance<LuaSceneMiniGameWrapper>("puzzle");
    game->on_attach();
    game->on_update(0.1f);
    EXPECT_TRUE(game->started());
    EXPECT_EQ(kinds(), (std::vector<std::string>{"enter_skipable_block", "set_game_info"}));
    EXPECT_EQ(actions[0].parameters.at("time"), "120.00");
    EXPECT_EQ(actions[1].parameters.at("text_key"), "root/game_info/@puzzle");
    actions.clear();

    EXPECT_TRUE(game->complete());
    EXPECT_FALSE(game->complete());
    // The skip waits for the scene's next update.
    ASSERT_EQ(kinds(), (std::vector<std::string>{"set_game_info"}));
    EXPECT_EQ(actions[0].parameters.at("text_key"), "");
    ASSERT_EQ(scene->delayed_actions().size(), 1u);
    scene->run_delayed_actions(0.0f);
    ASSERT_EQ(kinds(), (std::vector<std::string>{"set_game_info", "skip_block"}));
    EXPECT_EQ(actions[1].parameters, (std::map<std::string, std::string>{
                                         {"name", "Puzzle"}, {"forced", "true"}, {"action_delay", "-1.00"}}));
    EXPECT_EQ(events, (std::vector<std::string>{"minigame:Puzzle&action=start", "minigame:Puzzle&action=complete"}));
    EXPECT_EQ(global_number("completions"), 1);
    EXPECT_EQ(owner.removals, 1) << "without on_update_complete the owner goes at once";
    game->on_detach();
}

TEST_F(ScriptWrappersTest, APlayersSkipReportsSkipAndCompletesOnce) {
    ASSERT_EQ(run(R"(
        class 'Puzzle' (MiniGame)
        function Puzzle:__init() MiniGame.__init(self) end
        function Puzzle:on_complete() completions = (completions or 0) + 1 end
        function Puzzle:on_update_complete(dt) closing = (closing or 0) + 1; return closing >= 2 end
        puzzle = Puzzle()
    )"), "");
    auto* game = instance<LuaSceneMiniGameWrapper>("puzzle");
    game->on_attach();
    game->on_update(0.1f);
    actions.clear();
    session.action_dispatcher().dispatch(NameAction(skipable_block_skipped_action(), "Other"));
    session.action_dispatcher().dispatch(NameAction(skipable_block_skipped_action(), "Puzzle"));
    game->on_update(0.1f);
    EXPECT_TRUE(game->is_complete());
    EXPECT_TRUE(game->completing());
    EXPECT_EQ(kinds(), (std::vector<std::string>{"set_game_info"}));
    EXPECT_EQ(events.back(), "minigame:Puzzle&action=skip");
    game->on_update(0.1f);
    EXPECT_EQ(owner.removals, 0);
    game->on_update(0.1f);
    EXPECT_EQ(owner.removals, 1);
    EXPECT_EQ(global_number("completions"), 1);
    EXPECT_FALSE(game->complete());
    game->on_detach();
}

TEST_F(ScriptWrappersTest, AGlobalScriptCannotCallSceneScriptMethods) {
    ASSERT_EQ(run(R"(
        class 'Keeper' (GlobalScript)
        function Keeper:__init() GlobalScript.__init(self) end
        keeper = Keeper()
    )"), "");
    const std::string error = run("keeper:param_1()");
    EXPECT_NE(error.find("param_1"), std::string::npos) << error;
    EXPECT_NE(error.find("candidates"), std::string::npos) << error;
    EXPECT_EQ(run("assert(keeper:game() == nil)"), "");
}

TEST_F(ScriptWrappersTest, ScriptsDriveObjectsAndRenderablesFromLua) {
    auto lamp = picture_object("lamp", 1, {9, 20});
    scene->add_object(lamp);
    ASSERT_EQ(run(R"(
        class 'Mover' (Script)
        function Mover:__init() Script.__init(self) end
        function Mover:on_attach()
            local lamp = self:scene():object("lamp")
            self.controller = self:create_controller(lamp)
            self.controller:move(Position(19, 30), 1)
            self.text = self:add_text_renderable()
            self.text:set_color(10, 20, 30)
            self.mark = self:add_game_renderable("missing")
            self.mark:set_color(10, 20, 30)
            self.mark:set_alpha(0.5)
            self.mark:set_angle(90, Position(1, 1))
            self.mark:set_draw_mode("Additive")
        end
        mover = Mover()
    )"), "");
    auto* script = instance<LuaSceneScriptWrapper>("mover");
    script->on_attach();
    EXPECT_EQ(script->controllers_count(), 1u);
    script->on_update(0.5f);
    EXPECT_EQ(lamp->position(), (kolta::math::Point2<int>{14, 25}));
    ASSERT_EQ(run(R"(
        local c = mover.mark:color()
        assert(c:red() == 255 and c:green() == 255 and c:blue() == 255 and c:alpha() == 128)
        assert(math.abs(mover.mark:angle() - 1.5707964) < 1e-6)
        kept = mover:scene():object("lamp")
        assert(tostring(kept) == "lamp")
        assert(mover:scene():object(Position(15.4, 26.6)) == kept)
        assert(mover:scene():object(0) == nil)
        mover.mark:remove()
        assert(not mover.mark:exist())
    )"), "");
    EXPECT_EQ(script->renderables_count(), 2u);
    script->on_update(0.1f);
    EXPECT_EQ(script->renderables_count(), 1u);

    scene->remove_object(lamp.get());
    lamp.reset();
    EXPECT_EQ(run("assert(kept:name() == '' and not kept:visible() and kept:alpha() == 0)"), "");
    script->on_update(0.1f);
    script->on_update(0.1f);
    EXPECT_EQ(script->controllers_count(), 0u) << "a controller whose object went is dropped";
    script->on_detach();
}

TEST_F(ScriptWrappersTest, GameScriptsHearTheEventsTheyListenFor) {
    ASSERT_EQ(run(R"(
        class 'Listener' (GlobalScript)
        function Listener:__init() GlobalScript.__init(self) end
        function Listener:on_attach() self:listen_event("hint_button_pressed"); self:listen_custom_event("bell") end
        function Listener:on_event(name) heard = (heard or "") .. name .. ";" end
        function Listener:on_custom_event(p) heard = (heard or "") .. p:name() .. "=" .. p:string("tone") .. ";"
            if p:string("tone") == "bad" then error("bad tone") end end
        listener = Listener()
    )"), "");
    auto* script = instance<LuaGameScriptWrapper>("listener");
    script->listen_event("early");
    script->set_game(game.get());
    script->on_attach();
    auto& dispatcher = session.action_dispatcher();
    dispatcher.dispatch(kolta::fw_game::logic::BaseAction(kolta::fw_game::logic::ActionType("hint_button_pressed")));
    NamedProperties bell("bell");
    bell.parameters["tone"] = "low";
    dispatcher.dispatch(CustomAction(bell));
    dispatcher.dispatch(CustomAction(NamedProperties("whistle")));
    lua_getglobal(state, "heard");
    EXPECT_STREQ(lua_tostring(state, -1), "hint_button_pressed;bell=low;");
    lua_pop(state, 1);
    bell.parameters["tone"] = "bad";
    EXPECT_THROW(dispatcher.dispatch(CustomAction(bell)), kolta::scripting::ScriptError);
    script->on_detach();
}

TEST_F(ScriptWrappersTest, ScriptObjectsAreMadeByAGeneratedFunctionForPlainNamesOnly) {
    ASSERT_EQ(run(R"(
        class 'Lamp' (Script)
        function Lamp:__init() Script.__init(self); made = (made or 0) + 1 end
    )"), "");
    const auto first = create_script_object(scene_script_function_prefix, "Lamp");
    const auto second = create_script_object(scene_script_function_prefix, "Lamp");
    EXPECT_TRUE(script_wrapper_as<LuaSceneScriptWrapper>(first));
    EXPECT_FALSE(script_wrapper_as<LuaGameScriptWrapper>(first));
    EXPECT_EQ(global_number("made"), 2);
    EXPECT_EQ(run("assert(type(self_generated_function_create_script_Lamp) == 'function')"), "");
    for (const char* bad : {"", "1Lamp", "Lamp() os.exit() --", "Lamp.x"}) {
        EXPECT_FALSE(script_wrapper_of(create_script_object(scene_script_function_prefix, bad))) << bad;
    }
    EXPECT_FALSE(script_wrapper_of(create_script_object(game_script_function_prefix, "Missing")));
    EXPECT_EQ(boxes.size(), 1u) << "calling a missing class is a script error";
}

// A state made again, which the allocator may give the closed state's address, compiles
// the constructor functions again.
TEST_F(ScriptWrappersTest, AStateMadeAgainCompilesItsConstructorsAgain) {
    const char* lamp = R"(
        class 'Lamp' (Script)
        function Lamp:__init() Script.__init(self) end
    )";
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(run(lamp), "");
        EXPECT_TRUE(script_wrapper_as<LuaSceneScriptWrapper>(create_script_object(scene_script_function_prefix, "Lamp")))
            << "round " << round;
        kolta::scripting::close_lua_state();
        state = kolta::scripting::create_lua_state();
        ASSERT_TRUE(state);
        ASSERT_TRUE(kolta::fw_game::register_fw_game_bindings());
        ASSERT_TRUE(register_lw_engine_bindings());
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ScriptWrappersTest, PropertiesAreCachedUntilDetachAndOutliveTheCache) {
    ASSERT_EQ(run(R"(
        class 'Props' (Script)
        function Props:__init() Script.__init(self) end
        props = Props()
    )"), "");
    auto* script = instance<LuaSceneScriptWrapper>("props");
    script->on_attach();
    const auto first = script->properties("a");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->path(), "root/scenes/engine_hall/lua_scripts/Puzzle/a");
    EXPECT_EQ(script->properties("a"), first);
    EXPECT_EQ(script->properties()->path(), "root/scenes/engine_hall/lua_scripts/Puzzle");
    ASSERT_EQ(run("list = props:properties('b'):array('list')"), "");
    script->on_detach();
    EXPECT_NE(script->properties("a"), first);
    EXPECT_EQ(run("collectgarbage(); collectgarbage(); assert(list:width() == 0)"), "");
}

}  // namespace
