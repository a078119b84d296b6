#include "verdane/game/profiles/user_options.h"

#include "framework/fw_app_base.h"
#include "kolta/config/config_keys.h"

namespace kolta::verdane {

namespace {
fw::settings::ConfigKeys& keys() { return fw::settings::config_keys(); }

// An absent option reads as its declared default, as the first start writes it.
template <class Key>
auto option(const Key& key) {
    return fw::user_config().get(key.path(), key.default_value());
}
}  // namespace

int music_volume_option() { return option(keys().options_music_volume_int); }
void set_music_volume_option(int percent) { fw::user_config().set(keys().options_music_volume_int.path(), percent); }
int sound_volume_option() { return option(keys().options_sound_volume); }
void set_sound_volume_option(int percent) { fw::user_config().set(keys().options_sound_volume.path(), percent); }
bool full_screen_option() { return option(keys().options_full_screen); }
void set_full_screen_option(bool full_screen) { fw::user_config().set(keys().options_full_screen.path(), full_screen); }
bool acceleration_option() { return option(keys().options_acceleration); }
bool custom_cursor_option() { return option(keys().options_custom_cursor); }
void set_custom_cursor_option(bool on) { fw::user_config().set(keys().options_custom_cursor.path(), on); }
bool game_warnings_option() { return option(keys().options_game_warnings); }
void set_game_warnings_option(bool on) { fw::user_config().set(keys().options_game_warnings.path(), on); }

void apply_user_options(Fw::FwAppBase& app, const std::function<void(bool)>& custom_cursor) {
    app.SetMusicVolume(music_volume_option() / 100.0);
    app.SetSfxVolume(sound_volume_option() / 100.0);
    const bool windowed = !full_screen_option();
    if (windowed != app.IsActuallyWindowed()) app.SwitchScreenMode(windowed, true, false);
    if (custom_cursor) custom_cursor(custom_cursor_option());
}

}  // namespace kolta::verdane
