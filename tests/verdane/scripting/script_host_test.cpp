#include "verdane/scripting/script_host.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <memory>

#include "fw_game/fakes.h"
#include "kolta/fakes.h"
#include "kolta/lua_debug_wnd.h"
#include "scripting/fakes.h"
#include "scripting/lua_state.h"
#include "verdane/scripting/script.h"
#include "verdane/scripting/script_faces.h"

namespace {

using kolta::verdane::eval_script_condition;
using kolta::verdane::game_lua_state;
using kolta::verdane::ScriptList;

struct FakeTownScreen : kolta::verdane::TownScreenScript {
    bool large_quest_holder() override { return true; }
    bool large_quest_full_showed() const override { return false; }
    bool large_quest_on_top_screen() const override { return false; }
    kolta::math::Point2<int> large_quest_holder_position() const override { return {}; }
    kolta::math::Dimensions2<int> large_quest_holder_dimensions() const override { return {}; }
};

// A started host over the scratch folder's scripts/main.lua, with the debug window,
// the boxes and the "lua_error" log recorded.
class ScriptHostTest : public fw_game_fakes::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        capture_ = std::make_unique<kolta::testing::ChannelCapture>(kolta::scripting::lua_error_log(), log_.stream());
        kolta::scripting::set_script_box_shower(
            [this](const std::string& caption, const std::string& text, kolta::scripting::ScriptBoxKind) {
                boxes.push_back(caption + ": " + text);
            });
        kolta::lua_debug_wnd::DebugLuaWndCallback::instance().use_window(&window);
    }
    void TearDown() override {
        kolta::verdane::stop_scripting();
        scripting_fakes::close_test_lua_state();
        kolta::lua_debug_wnd::DebugLuaWndCallback::instance().use_window(nullptr);
        capture_.reset();
        ScratchFolderTest::TearDown();
    }
    void start(const std::string& main_script) {
        write_file("scripts/main.lua", main_script);
        ASSERT_TRUE(kolta::verdane::start_scripting());
        window.calls.clear();
    }
    // The window's calls that begin with the text.
    std::size_t window_lines(const std::string& start) const {
        return std::count_if(window.calls.begin(), window.calls.end(),
                             [&](const std::string& call) { return call.starts_with(start); });
    }
    std::string log_text() {
        log_.buffer().pubsync();
        return log_.text();
    }
    static std::size_t occurrences(const std::string& text, const std::string& part) {
        std::size_t count = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }

    kolta::testing::FakeLuaDebugWindow window;
    std::vector<std::string> boxes;

private:
    kolta::testing::CapturedLog log_{"lua_error_host.log"};
    std::unique_ptr<kolta::testing::ChannelCapture> capture_;
};

TEST_F(ScriptHostTest, AFunctionYieldingThreeTimesRunsOnFourUpdatesThenGoes) {
    start(R"(steps = 0
        function walk() for i = 1, 3 do steps = steps + 1 coroutine.yield(i) end steps = steps + 1 end
        function at_once() returned = true end)");
    ScriptList scripts;
    scripts.start("walk");
    scripts.start("at_once");
    scripts.update();
    EXPECT_EQ(scripts.size(), 1u) << "a function that returns at once goes in its first update";
    EXPECT_TRUE(eval_script_condition("return returned"));
    for (int update = 2; update <= 3; ++update) {
        scripts.update();
        EXPECT_EQ(scripts.size(), 1u) << update;
    }
    scripts.update();
    EXPECT_TRUE(scripts.empty());
    EXPECT_TRUE(eval_script_condition("return steps == 4"));
    EXPECT_EQ(window_lines("print Error"), 0u);
}

TEST_F(ScriptHostTest, ASuspendedCoroutineSurvivesTheCollector) {
    start(R"(function walk() local t = {} coroutine.yield() t.done = true finished = t.done end)");
    ScriptList scripts;
    scripts.start("walk");
    scripts.update();
    EXPECT_FALSE(eval_script_condition("collectgarbage('collect') collectgarbage('collect') return false"));
    scripts.update();
    EXPECT_TRUE(scripts.empty());
    EXPECT_TRUE(eval_script_condition("return finished"));
}

TEST_F(ScriptHostTest, AMissingFunctionIsReportedOnceAndRemoved) {
    start("");
    ScriptList scripts;
    scripts.start("no_such_function");
    scripts.update();
    EXPECT_TRUE(scripts.empty());
    EXPECT_EQ(window_lines("print Error lua_script_function:no_such_function Lua error:"), 1u);
    EXPECT_EQ(window_lines("html <FONT color='red'><b>Error lua_script_function:no_such_function Lua error:</b></FONT>"),
              1u);
    EXPECT_EQ(occurrences(log_text(), "Error lua_script_function:no_such_function"), 1u);
    scripts.update();
    EXPECT_EQ(window_lines("print Error"), 1u);
}

TEST_F(ScriptHostTest, EveryFailureThatIsNotAYieldIsReported) {
    start(R"(function fails() coroutine.yield() error('broken on purpose') end
             function hungry() local s = string.rep('x', 1024 * 1024 * 1024) end)");
    ScriptList scripts;
    scripts.start("fails");
    scripts.start("hungry");
    scripts.update();
    EXPECT_EQ(window_lines("print Error lua_script_function:hungry Lua error:not enough memory"), 1u);
    scripts.update();
    EXPECT_EQ(window_lines("print Error lua_script_function:fails Lua error:"), 1u);
    EXPECT_NE(log_text().find("broken on purpose"), std::string::npos);
    EXPECT_TRUE(scripts.empty());
}

