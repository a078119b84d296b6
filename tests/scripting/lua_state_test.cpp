#include "scripting/lua_state.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <filesystem>

#include "framework/paks/pak_interface.h"
#include "kolta/lua_debug_wnd.h"
#include "scripting/fakes.h"
#include "scripting/script_call.h"

namespace {

using kolta::scripting::ScriptBoxKind;

class LuaState : public scripting_fakes::LuaTest {
protected:
    // The error of requiring name, or "" when it loaded.
    std::string require(const std::string& name) {
        lua_getglobal(state, "require");
        lua_pushstring(state, name.c_str());
        if (lua_pcall(state, 1, 0, 0) == LUA_OK) return {};
        std::string error = lua_tostring(state, -1);
        lua_pop(state, 1);
        return error;
    }
};

TEST_F(LuaState, ModulesAreFilesNamedExactlyAsRequired) {
    write_file("mods/plain.lua", "loaded_plain = ...");
    write_file("mods/a.b", "loaded_dotted = true");
    write_file("hash.lua", "#!/usr/bin/lua\nreturn 1");
    EXPECT_EQ(require("mods/plain.lua"), "");
    EXPECT_EQ(eval("loaded_plain"), "mods/plain.lua");
    // No search path, no "?" and no separators made of dots.
    EXPECT_EQ(require("mods/a.b"), "");
    EXPECT_EQ(eval("loaded_dotted"), "true");
    // Not found, as Lua's searchers answer it, after the preload table.
    EXPECT_EQ(require("mods.plain"),
              "module 'mods.plain' not found:\n\tno field package.preload['mods.plain']\n\tcannot open mods.plain: "
              "No such file or directory");
    EXPECT_EQ(require("x.lua"),
              "module 'x.lua' not found:\n\tno field package.preload['x.lua']\n\tcannot open x.lua: "
              "No such file or directory");
    const std::string hash = require("hash.lua");
    EXPECT_EQ(hash.rfind("error loading module 'hash.lua' from file 'hash.lua':\n\thash.lua:1:", 0), 0u) << hash;
    EXPECT_EQ(eval("package.loaders == package.searchers"), "true");
    // The preload table still comes first and reads no file.
    EXPECT_EQ(run("package.preload['virtual'] = function() return 'from preload' end"), "");
    EXPECT_EQ(eval("require('virtual')"), "from preload");
    EXPECT_TRUE(boxes.empty());
}

// The bytes of a compiled chunk, made by a plain state of its own.
std::string binary_chunk() {
    lua_State* plain = luaL_newstate();
    luaL_loadstring(plain, "return 1");
    std::string bytes;
    lua_dump(
        plain,
        [](lua_State*, const void* data, std::size_t size, void* out) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
            return 0;
        },
        &bytes);
    lua_close(plain);
    return bytes;
}

TEST_F(LuaState, BinaryChunksAreRefused) {
    const std::string bytes = binary_chunk();
    ASSERT_EQ(bytes.rfind("\x1bLua", 0), 0u);
    lua_pushlstring(state, bytes.data(), bytes.size());
    lua_setglobal(state, "binary");
    for (const char* load : {"load(binary)", "load(binary, 'b', 'b')", "load(binary, 'bt', 'bt', {})",
                             "loadstring(binary)", "load(function() local b = binary binary = nil return b end)"}) {
        EXPECT_EQ(eval("select(2, " + std::string(load) + ")"), "attempt to load a binary chunk (mode is 't')") << load;
        lua_pushlstring(state, bytes.data(), bytes.size());
        lua_setglobal(state, "binary");
    }
    write_file("bin.luac", bytes);
    const std::string error = require("bin.luac");
    EXPECT_NE(error.find("attempt to load a binary chunk"), std::string::npos) << error;
    // Text still loads, with or without an environment of its own.
    EXPECT_EQ(eval("load('return 1 + 1')()"), "2");
    EXPECT_EQ(eval("loadstring('return 3')()"), "3");
    EXPECT_EQ(eval("load('return x', 'chunk', 'b', {x = 'own'})()"), "own");
    EXPECT_EQ(eval("(pcall(load('return x', 'chunk', 't', nil)))"), "false");
}

