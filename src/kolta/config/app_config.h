#pragma once
// The application configuration values that steer the main loop, the main window and
// hover tracking. dt, dt_fixed and the hover time are demo-stable: fixed by their first
// read, which records them into a demo or takes them from the demo played back. The
// default setters matter only before the configuration is loaded.
namespace kolta::fw {

// "app/@dt": one update step in seconds.
float app_dt();
// "app/@dt_fixed".
bool app_dt_fixed();
// "app/@mouse_hover_time": milliseconds; -1 asks for the system's hover time.
int app_mouse_hover_time();
// "app/@allow_sleep".
bool app_allow_sleep();
// "app/@use_visual_property_holders".
bool app_use_visual_property_holders();
// "app/@save_window_pos".
bool app_save_window_pos();

void set_app_dt_default(float seconds);
void set_app_dt_fixed_default(bool fixed);
void set_app_allow_sleep_default(bool allow);

}  // namespace kolta::fw