TEST_F(ScriptHostTest, ConditionTextsGiveTheTruthOfTheirLastResult) {
    start("");
    struct Case {
        const char* text;
        bool result;
    };
    lua_State* state = game_lua_state();
    const int height = lua_gettop(state);
    for (const Case& c : {Case{"return 1", true}, Case{"return false, 1", true}, Case{"return nil", false},
                          Case{"return false", false}, Case{"", false}, Case{"return 1, nil", false},
                          Case{"return (", false}, Case{"error('no')", false}}) {
        EXPECT_EQ(eval_script_condition(c.text), c.result) << c.text;
        EXPECT_EQ(lua_gettop(state), height) << c.text;
    }
    EXPECT_EQ(occurrences(log_text(), "Lua error:"), 2u);
    EXPECT_EQ(window_lines("html Lua error:"), 2u);
    EXPECT_FALSE(eval_script_condition("\x1bLua binary"));
}

TEST_F(ScriptHostTest, AScriptFunctionConditionIsFalseOnlyWhenItsCallFails) {
    start(R"(function yes() return true end
             function no() return false end
             function number() return 1 end
             function broken() error('broken on purpose') end
             not_a_function = 3)");
    struct Case {
        const char* name;
        bool result;
    };
    lua_State* state = game_lua_state();
    const int height = lua_gettop(state);
    for (const Case& c : {Case{"", true}, Case{"yes", true}, Case{"no", false}, Case{"number", true},
                          Case{"missing", true}, Case{"not_a_function", true}, Case{"broken", false},
                          Case{"broken", false}}) {
        EXPECT_EQ(kolta::verdane::script_function_result(c.name), c.result) << c.name;
        EXPECT_EQ(lua_gettop(state), height) << c.name;
    }
    EXPECT_EQ(occurrences(log_text(), "broken on purpose"), 1u) << "reported once, not every frame";
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ScriptHostTest, ScriptTextActionsRunAndReportTheirErrors) {
    start("");
    kolta::verdane::start_script_text("ran = 1");
    kolta::verdane::start_script_text("");
    kolta::verdane::start_script_text("error('text broken')");
    kolta::verdane::start_script_text("this is not lua");
    EXPECT_TRUE(eval_script_condition("return ran == 1"));
    const std::string log = log_text();
    EXPECT_NE(log.find("text broken"), std::string::npos);
    EXPECT_EQ(occurrences(log, "Lua error:"), 2u);
}

TEST_F(ScriptHostTest, AFailingMainScriptLeavesScriptingRunning) {
    start("error('main is broken')");
    EXPECT_NE(game_lua_state(), nullptr);
    EXPECT_NE(log_text().find("Error reloading script scripts/main.lua :"), std::string::npos);
    write_file("scripts/main.lua", "loaded = 'yes'");
    kolta::verdane::reload_scripts();
    EXPECT_TRUE(eval_script_condition("return loaded == 'yes'"));
}

TEST_F(ScriptHostTest, TheGameStateCannotReachTheSystem) {
    start("");
    EXPECT_TRUE(eval_script_condition("return os.execute == nil and io == nil and dofile == nil"));
}

TEST_F(ScriptHostTest, PrintFunctionsSpellEveryValueOut) {
    start("");
    eval_script_condition("print_html(nil) print_vd(true) print_html({}) print_vd(12) print_msg('hello')");
    EXPECT_EQ(window.calls,
              (std::vector<std::string>{"html nil\n", "print true\n", "html table\n", "print 12\n"}));
    EXPECT_EQ(boxes, std::vector<std::string>{"Lua Message: hello"});
}

TEST_F(ScriptHostTest, PrintFunctionsTakeExactlyOneValue) {
    start("");
    for (const char* call : {"print_vd(1, 2)", "print_vd()", "print_html('a', 'b')", "print_html()",
                             "print_msg('a', 'b')", "print_msg()"}) {
        EXPECT_TRUE(eval_script_condition(std::string("return not pcall(function() ") + call + " end)")) << call;
    }
    EXPECT_TRUE(window.calls.empty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(eval_script_condition("return pcall(print_vd, nil)"));
    EXPECT_EQ(window.calls, std::vector<std::string>{"print nil\n"});
}

TEST_F(ScriptHostTest, GlobalsAreSetOnlyWhileScriptingRuns) {
    FakeTownScreen screen;
    kolta::verdane::TownScreenScript* town = &screen;
    kolta::verdane::set_town_screen_global(town);
    start("");
    EXPECT_TRUE(eval_script_condition("return g_town_screen == nil"));
    kolta::verdane::set_town_screen_global(town);
    EXPECT_TRUE(eval_script_condition("return type(g_town_screen) == 'userdata'"));
    kolta::verdane::clear_town_screen_global();
    EXPECT_TRUE(eval_script_condition("return g_town_screen == nil"));
    kolta::verdane::stop_scripting();
    EXPECT_EQ(game_lua_state(), nullptr);
    kolta::verdane::set_town_screen_global(town);
    EXPECT_FALSE(eval_script_condition("return true"));
}

}  // namespace
