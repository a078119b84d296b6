#include "fw_game/animation_sounds.h"

#include "kolta/fw/sound_facade.h"

namespace kolta::fw_game {

std::int32_t FacadeAnimationSounds::load_sound(const std::string& name, bool required) {
    return fw::load_sound(name, required);
}

void FacadeAnimationSounds::unload_sound(std::int32_t id) { fw::unload_sound(id); }

std::int32_t FacadeAnimationSounds::play_loaded_sound(std::int32_t id, bool looping) {
    // Handles of sounds that ended are forgotten with them.
    for (auto it = sound_of_handle_.begin(); it != sound_of_handle_.end();)
        it = fw::is_sound_playing(it->first) ? std::next(it) : sound_of_handle_.erase(it);
    const std::int32_t handle = fw::play_loaded_sound(id, looping);
    if (handle != 0) sound_of_handle_[handle] = id;
    return handle;
}

void FacadeAnimationSounds::stop_sound(std::int32_t handle) {
    fw::stop_sound(handle);
    sound_of_handle_.erase(handle);
}

bool FacadeAnimationSounds::is_sound_playing(std::int32_t handle) { return fw::is_sound_playing(handle); }

float FacadeAnimationSounds::sound_length(std::int32_t id) { return fw::get_sound_length(id); }

void FacadeAnimationSounds::set_sound_position(std::int32_t handle, float seconds) {
    auto it = sound_of_handle_.find(handle);
    if (it == sound_of_handle_.end()) return;
    const float length = fw::get_sound_length(it->second);
    if (length <= 0.0f) return;
    fw::set_sound_position(handle, static_cast<double>(seconds) / static_cast<double>(length));
}

void FacadeAnimationSounds::fade_in_sound(std::int32_t handle, double step) { fw::fade_in_sound(handle, step); }

void FacadeAnimationSounds::fade_out_sound(std::int32_t handle, bool stop_when_silent, double step) {
    fw::fade_out_sound(handle, stop_when_silent, step);
}

FacadeAnimationSounds& facade_animation_sounds() {
    static FacadeAnimationSounds sounds;
    return sounds;
}

}  // namespace kolta::fw_game
