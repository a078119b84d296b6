#include "scripting/script_bounds.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "scripting/fakes.h"
#include "scripting/script_call.h"
#include "scripting/script_manager.h"

namespace {

using kolta::scripting::ScriptLimits;

constexpr std::uint64_t kSmallBudget = 5'000'000;

class ScriptBounds : public scripting_fakes::LuaTest {
protected:
    void SetUp() override {
        LuaTest::SetUp();
        kolta::scripting::set_script_limits(state, ScriptLimits{kSmallBudget, std::size_t(32) << 20});
    }
    void TearDown() override {
        kolta::scripting::set_quit_check({});
        LuaTest::TearDown();
    }
    // Calls the global function through the script-call helper; its error, "" when it ran.
    std::string call(const char* function) {
        lua_getglobal(state, function);
        std::string error;
        return kolta::scripting::protected_call(state, 0, 0, &error) ? std::string() : error;
    }
};

TEST_F(ScriptBounds, ACallRunningPastItsBudgetIsEndedNamingTheScriptAndTheNextCallRuns) {
    write_file("scripts/spin.lua", "function spin()\n  while true do end\nend\nfunction fine() done = true end\n");
    ASSERT_EQ(run("require('scripts/spin.lua')"), "");
    const std::string error = call("spin");
    EXPECT_EQ(error.rfind("scripts/spin.lua:2: the script ran past its budget of 5 million instructions", 0), 0u)
        << error;
    // Logged and shown as every script error is.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Lua Error");
    EXPECT_NE(log_text().find("scripts/spin.lua:2: the script ran past its budget"), std::string::npos);
    EXPECT_EQ(call("fine"), "");
    EXPECT_EQ(eval("done"), "true");
}

TEST_F(ScriptBounds, AScriptCannotCatchItsWayPastTheBudget) {
    struct Case {
        const char* name;
        const char* code;
    };
    const Case cases[] = {
        {"pcall in a loop", "while true do pcall(function() while true do end end) end"},
        {"pcall of pcall", "while true do pcall(pcall, function() while true do end end) end"},
        {"xpcall with a looping handler",
         "while true do xpcall(function() while true do end end, function() while true do end end) end"},
        {"a coroutine", "while true do coroutine.resume(coroutine.create(function() while true do end end)) end"},
        {"a kept coroutine", "co = coroutine.create(function() while true do pcall(function() while true do end end) end end)\n"
                             "while true do coroutine.resume(co) end"},
        {"string.gsub callbacks", "while true do pcall(string.gsub, string.rep('x', 100), '.', function() while true do end end) end"},
        {"recursion through pcall", "local function f() pcall(f) while true do end end f()"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(run(std::string("function sly()\n") + c.code + "\nend"), "") << c.name;
        const std::string error = call("sly");
        EXPECT_NE(error.find("the script ran past its budget"), std::string::npos) << c.name << ": " << error;
        // The state goes on as before.
        EXPECT_EQ(eval("1 + 1"), "2") << c.name;
    }
}

TEST_F(ScriptBounds, ScriptsCannotMakeFinalizersWhichRunWithoutTheHook) {
    ASSERT_EQ(run("class 'Lamp'\nfunction Lamp:__init() end\nlamp = Lamp()"), "");
    const std::string spin = "function() while true do end end";
    for (const std::string& code :
         std::vector<std::string>{"setmetatable({}, {__gc = " + spin + "})", "getmetatable(lamp).__gc = " + spin,
          "Lamp.__finalize = " + spin, "function Lamp:__gc() while true do end end",
          "getmetatable(Lamp).__newindex = nil"}) {
        EXPECT_NE(run(code), "") << code;
    }
    ASSERT_EQ(run("lamp = nil collectgarbage() collectgarbage()"), "");
    // What scripts do with metatables still works.
    EXPECT_EQ(eval("setmetatable({}, {__index = function() return 7 end}).x"), "7");
    EXPECT_EQ(eval("getmetatable(setmetatable({}, {__metatable = 'mine'}))"), "mine");
    EXPECT_EQ(eval("getmetatable('').__index == string"), "true");
    EXPECT_EQ(eval("select(2, xpcall(function() error('plain', 0) end, function(m) return 'handled ' .. m end))"),
              "handled plain");
}

TEST_F(ScriptBounds, EachCallFromTheGameHasTheWholeBudget) {
    // About three million instructions: more than half of the budget, three times over.
    ASSERT_EQ(run("function busy() local n = 0 for i = 1, 1500000 do n = n + i end return n end"), "");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(call("busy"), "") << i;
}

TEST_F(ScriptBounds, WhatACallAllocatesCountsAgainstItsBudget) {
    // 96 MiB in one instruction is 6 million instructions' worth: the loop after it runs
    // into the 5 million budget, as a loop copying large strings does long before its
    // instructions alone would.
    kolta::scripting::set_script_limits(state, ScriptLimits{kSmallBudget, std::size_t(256) << 20});
    ASSERT_EQ(run("function copy(size) local s = string.rep('x', size) for i = 1, 3000 do end end"), "");
    lua_getglobal(state, "copy");
    lua_pushinteger(state, 96 << 20);
    std::string error;
    EXPECT_FALSE(kolta::scripting::protected_call(state, 1, 0, &error));
    EXPECT_NE(error.find("the script ran past its budget"), std::string::npos) << error;
    // A few megabytes are well within it.
    lua_getglobal(state, "copy");
    lua_pushinteger(state, 4 << 20);
    EXPECT_TRUE(kolta::scripting::protected_call(state, 1, 0, &error)) << error;
}

TEST_F(ScriptBounds, ScriptManagerReportsALoopingScriptAndLoadsTheNext) {
    write_file("scripts/main.lua", "while true do end");
    write_file("scripts/next.lua", "next_loaded = true");
    auto& manager = kolta::scripting::ScriptManager::instance();
    std::vector<std::string> failed;
    manager.error_callback = [&](const std::string& path) {
        failed.push_back(path + " " + kolta::scripting::error_text(state));
        return true;
    };
    manager.run("scripts", "main.lua");
    manager.error_callback = nullptr;
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find("scripts/main.lua scripts/main.lua:1: the script ran past its budget"), std::string::npos)
        << failed[0];
    EXPECT_EQ(eval("next_loaded"), "true");
}

TEST_F(ScriptBounds, AllocatingWithoutEndFailsAtTheCeilingAndTheStateGoesOn) {
    for (const std::size_t ceiling : {std::size_t(16) << 20, ScriptLimits{}.memory_ceiling}) {
        kolta::scripting::set_script_limits(state, ScriptLimits{ScriptLimits{}.instruction_budget, ceiling});
        ASSERT_EQ(run("function hoard() local k = string.rep('x', 1024) t = {} while true do t[#t + 1] = string.rep(k, 1024) .. #t end end"), "");
        const std::string error = call("hoard");
        EXPECT_EQ(error, "not enough memory") << ceiling;
        EXPECT_LE(kolta::scripting::script_memory_in_use(state), ceiling);
        EXPECT_GT(kolta::scripting::script_memory_in_use(state), ceiling - (std::size_t(8) << 20));
        EXPECT_NE(log_text().find("not enough memory"), std::string::npos);
        ASSERT_EQ(run("t = nil collectgarbage()"), "");
        EXPECT_LT(kolta::scripting::script_memory_in_use(state), std::size_t(8) << 20);
        EXPECT_EQ(eval("#string.rep('y', 1000)"), "1000");
    }
    // One block past the ceiling fails at once.
    EXPECT_EQ(run("local s = string.rep('x', 2 ^ 30)"), "not enough memory");
}

TEST_F(ScriptBounds, NativeCodeBetweenCallsIsNotHeldToTheCeiling) {
    kolta::scripting::set_script_limits(state, ScriptLimits{kSmallBudget, std::size_t(4) << 20});
    const std::string large(std::size_t(8) << 20, 'x');
    // Outside a call Lua could only give up with a panic.
    lua_pushlstring(state, large.data(), large.size());
    lua_setglobal(state, "large");
    EXPECT_EQ(run("local copy = large .. 'y'"), "not enough memory");
    lua_pushnil(state);
    lua_setglobal(state, "large");
    lua_gc(state, LUA_GCCOLLECT, 0);
    EXPECT_EQ(eval("#string.rep('y', 1000)"), "1000");
}

TEST_F(ScriptBounds, AQuitRequestEndsARunningScriptWithinASecond) {
    kolta::scripting::set_script_limits(state, ScriptLimits{std::uint64_t(1) << 50, ScriptLimits{}.memory_ceiling});
    int asked = 0;
    kolta::scripting::set_quit_check([&] { return ++asked >= 3; });
    ASSERT_EQ(run("function spin()\n  while true do end\nend"), "");
    const auto start = std::chrono::steady_clock::now();
    const std::string error = call("spin");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(error.rfind("[string \"function spin()...\"]:2: the script was stopped: the game is closing", 0), 0u)
        << error;
    EXPECT_EQ(asked, 3);
    // A short call never asks.
    asked = 0;
    kolta::scripting::set_quit_check([&] { return ++asked > 0; });
    EXPECT_EQ(run("x = 1"), "");
    EXPECT_EQ(asked, 0);
}

// One instruction comparing two long equal strings takes its time inside Lua, where no
// instruction is counted: the quit request is still looked at (each 50 ms, three looks
// here), and the time counts against the budget.
TEST_F(ScriptBounds, SlowInstructionsAreWatchedAndCounted) {
    const std::string compares =
        "local a = string.rep('x', 8e6) local b = string.rep('x', 8e6) "
        "for i = 1, 3000 do if a == b then end end";
    const struct {
        const char* name;
        std::uint64_t budget;
        bool quit;
        const char* error;
    } cases[] = {
        {"a quit request", std::uint64_t(1) << 50, true, ":1: the script was stopped: the game is closing"},
        {"a small budget", kSmallBudget, false, ":1: the script ran past its budget of 5 million instructions"},
    };
    for (const auto& c : cases) {
        kolta::scripting::set_script_limits(state, ScriptLimits{c.budget, ScriptLimits{}.memory_ceiling});
        int asked = 0;
        kolta::scripting::set_quit_check([&] { return c.quit && ++asked >= 3; });
        const std::string error = run(compares);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        if (c.quit) {
            EXPECT_EQ(asked, 3) << c.name;
        }
        lua_gc(state, LUA_GCCOLLECT, 0);
    }
}

// A call that runs on by the wall clock inside quick native calls (a loop of message boxes
// that only log once the boxes are used up, which spends its budget only after many
// minutes) is ended at its time; what it waits for the player does not count.
TEST_F(ScriptBounds, ACallIsEndedAtItsTimeWhatItWaitsForThePlayerAside) {
    kolta::scripting::set_script_limits(state, ScriptLimits{std::uint64_t(1) << 50, ScriptLimits{}.memory_ceiling, 300});
    static int pauses = 0;
    pauses = 0;
    lua_register(state, "pause", +[](lua_State* s) -> int {
        // Before the bound there was none short of minutes: the test ends the loop itself.
        if (++pauses > 20000) return luaL_error(s, "never stopped");
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        return 0;
    });
    lua_register(state, "wait_for_player", +[](lua_State*) -> int {
        kolta::scripting::ScriptWaitScope waiting;
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        return 0;
    });
    ASSERT_EQ(run("function loop()\n  while true do pause() end\nend\n"
                  "function ask()\n  wait_for_player() wait_for_player()\n  answered = true\nend"),
              "");
    const auto start = std::chrono::steady_clock::now();
    const std::string error = call("loop");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_NE(error.find(":2: the script ran longer than its 300 ms"), std::string::npos) << error;
    EXPECT_EQ(call("ask"), "") << "800 ms waiting for the player, none of the script's own";
    EXPECT_EQ(eval("answered"), "true");
}

}  // namespace
