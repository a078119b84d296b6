// Arbitrary bytes as a saved plant behaviour written in Lua: its kind, the byte that says
// whether it had an object and what that object's script wrote. The scripts know a class
// that keeps a number and a text, one that keeps nothing, a factory that gives nil and
// one that fails. A record that reads is written again; a damaged one must fail the
// stream, never crash.
#include <lua.hpp>
#include <luabind/luabind.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "records.h"
#include "scripting/lua_state.h"
#include "scripting/script_call.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/scripting/script_host.h"
#include "verdane/vegetation/vegetation_function.h"
#include "verdane/vegetation/vegetation_function_script_wrapper.h"

namespace {

const char* const scripts = R"(
VegetationFunctionList = "keeper; plain; none; failing"
class 'Keeper' (VegetationFunction)
function Keeper:__init() VegetationFunction.__init(self) self.n = 1 self.text = "a" end
function Keeper:save(s) s:save(self.n) s:save(self.text) end
function Keeper:load(s) self.n = s:load() self.text = s:load() end
function create_keeper() return Keeper() end
class 'Plain' (VegetationFunction)
function Plain:__init() VegetationFunction.__init(self) end
function create_plain() return Plain() end
function create_none() return nil end
function create_failing() error("no plant today") end
)";

bool start() {
    kolta::scripting::set_script_box_shower([](const std::string&, const std::string&, auto) {});
    kolta::verdane::set_game_script_module({{}, [](lua_State* state) {
                                                return kolta::scripting::run_protected(state, [](lua_State* L) {
                                                    luabind::module(L)[kolta::verdane::vegetation_function_script_class()];
                                                });
                                            }});
    if (!kolta::verdane::start_scripting()) return false;
    lua_State* state = kolta::verdane::game_lua_state();
    return luaL_dostring(state, scripts) == LUA_OK;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kolta::verdane;
    static const bool started = start();
    if (!started) return 0;
    register_farm_classes();
    register_vegetation_classes();
    fuzz_records::read_input(data, size, [](kolta::io::IStream& in) {
        fuzz_records::read_and_write_back<std::shared_ptr<VegetationFunction>>(in);
    });
    return 0;
}