TEST_F(LuaState, ScriptsReachNothingOfTheSystem) {
    ASSERT_EQ(run(R"(
        function field(path)
            local value = _G
            for name in path:gmatch('[^.]+') do
                if type(value) ~= 'table' then return nil end
                value = value[name]
            end
            return value
        end)"),
              "");
    for (const char* name :
         {"os.execute", "os.exit", "os.getenv", "os.remove", "os.rename", "os.tmpname", "os.setlocale", "io",
          "io.open", "io.popen", "package.loadlib", "package.searchpath", "package.cpath", "loadfile", "dofile",
          "string.dump", "debug", "package.searchers.3", "package.loaded.io", "package.loaded.os.execute",
          "package.loaded.debug"}) {
        EXPECT_EQ(eval("field('" + std::string(name) + "')"), "nil") << name;
    }
    for (const char* name : {"os.time", "os.clock", "os.date", "os.difftime", "require", "load", "loadstring",
                             "pcall", "string.format", "table.concat", "math.floor", "coroutine.wrap",
                             "package.preload", "package.loaded.string"}) {
        EXPECT_NE(eval("field('" + std::string(name) + "')"), "nil") << name;
    }
    EXPECT_EQ(eval("os.difftime(os.time{year = 2020, month = 1, day = 2}, os.time{year = 2020, month = 1, day = 1})"),
              "86400");
}

TEST_F(LuaState, CalendarFieldsPastTheirRangeAreErrors) {
    const struct {
        const char* expression;
        const char* result;
    } cases[] = {
        {"os.time{year = 2^60, month = 1, day = 1}", "field 'year' is out-of-bound"},
        {"os.time{year = 2147483648, month = 1, day = 1}", "field 'year' is out-of-bound"},
        {"os.time{year = -2^60, month = 1, day = 1}", "field 'year' is out-of-bound"},
        {"os.time{year = 0/0, month = 1, day = 1}", "field 'year' is out-of-bound"},
        {"os.time{year = 2020, month = 2^32 + 1, day = 1}", "field 'month' is out-of-bound"},
        {"os.time{year = 2020, month = 1, day = 1e300}", "field 'day' is out-of-bound"},
        {"os.time{year = 2020, month = 1, day = 1, hour = -2^40}", "field 'hour' is out-of-bound"},
        {"os.time{year = 2020, month = 1, day = 1, min = '1e20'}", "field 'min' is out-of-bound"},
        {"os.time{year = 2020, month = 1, day = 1, sec = 2^31}", "field 'sec' is out-of-bound"},
        // Within the range the library's own answers stand: dates carried over, and its errors.
        {"os.time{year = 2020, month = 13, day = 1} == os.time{year = 2021, month = 1, day = 1}", "true"},
        {"os.time{year = 2020, month = 1, day = 1, hour = 12, min = 90} -"
         " os.time{year = 2020, month = 1, day = 1, hour = 0}",
         "48600"},
        {"os.time{month = 1, day = 1}", "field 'year' missing in date table"},
    };
    for (const auto& c : cases) {
        const std::string value = eval(c.expression);
        EXPECT_NE(value.find(c.result), std::string::npos) << c.expression << ": " << value;
    }
}

TEST_F(LuaState, RequireReadsNothingOutsideTheGamesData) {
    write_file("mods/plain.lua", "return 'plain'");
    const std::string outside = std::filesystem::absolute("mods/plain.lua").string();
    for (const std::string& name : {outside, std::string("../mods/plain.lua"), std::string("mods/../mods/plain.lua"),
                                    std::string("mods\\..\\mods/plain.lua"), std::string("c:mods/plain.lua")}) {
        EXPECT_EQ(require(name), "module '" + name + "' not found:\n\tno field package.preload['" + name +
                                     "']\n\tno file '" + name + "' in the game's data");
    }
    EXPECT_EQ(eval("require('mods/plain.lua')"), "plain");
}

TEST_F(LuaState, ModulesComeFromMountedPaksFirst) {
    write_file("pakked/scripts/mod.lua", "return 'from the pak'");
    const std::string pak = pack_folder("pakked", "scripts.pak");
    std::filesystem::remove_all("pakked");
    write_file("scripts/mod.lua", "return 'from the disk'");
    PakInterface& paks = GlobalPakInterface();
    ASSERT_TRUE(paks.MountPak(pak));
    EXPECT_EQ(eval("require('pakked/scripts/mod.lua')"), "from the pak");
    EXPECT_EQ(eval("require('scripts/mod.lua')"), "from the disk");
}

TEST_F(LuaState, PrintShowsStringsAndNumbersInAMessageBox) {
    EXPECT_EQ(run("print(42)"), "");
    EXPECT_EQ(run("print('hello')"), "");
    EXPECT_EQ(run("print({})"), "");
    EXPECT_EQ(run("print(nil)"), "");
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].caption, "Lua Message");
    EXPECT_EQ(boxes[0].kind, ScriptBoxKind::message);
    EXPECT_EQ(boxes[0].text, "42");
    EXPECT_EQ(boxes[1].text, "hello");
    EXPECT_EQ(boxes[2].text, "");
    EXPECT_EQ(boxes[3].text, "");
    // The bound print takes exactly one value.
    EXPECT_NE(run("print(1, 2)").find("No matching overload found"), std::string::npos);
    EXPECT_EQ(boxes.size(), 4u);
}

