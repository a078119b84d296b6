#pragma once
// The services the farm's dialog spots take from the framework, gathered in one
// replaceable table: sounds (loaded, played, watched, stopped), random variants of a
// sound, and the resource group that keeps an animation a spot named. The default table
// calls the framework; tests install their own for as long as a DialogServicesScope
// lives. Main thread only.
#include <functional>
#include <string>

namespace kolta::verdane {

struct DialogServices {
    // A sound id, 0 when the sound cannot be loaded.
    std::function<int(const std::string& name, bool required)> load_sound;
    std::function<void(int sound_id)> unload_sound;
    // A playing handle, 0 when nothing plays.
    std::function<int(int sound_id, bool looping)> play_loaded_sound;
    std::function<bool(int handle)> is_sound_playing;
    std::function<void(int handle)> stop_sound;
    // One of the numbered variants of the sound.
    std::function<void(const std::string& name)> play_random_sound;
    // Records the resource with the resource group loaded now, so that unloading the
    // group unloads it.
    std::function<void(const std::string& type, const std::string& file)> register_group_resource;
};

// The table in force.
DialogServices& dialog_services();

// Installs a table; the earlier one comes back when the scope ends. Empty entries of
// the table given keep the framework's.
class DialogServicesScope {
public:
    explicit DialogServicesScope(DialogServices services);
    ~DialogServicesScope();
    DialogServicesScope(const DialogServicesScope&) = delete;
    DialogServicesScope& operator=(const DialogServicesScope&) = delete;

private:
    DialogServices previous_;
};

}  // namespace kolta::verdane
