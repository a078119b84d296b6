#include "kolta/config/app_config.h"

#include "kolta/config/config_keys.h"

namespace kolta::fw {

namespace {

settings::ConfigKeys& keys() { return settings::config_keys(); }

}  // namespace

float app_dt() { return keys().demo_app_dt.get(); }
bool app_dt_fixed() { return keys().demo_app_dt_fixed.get(); }
int app_mouse_hover_time() { return keys().demo_app_mouse_hover_time.get(); }
bool app_allow_sleep() { return keys().app_allow_sleep.get(); }
bool app_use_visual_property_holders() { return keys().app_use_visual_property_holders.get(); }
bool app_save_window_pos() { return keys().app_save_window_pos.get(); }

void set_app_dt_default(float seconds) { keys().demo_app_dt.set_default(seconds); }
void set_app_dt_fixed_default(bool fixed) { keys().demo_app_dt_fixed.set_default(fixed); }
void set_app_allow_sleep_default(bool allow) { keys().app_allow_sleep.set_default(allow); }

}  // namespace kolta::fw
