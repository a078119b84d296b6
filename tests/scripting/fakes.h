#pragma once
// The scripting suite's fixture, for suites above it too: the one Lua state with the
// application layer's bindings, the "Lua Error" and "Lua Message" boxes recorded, and
// the "lua_error" log captured; each test runs in a scratch folder of its own.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "fw_game/fakes.h"
#include "kolta/fakes.h"
#include "kolta/log.h"
#include "scripting/fw_game_bindings.h"
#include "scripting/lua_io_stream.h"
#include "scripting/lua_state.h"
#include "scripting/script_call.h"

namespace scripting_fakes {

// Runs the chunk in the state, bounded as the game's calls are; the error text, empty
// when it ran.
inline std::string run_lua(lua_State* state, const std::string& code) {
    if (luaL_loadstring(state, code.c_str()) != LUA_OK ||
        kolta::scripting::bounded_pcall(state, 0, 0, 0) != LUA_OK) {
        std::string error = lua_tostring(state, -1) ? lua_tostring(state, -1) : "?";
        lua_pop(state, 1);
        return error;
    }
    return {};
}

// The script's global "log" text, emptied for the next read.
inline std::string take_lua_log(lua_State* state) {
    lua_getglobal(state, "log");
    std::string text = lua_tostring(state, -1) ? lua_tostring(state, -1) : "";
    lua_pop(state, 1);
    run_lua(state, "log = ''");
    return text;
}

// Closes the Lua state and forgets the value savers and loaders (keyed by names of the state
// that is gone) and the box shower a test installed.
inline void close_test_lua_state() {
    kolta::scripting::close_lua_state();
    kolta::fw_game::lua_value_savers().clear();
    kolta::fw_game::lua_value_loaders().clear();
    kolta::scripting::set_script_box_shower({});
}

struct RecordedBox {
    std::string caption;
    std::string text;
    kolta::scripting::ScriptBoxKind kind;
};

class LuaTest : public fw_game_fakes::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        capture_ = std::make_unique<kolta::testing::ChannelCapture>(kolta::scripting::lua_error_log(), log_.stream());
        kolta::scripting::set_script_box_shower(
            [this](const std::string& caption, const std::string& text, kolta::scripting::ScriptBoxKind kind) {
                boxes.push_back({caption, text, kind});
            });
        state = kolta::scripting::create_lua_state();
        ASSERT_NE(state, nullptr);
        if (with_bindings_) {
            ASSERT_TRUE(kolta::fw_game::register_fw_game_bindings());
        }
    }
    void TearDown() override {
        close_test_lua_state();
        capture_.reset();
        ScratchFolderTest::TearDown();
    }

    // Runs a chunk in a bounded protected call; the error message, or "" on success.
    std::string run(const std::string& code) {
        if (luaL_loadstring(state, code.c_str()) != LUA_OK) {
            std::string error = lua_tostring(state, -1);
            lua_pop(state, 1);
            return error;
        }
        if (kolta::scripting::bounded_pcall(state, 0, 0, 0) == LUA_OK) return {};
        const char* text = lua_tostring(state, -1);
        std::string error = text ? text : "(no text)";
        lua_pop(state, 1);
        return error;
    }
    // The value of an expression as Lua's tostring gives it.
    std::string eval(const std::string& expression) {
        const std::string error = run("result_ = tostring(" + expression + ")");
        if (!error.empty()) return "error: " + error;
        lua_getglobal(state, "result_");
        std::string value = lua_tostring(state, -1);
        lua_pop(state, 1);
        return value;
    }
    std::string log_text() {
        log_.buffer().pubsync();
        return log_.text();
    }

    bool with_bindings_ = true;
    lua_State* state = nullptr;
    std::vector<RecordedBox> boxes;

private:
    kolta::testing::CapturedLog log_{"lua_error_" + std::string(
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                      ".log"};
    std::unique_ptr<kolta::testing::ChannelCapture> capture_;
};

}  // namespace scripting_fakes
