#include "scripting/script_call.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "scripting/fakes.h"
#include "scripting/luabind_support.h"

namespace {

using kolta::scripting::call_script;
using kolta::scripting::call_script_method;

class ScriptCall : public scripting_fakes::LuaTest {
protected:
    luabind::object global(const char* name) { return luabind::globals(state)[name]; }
};

TEST_F(ScriptCall, FunctionsMethodsAndConstructorsFromNativeCode) {
    ASSERT_EQ(run(R"(
        class 'Counter'
        function Counter:__init(start) self.count = start end
        function Counter:add(n) self.count = self.count + n return self.count end
        function twice(x) return x * 2 end
    )"),
              "");
    const int height = lua_gettop(state);
    auto doubled = call_script(global("twice"), 21);
    ASSERT_TRUE(doubled);
    EXPECT_EQ(luabind::object_cast<int>(doubled.value), 42);

    auto counter = call_script(global("Counter"), 10);
    ASSERT_TRUE(counter);
    auto added = call_script_method(counter.value, "add", 5);
    ASSERT_TRUE(added);
    EXPECT_EQ(luabind::object_cast<int>(added.value), 15);
    EXPECT_EQ(lua_gettop(state), height);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ScriptCall, AFailingMethodShowsOneBoxAndTheProcessRunsOn) {
    ASSERT_EQ(run(R"(
        class 'Broken'
        function Broken:__init() end
        function Broken:update(dt) local t = nil return t.field + dt end
    )"),
              "");
    const int height = lua_gettop(state);
    auto broken = call_script(global("Broken"));
    ASSERT_TRUE(broken);
    auto updated = call_script_method(broken.value, "update", 0.5f);
    EXPECT_FALSE(updated);
    EXPECT_EQ(lua_gettop(state), height);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Lua Error");
    EXPECT_NE(boxes[0].text.find("attempt to index local 't'"), std::string::npos) << boxes[0].text;
    EXPECT_NE(updated.error.find("stack traceback:"), std::string::npos);
    const std::string log = log_text();
    EXPECT_NE(log.find(":4: attempt to index local 't'"), std::string::npos) << log;
    EXPECT_NE(log.find("stack traceback:"), std::string::npos) << log;
    EXPECT_THROW(updated.throw_if_failed(), kolta::scripting::ScriptError);

    // A missing method is an error like any other; the state stays usable.
    EXPECT_FALSE(call_script_method(broken.value, "missing"));
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(lua_gettop(state), height);
    EXPECT_EQ(eval("1 + 1"), "2");
}

TEST_F(ScriptCall, NativeCodeRunsProtected) {
    const int height = lua_gettop(state);
    std::string error;
    EXPECT_FALSE(kolta::scripting::run_protected(
        state, [](lua_State*) { throw std::runtime_error("registration broke"); }, &error));
    EXPECT_EQ(error, "registration broke");
    EXPECT_FALSE(kolta::scripting::run_protected(
        state, [](lua_State* s) { luaL_error(s, "lua broke"); }, &error));
    EXPECT_EQ(error, "lua broke");
    EXPECT_TRUE(kolta::scripting::run_protected(state, [](lua_State* s) { lua_pushnumber(s, 1); }));
    EXPECT_EQ(lua_gettop(state), height);
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
