#pragma once
// The application layer's script vocabulary, registered into the global table of the
// one Lua state (no module table): IOStream, the four interpolators, NamedProperties,
// PropertiesArray, Properties, Control, Color, Point3, Vector, Dimensions and Position,
// the geometry helpers, the debug-window output and the message-box `print` (which
// replaces Lua's own); then the value serialisers. Called once at start-up, after the
// game's own bindings.
namespace kolta::fw_game {

// False (and logged) when there is no Lua state or the registration failed.
bool register_fw_game_bindings();

}  // namespace kolta::fw_game
