#pragma once
// The player's options in the user configuration and what applies them at start-up.
#include <functional>

namespace Fw {
class FwAppBase;
}

namespace kolta::verdane {

// Read from the user configuration; an absent option reads as its default (music 50,
// sound 100 per cent of full volume, every switch on).
int music_volume_option();
void set_music_volume_option(int percent);
int sound_volume_option();
void set_sound_volume_option(int percent);
bool full_screen_option();
void set_full_screen_option(bool full_screen);
bool acceleration_option();
bool custom_cursor_option();
void set_custom_cursor_option(bool on);
bool game_warnings_option();
void set_game_warnings_option(bool on);

// Music and sound volume and the screen mode (switched only when it differs from the
// application's), then the custom-cursor option handed to the given function.
void apply_user_options(Fw::FwAppBase& app, const std::function<void(bool)>& custom_cursor = {});

}  // namespace kolta::verdane
