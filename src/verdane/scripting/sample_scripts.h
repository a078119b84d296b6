#pragma once
// The game's main script, "scripts/main.lua", as the build writes it with samplegen into
// the packed game data: it exercises the bindings at load time, and names two script
// functions the application runs as coroutines from its start (a function that yields
// over four frames, and one that fails on its first).
#include <string>

namespace kolta::verdane {

inline constexpr const char* kMainScriptPath = "scripts/main.lua";

// The text of main.lua.
const char* sample_main_script();
// Writes main.lua below folder; false with the error when it cannot be written.
bool write_sample_scripts(const std::string& folder, std::string& error);

}  // namespace kolta::verdane
