// Loads arbitrary bytes as the saved blocks of a scene script and of a mini-game script
// (their versions and flags around the Lua state that the script's "serialize" reads),
// of the game's global scripts and of a script scene object. A damaged block must end in
// a failed stream or a script error, never in a crash.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <sstream>
#include <string>

#include <lua.hpp>

#include "fw_game/lw_engine/game/class_registry.h"
#include "kolta/io/stream.h"
#include "scripting/fw_game_bindings.h"
#include "scripting/lua_state.h"
#include "scripting/lw_engine/lua_game_scripts.h"
#include "scripting/lw_engine/lua_script_scene_object.h"
#include "scripting/lw_engine/lua_script_wrappers.h"
#include "scripting/lw_engine/lw_engine_bindings.h"
#include "scripting/lw_engine/script_objects.h"

namespace {

using namespace kolta::fw_game::lw_engine;

struct Scripts {
    luabind::object scene_object, game_object;
    LuaSceneScriptWrapper* scene = nullptr;
    LuaSceneMiniGameWrapper* mini_game = nullptr;
};

Scripts& scripts() {
    static Scripts made = [] {
        Scripts s;
        kolta::scripting::set_script_box_shower(
            [](const std::string&, const std::string&, kolta::scripting::ScriptBoxKind) {});
        lua_State* state = kolta::scripting::create_lua_state();
        if (!state || !kolta::fw_game::register_fw_game_bindings() || !register_lw_engine_bindings()) return s;
        register_engine_classes();
        register_lua_script_scene_object();
        luaL_dostring(state, R"(
            class 'Kept' (Script)
            function Kept:__init() Script.__init(self) end
            function Kept:serialize(s) self.a = s:serialize(self.a); self.b = s:serialize(self.b) end
            class 'Watch' (GlobalScript)
            function Watch:__init() GlobalScript.__init(self) end
            function Watch:serialize(s) self.n = s:serialize(self.n) end
            class 'Game' (MiniGame)
            function Game:__init() MiniGame.__init(self) end
            function Game:serialize(s) self.left = s:serialize(self.left) end
        )");
        s.scene_object = create_script_object(scene_script_function_prefix, "Kept");
        s.game_object = create_script_object(scene_script_function_prefix, "Game");
        s.scene = script_wrapper_as<LuaSceneScriptWrapper>(s.scene_object);
        s.mini_game = script_wrapper_as<LuaSceneMiniGameWrapper>(s.game_object);
        return s;
    }();
    return made;
}

template <class T>
void load_block(T* script, const uint8_t* data, size_t size) {
    if (!script) return;
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data), size), std::ios::in);
    kolta::io::IStream stream(&buffer);
    try {
        script->load(stream);
    } catch (const std::exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Scripts& s = scripts();
    load_block(s.scene, data, size);
    load_block(s.mini_game, data, size);
    static auto game = std::make_shared<BrevinorGame>();
    LuaGameScripts global_scripts(*game);
    load_block(&global_scripts, data, size);
    LuaScriptSceneObject object;
    load_block(&object, data, size);
    if (lua_State* state = kolta::scripting::lua_state()) {
        lua_settop(state, 0);
        lua_gc(state, LUA_GCSTEP, 0);
    }
    return 0;
}
