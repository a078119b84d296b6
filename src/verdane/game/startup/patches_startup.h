#pragma once
// The game's start-up and shut-down steps of the patches and the usage statistics: the
// pending patch file actions, the statistics run from initialisation to exit, and the
// patch paks mounted after "main.pak" when "game/@use_patches" is on.
#include <string>

namespace kolta::fw {
class App;
}

namespace kolta::verdane {

// Once the per-user data path is set, before the application's initialisation.
void apply_patch_actions();
// Once the per-user data path is set: what the run's start will need is made ready meanwhile.
void prepare_statistics();
// Reads the switch, identity and "ws.dat" path from the application and starts the run.
void start_statistics(kolta::fw::App& app);
// Once per main-loop update.
void update_statistics();
// At the application's end: "#exit", the state saved.
void finish_statistics();
// After "main.pak", before anything that patches may change is loaded.
void mount_game_patches(kolta::fw::App& app);

// A text of the test screen from "xml/TEST_SCREEN.XML" (element "root/<element>",
// attribute name), which patches overlay; fallback when it has none.
std::wstring test_screen_text(const std::string& element, const std::string& name, const std::wstring& fallback);

}  // namespace kolta::verdane
