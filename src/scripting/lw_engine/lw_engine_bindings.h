#pragma once
// The scene engine's script vocabulary, registered into the global table of the one Lua
// state: Graphics, WayNodeWay, WayNode, WayNodesMap, Sound, Renderable, TextRenderable,
// Object, Script, MiniGame, GlobalScript, LuaObjectController, LuaRenderableController,
// Scene and Game, and the functions wide_screen_offset and wide_screen_mode. Called once
// at start-up, after the application layer's bindings and before the scripts load.
namespace kolta::fw_game::lw_engine {

// False (and logged) when there is no Lua state or the registration failed.
bool register_lw_engine_bindings();

}  // namespace kolta::fw_game::lw_engine
