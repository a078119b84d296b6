#include "scripting/lua_io_stream.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>
#include <sstream>

#include "kolta/io/stream.h"

using kolta::fw_game::LuaIOStreamWrapper;

namespace {

std::string u32(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

struct LuaState {
    lua_State* state = luaL_newstate();
    LuaState() { luaL_openlibs(state); }
    ~LuaState() { lua_close(state); }
    // Runs code that leaves one value on the stack.
    void push(const char* code) {
        ASSERT_EQ(luaL_dostring(state, code), LUA_OK) << lua_tostring(state, -1);
    }
};

// A full userdata whose metatable answers fields from a table.
void push_userdata_with(lua_State* state, const char* fields) {
    lua_newuserdata(state, 1);
    lua_newtable(state);
    luaL_dostring(state, fields);
    lua_setfield(state, -2, "__index");
    lua_setmetatable(state, -2);
}

class Registrations {
public:
    ~Registrations() {
        kolta::fw_game::lua_value_savers().clear();
        kolta::fw_game::lua_value_loaders().clear();
    }
};

TEST(LuaIOStreamWrapper, ValuesWithoutSaversAreTheirNameAlone) {
    LuaState lua;
    std::stringbuf buffer(std::ios::in | std::ios::out);
    kolta::io::OStream out(&buffer);
    LuaIOStreamWrapper writer(out, lua.state);
    EXPECT_FALSE(writer.loading());
    lua_pushnil(lua.state);
    EXPECT_TRUE(writer.save());
    lua_pushnumber(lua.state, 2.5);
    EXPECT_TRUE(writer.serialize());
    EXPECT_EQ(lua_tonumber(lua.state, -1), 2.5);
    EXPECT_EQ(lua_gettop(lua.state), 2);
    EXPECT_EQ(buffer.str(), std::string("\x01\x00", 2) + u32(6) + "number");

    kolta::io::IStream in(&buffer);
    LuaIOStreamWrapper reader(in, lua.state);
    EXPECT_TRUE(reader.loading());
    lua_settop(lua.state, 0);
    lua_pushstring(lua.state, "ignored");
    EXPECT_TRUE(reader.serialize());
    EXPECT_EQ(lua_gettop(lua.state), 1);
    EXPECT_TRUE(lua_isnil(lua.state, -1));
    // No loader for "number": nil; then the end of the stream: nil.
    reader.load();
    reader.load();
    EXPECT_EQ(lua_gettop(lua.state), 3);
    EXPECT_TRUE(lua_isnil(lua.state, -1) && lua_isnil(lua.state, -2));
}

TEST(LuaIOStreamWrapper, SaversAndLoadersByTypeName) {
    Registrations cleanup;
    kolta::fw_game::lua_value_savers()["number"] = [](kolta::io::OStream& s, lua_State* state) {
        s << float(lua_tonumber(state, -1));
        lua_pushnil(state);  // stray pushes are cleaned up
    };
    kolta::fw_game::lua_value_loaders()["number"] = [](kolta::io::IStream& s, lua_State* state) {
        float value = 0;
        s >> value;
        lua_pushnumber(state, value);
    };
    LuaState lua;
    std::stringbuf buffer(std::ios::in | std::ios::out);
    kolta::io::OStream out(&buffer);
    LuaIOStreamWrapper writer(out, lua.state);
    lua_pushnumber(lua.state, 0.5);
    ASSERT_TRUE(writer.save());
    EXPECT_EQ(lua_gettop(lua.state), 1);

    kolta::io::IStream in(&buffer);
    LuaIOStreamWrapper reader(in, lua.state);
    reader.load();
    EXPECT_EQ(lua_tonumber(lua.state, -1), 0.5);
}

TEST(LuaIOStreamWrapper, TypeNamesOfUserdata) {
    LuaState lua;
    struct Case {
        const char* what;
        const char* fields;
        bool ok;
        std::string name;
    };
    const Case cases[] = {
        {"a __typename function", "return { __typename = function() return 'Position' end }", true, "Position"},
        {"no __typename", "return {}", true, ""},
        {"a __typename that is no function", "return { __typename = 'Plain' }", true, ""},
        {"a failing __typename", "return { __typename = function() error('broken') end }", false, ""},
        {"a __typename giving no string", "return { __typename = function() return {} end }", false, ""},
    };
    for (const Case& c : cases) {
        push_userdata_with(lua.state, c.fields);
        std::string name = "stale", error;
        EXPECT_EQ(LuaIOStreamWrapper::type_name_of(lua.state, name, &error), c.ok) << c.what;
        EXPECT_EQ(lua_gettop(lua.state), 1) << c.what;
        if (c.ok) {
            EXPECT_EQ(name, c.name) << c.what;
        } else {
            EXPECT_FALSE(error.empty()) << c.what;
        }
        lua_settop(lua.state, 0);
    }
    lua_pushlightuserdata(lua.state, &lua);
    std::string name = "stale";
    EXPECT_TRUE(LuaIOStreamWrapper::type_name_of(lua.state, name));
    EXPECT_EQ(name, "");

    // A failing name writes nothing at all.
    std::stringbuf buffer(std::ios::in | std::ios::out);
    kolta::io::OStream out(&buffer);
    LuaIOStreamWrapper writer(out, lua.state);
    push_userdata_with(lua.state, "return { __typename = function() error('broken') end }");
    std::string error;
    EXPECT_FALSE(writer.save(&error));
    EXPECT_NE(error.find("broken"), std::string::npos);
    EXPECT_EQ(buffer.str(), "");
    writer.detach();
    lua_pushnumber(lua.state, 1);
    EXPECT_TRUE(writer.save());
    EXPECT_EQ(buffer.str(), "");
}

}  // namespace
