// Reads arbitrary bytes as saved script values: each value is a nil byte, a type name
// and the payload its serialiser reads. A damaged stream must end in a stream failure,
// never in a crash or a value of the wrong shape.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include <lua.hpp>

#include "kolta/io/stream.h"
#include "scripting/fw_game_bindings.h"
#include "scripting/lua_io_stream.h"
#include "scripting/lua_state.h"

namespace {

lua_State* scripting_state() {
    static lua_State* state = [] {
        kolta::scripting::set_script_box_shower(
            [](const std::string&, const std::string&, kolta::scripting::ScriptBoxKind) {});
        lua_State* s = kolta::scripting::create_lua_state();
        kolta::fw_game::register_fw_game_bindings();
        return s;
    }();
    return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lua_State* state = scripting_state();
    if (!state) return 0;
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data), size), std::ios::in);
    kolta::io::IStream stream(&buffer);
    kolta::fw_game::ScriptStreamScope scope(stream, state);
    const int top = lua_gettop(state);
    for (int values = 0; values < 64; ++values) {
        scope.wrapper()->load();
        if (lua_gettop(state) != top + 1) __builtin_trap();
        lua_settop(state, top);
        if (!stream.ok()) break;
    }
    lua_gc(state, LUA_GCSTEP, 0);
    return 0;
}
