#pragma once
// The sounds of 3-D animations played through the studio's sound facade, and so through
// the application's sound manager: the game registers it at start-up in place of the
// recording back end, which plays nothing.
#include <map>

#include "kolta/fw/a3d/sound_backend.h"

namespace kolta::fw_game {

class FacadeAnimationSounds : public fw::a3d::SoundBackend {
public:
    std::int32_t load_sound(const std::string& name, bool required) override;
    void unload_sound(std::int32_t id) override;
    std::int32_t play_loaded_sound(std::int32_t id, bool looping) override;
    void stop_sound(std::int32_t handle) override;
    bool is_sound_playing(std::int32_t handle) override;
    float sound_length(std::int32_t id) override;
    // The facade places a sound by the fraction of its length played.
    void set_sound_position(std::int32_t handle, float seconds) override;
    void fade_in_sound(std::int32_t handle, double step) override;
    void fade_out_sound(std::int32_t handle, bool stop_when_silent, double step) override;

private:
    // The sound each handle plays, for its length.
    std::map<std::int32_t, std::int32_t> sound_of_handle_;
};

// The process's one instance.
FacadeAnimationSounds& facade_animation_sounds();

}  // namespace kolta::fw_game
