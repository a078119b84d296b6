#include "scripting/lw_engine/lua_engine_host.h"

#include <luabind/luabind.hpp>
#include <luabind/std_shared_ptr_converter.hpp>

#include <memory>

#include "fw_game/lw_engine/actions/condition_queries.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/lua_script_faces.h"
#include "fw_game/lw_engine/scenes/script_host.h"
#include "scripting/lua_state.h"
#include "scripting/luabind_support.h"
#include "scripting/lw_engine/lua_game_scripts.h"
#include "scripting/lw_engine/lua_script_scene_object.h"

namespace kolta::fw_game::lw_engine {

namespace {

// The global of that name when it is a function; nil otherwise (read raw, so that a
// metatable on the globals runs nothing).
luabind::object global_function(lua_State* state, const std::string& name) {
    luabind::object function = luabind::rawget(luabind::globals(state), name);
    return luabind::type(function) == LUA_TFUNCTION ? function : luabind::object();
}

class LuaEngineHost : public SceneScriptHost {
public:
    bool call_scene_function(const std::string& name, BrevinorScene& scene, std::string& error) override {
        return call_scene_lua_function(name, scene, error);
    }
    void global_mouse_move(BrevinorGame& game, math::Point2<int>) override { game.scripts().on_mouse_move(); }
    void global_lb_down(BrevinorGame& game, math::Point2<int>) override { game.scripts().on_lb_down(); }
    void global_lb_up(BrevinorGame& game, math::Point2<int>) override { game.scripts().on_lb_up(); }
};

}  // namespace

bool call_scene_lua_function(const std::string& name, BrevinorScene& scene, std::string& error) {
    lua_State* state = scripting::lua_state();
    if (!state) {
        error = "no Lua state";
        return false;
    }
    const luabind::object function = global_function(state, name);
    if (!function.is_valid()) {
        error = "not a function";
        return false;
    }
    const scripting::ScriptCallResult result = scripting::call_script(function, lua_scene_wrapper(&scene));
    if (!result) error = result.error;
    return result.ok;
}

bool call_game_lua_predicate(const std::string& name, logic::BaseGame* game) {
    lua_State* state = scripting::lua_state();
    if (!state) throw scripting::ScriptError("lua_function " + name + ": no Lua state");
    const luabind::object function = global_function(state, name);
    if (!function.is_valid()) throw scripting::ScriptError("lua_function " + name + ": not a function");
    const scripting::ScriptCallResult result = scripting::call_script(function, lua_game_wrapper(game));
    result.throw_if_failed();
    if (luabind::type(result.value) != LUA_TBOOLEAN)
        throw scripting::ScriptError("lua_function " + name + ": the result is not a boolean");
    return luabind::object_cast<bool>(result.value);
}

void install_lua_engine_host() {
    static LuaEngineHost host;
    set_scene_script_host(&host);
    install_lua_game_scripts();
    register_lua_script_scene_object();
    condition_queries().script_predicate = [](const std::string& name,
                                              logic::BaseGame* game) -> std::optional<bool> {
        return call_game_lua_predicate(name, game);
    };
}

}  // namespace kolta::fw_game::lw_engine
