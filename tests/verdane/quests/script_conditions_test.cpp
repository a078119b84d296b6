// The conditions and handlers that run Lua: a failing script is reported and answers
// false, and the state's stack is left as it was found.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>

#include "fw_game/fakes.h"
#include "kolta/fakes.h"
#include "kolta/lua_debug_wnd.h"
#include "scripting/fakes.h"
#include "scripting/lua_state.h"
#include "verdane/quests/action_handlers.h"
#include "verdane/quests/conditions.h"
#include "verdane/scripting/script_host.h"

namespace {

using kolta::verdane::call_script_function;
using kolta::verdane::game_lua_state;

class ScriptConditionsTest : public fw_game_fakes::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        capture_ = std::make_unique<kolta::testing::ChannelCapture>(kolta::scripting::lua_error_log(), log_.stream());
        kolta::scripting::set_script_box_shower(
            [this](const std::string& caption, const std::string& text, kolta::scripting::ScriptBoxKind) {
                boxes.push_back(caption + ": " + text);
            });
        kolta::lua_debug_wnd::DebugLuaWndCallback::instance().use_window(&window);
        write_file("scripts/main.lua", R"(function yes() return true end
            function no() return false end
            function number() return 7 end
            function broken() error("boom") end
            not_a_function = 3)");
        ASSERT_TRUE(kolta::verdane::start_scripting());
    }
    void TearDown() override {
        kolta::verdane::stop_scripting();
        scripting_fakes::close_test_lua_state();
        kolta::lua_debug_wnd::DebugLuaWndCallback::instance().use_window(nullptr);
        kolta::scripting::set_script_box_shower(nullptr);
        capture_.reset();
        ScratchFolderTest::TearDown();
    }
    std::string log_text() {
        log_.buffer().pubsync();
        return log_.text();
    }

    kolta::testing::FakeLuaDebugWindow window;
    std::vector<std::string> boxes;

private:
    kolta::testing::CapturedLog log_{"lua_error_quests.log"};
    std::unique_ptr<kolta::testing::ChannelCapture> capture_;
};

TEST_F(ScriptConditionsTest, ScriptFunctionsAnswerTheirBooleanAndAnErrorIsFalse) {
    const int top = lua_gettop(game_lua_state());
    struct Case {
        const char* name;
        bool holds;
    };
    for (const Case& c : {Case{"", true}, Case{"yes", true}, Case{"no", false}, Case{"number", true},
                          Case{"missing", true}, Case{"not_a_function", true}, Case{"broken", false}}) {
        EXPECT_EQ(call_script_function(c.name), c.holds) << c.name;
        EXPECT_EQ(lua_gettop(game_lua_state()), top) << c.name;
    }
    EXPECT_NE(log_text().find("boom"), std::string::npos) << "the error is reported";
}

TEST_F(ScriptConditionsTest, ScriptTextsRunAndAFailureIsReported) {
    const int top = lua_gettop(game_lua_state());
    kolta::verdane::start_script_text_action("ran = 5");
    EXPECT_TRUE(kolta::verdane::eval_script_condition("return ran == 5"));
    kolta::verdane::start_script_text_action("ran = ");
    EXPECT_NE(log_text().find("Lua error:"), std::string::npos);
    kolta::verdane::start_script_text_action("error('late')");
    EXPECT_NE(log_text().find("late"), std::string::npos);
    EXPECT_EQ(lua_gettop(game_lua_state()), top);
    EXPECT_TRUE(kolta::verdane::run_script_text("return ran == 5"));
    EXPECT_FALSE(kolta::verdane::run_script_text("return nil .. 1"));
}

}  // namespace