// A script that asks for box after box gets the first few of a start; the rest, errors
// among them, go to the log, so that the game's window answers again.
TEST_F(LuaState, AStartShowsAFewScriptBoxesAndLogsTheRest) {
    EXPECT_EQ(run("for i = 1, 80 do print('box ' .. i) end"), "");
    ASSERT_EQ(boxes.size(), static_cast<std::size_t>(kolta::scripting::kScriptBoxesPerStart));
    EXPECT_EQ(boxes.back().text, "box " + std::to_string(kolta::scripting::kScriptBoxesPerStart));
    EXPECT_EQ(run("function fails() error('broken thing') end"), "");
    lua_getglobal(state, "fails");
    EXPECT_FALSE(kolta::scripting::protected_call(state, 0, 0));
    EXPECT_EQ(boxes.size(), static_cast<std::size_t>(kolta::scripting::kScriptBoxesPerStart));
    const std::string log = log_text();
    EXPECT_NE(log.find("the further ones go to this log"), std::string::npos) << log;
    EXPECT_NE(log.find("Lua Message: box 6\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Lua Message: box 80\n"), std::string::npos) << log;
    EXPECT_NE(log.find(":1: broken thing"), std::string::npos) << log;
    // A loop of boxes leaves only so many messages in the log, and one line that says so.
    const int logged = kolta::scripting::kScriptMessagesLoggedPerStart;
    EXPECT_EQ(run("for i = 81, 3000 do print('box ' .. i) end"), "");
    const std::string longer = log_text();
    const std::string last = "box " + std::to_string(kolta::scripting::kScriptBoxesPerStart + logged);
    EXPECT_NE(longer.find("Lua Message: " + last + "\n"), std::string::npos);
    EXPECT_EQ(longer.find("Lua Message: box " + std::to_string(kolta::scripting::kScriptBoxesPerStart + logged + 1)),
              std::string::npos);
    const std::string said = "Scripts have logged " + std::to_string(logged) +
                             " messages of boxes since the start: the further ones are left out\n";
    EXPECT_NE(longer.find(said), std::string::npos);
    EXPECT_EQ(longer.find(said), longer.rfind(said)) << "said once";
    // A new start shows boxes again.
    kolta::scripting::close_lua_state();
    state = kolta::scripting::create_lua_state();
    ASSERT_NE(state, nullptr);
    kolta::scripting::show_script_box("Lua Message", "after the start", ScriptBoxKind::message);
    EXPECT_EQ(boxes.back().text, "after the start");
}

TEST_F(LuaState, ErrorBoxShowsTheMessageWithItsTraceback) {
    EXPECT_EQ(run("function fails() error('broken thing') end function fails_with_table() error({}) end"), "");
    const int height = lua_gettop(state);
    lua_getglobal(state, "fails");
    EXPECT_FALSE(kolta::scripting::protected_call(state, 0, 0));
    EXPECT_EQ(lua_gettop(state), height);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Lua Error");
    EXPECT_EQ(boxes[0].kind, ScriptBoxKind::error);
    EXPECT_EQ(boxes[0].text.rfind("[string \"function fails()", 0), 0u) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find(":1: broken thing\nstack traceback:\n"), std::string::npos) << boxes[0].text;
    const std::string log = log_text();
    EXPECT_NE(log.find(":1: broken thing"), std::string::npos) << log;
    EXPECT_NE(log.find("stack traceback:"), std::string::npos) << log;

    lua_getglobal(state, "fails_with_table");
    std::string error = "stale";
    EXPECT_FALSE(kolta::scripting::protected_call(state, 0, 0, &error));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text.rfind("\nstack traceback:", 0), 0u) << boxes[1].text;
    EXPECT_EQ(error, boxes[1].text);
    EXPECT_EQ(lua_gettop(state), height);
}

TEST_F(LuaState, OneStateLinkedToTheDebugWindowUntilClosed) {
    auto& link = kolta::lua_debug_wnd::DebugLuaWndCallback::instance();
    EXPECT_EQ(kolta::scripting::lua_state(), state);
    EXPECT_EQ(kolta::scripting::create_lua_state(), state);
    EXPECT_EQ(link.lua_state(), state);
    kolta::scripting::close_lua_state();
    EXPECT_EQ(kolta::scripting::lua_state(), nullptr);
    EXPECT_EQ(link.lua_state(), nullptr);
}

}  // namespace
