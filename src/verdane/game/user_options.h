#pragma once
// The player's options in the user configuration and what applies them at start-up.
namespace Fw {
class FwAppBase;
}

namespace kolta::verdane {

// Read from the user configuration; 0 or false when the option is absent.
int music_volume_option();
int sound_volume_option();
bool full_screen_option();
void set_full_screen_option(bool full_screen);

// Music and sound volume (per cent of full volume) and the screen mode, switched only
// when it differs from the application's.
void apply_user_options(Fw::FwAppBase& app);

}  // namespace kolta::verdane
