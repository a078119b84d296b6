// Runs arbitrary text as a Lua chunk in a state made as the game makes its own, with a
// small instruction budget and memory ceiling. Whatever a script does, the call must end
// in a result or a script error: no crash, no hang, no leak, no memory past the ceiling.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <lua.hpp>

#include "scripting/lua_state.h"
#include "scripting/script_bounds.h"
#include "scripting/script_call.h"

namespace {

constexpr kolta::scripting::ScriptLimits kLimits{2'000'000, std::size_t(32) << 20};

struct Quiet {
    Quiet() {
        kolta::scripting::set_script_box_shower(
            [](const std::string&, const std::string&, kolta::scripting::ScriptBoxKind) {});
        kolta::scripting::set_quit_check([] { return false; });
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Quiet quiet;
    // A state of its own for every input, so that each run stands alone.
    lua_State* state = kolta::scripting::new_script_state(kLimits);
    if (!state) return 0;
    if (luaL_loadbufferx(state, reinterpret_cast<const char*>(data), size, "fuzz", "t") == LUA_OK) {
        std::string error;
        (void)kolta::scripting::protected_call(state, 0, 0, &error);
    } else {
        lua_pop(state, 1);
    }
    if (kolta::scripting::script_memory_in_use(state) > kLimits.memory_ceiling) std::abort();
    kolta::scripting::close_script_state(state);
    return 0;
}
