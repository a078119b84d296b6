#pragma once
// The game's main script, "scripts/main.lua", as the build writes it with samplegen into
// the packed game data: it exercises the bindings at load time, and holds the script
// function that the sample town's baker quest starts, which drives the game through
// "g_game" and reports what it sees in the "lua" log.
#include <string>

namespace kolta::verdane {

inline constexpr const char* kMainScriptPath = "scripts/main.lua";

// The text of main.lua.
const char* sample_main_script();
// Writes main.lua below folder; false with the error when it cannot be written.
bool write_sample_scripts(const std::string& folder, std::string& error);

}  // namespace kolta::verdane
