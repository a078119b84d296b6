#pragma once
// The skins' part of the application's start-up and shut-down: the skin, language and
// common skin files of the language, the resource manifest, the game-area size, both
// skins, and the read-only switch outside design mode.
#include <string>

namespace Fw {
class ResourceManager;
}

namespace kolta::fw {

struct SkinStartup {
    std::string language;
    int width = 0;
    int height = 0;
    // The configuration's "debug/@design_mode", "game/@use_patches" and
    // "debug/@show_load_progress".
    bool design_mode = false;
    bool use_patches = false;
    bool show_load_progress = false;
};

// The settings read from the configuration.
SkinStartup skin_startup_from_configuration(const std::string& language, int width, int height);

// Creates the main skin (loading its "Common" group unless load progress is shown) and
// the common skin; outside design mode, or with patches, texts and properties are
// read-only. Turns text property binding on.
void start_skins(Fw::ResourceManager* resources, const SkinStartup& startup);
// Saves the language file in design mode, then destroys the main and the common skin.
void stop_skins(bool design_mode);

}  // namespace kolta::fw
