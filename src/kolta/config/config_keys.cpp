#include "kolta/config/config_keys.h"

#include <algorithm>

namespace kolta::fw::settings {

// Destroyed at exit, before the configurations it registered with.
ConfigKeys& config_keys() {
    static ConfigKeys keys;
    return keys;
}

void register_config_keys() { config_keys(); }

bool get_full_screen() { return user_config().get(config_keys().options_full_screen.path(), false); }
void set_full_screen(bool value) { user_config().set(config_keys().options_full_screen.path(), value); }
bool get_wide_screen() { return user_config().get(config_keys().options_wide_screen.path(), false); }
void set_wide_screen(bool value) { user_config().set(config_keys().options_wide_screen.path(), value); }
bool get_custom_cursor() { return user_config().get(config_keys().options_custom_cursor.path(), false); }
void set_custom_cursor(bool value) { user_config().set(config_keys().options_custom_cursor.path(), value); }
unsigned int get_sfx_volume() { return user_config().get(config_keys().options_sfx_volume.path(), 0u); }
void set_sfx_volume(unsigned int value) { user_config().set(config_keys().options_sfx_volume.path(), std::min(value, 100u)); }
unsigned int get_music_volume() { return user_config().get(config_keys().options_music_volume.path(), 0u); }
void set_music_volume(unsigned int value) { user_config().set(config_keys().options_music_volume.path(), std::min(value, 100u)); }

}  // namespace kolta::fw::settings
