#include "verdane/game/user_options.h"

#include "framework/fw_app_base.h"
#include "kolta/config/config_keys.h"

namespace kolta::verdane {

namespace {
fw::settings::ConfigKeys& keys() { return fw::settings::config_keys(); }
}  // namespace

int music_volume_option() { return fw::user_config().get(keys().options_music_volume_int.path(), 0); }
int sound_volume_option() { return fw::user_config().get(keys().options_sound_volume.path(), 0); }
bool full_screen_option() { return fw::user_config().get(keys().options_full_screen.path(), false); }
void set_full_screen_option(bool full_screen) { fw::user_config().set(keys().options_full_screen.path(), full_screen); }

void apply_user_options(Fw::FwAppBase& app) {
    app.SetMusicVolume(music_volume_option() / 100.0);
    app.SetSfxVolume(sound_volume_option() / 100.0);
    const bool windowed = !full_screen_option();
    if (windowed != app.IsActuallyWindowed()) app.SwitchScreenMode(windowed, true, false);
}

}  // namespace kolta::verdane
