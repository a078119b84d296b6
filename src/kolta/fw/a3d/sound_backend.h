#pragma once
// What animations need of the sound layer: sounds loaded by base name into ids, played
// by id into handles, stopped, positioned and faded by handle. The sound layer registers
// its implementation at start-up; until then (and in tests) a recording back end keeps
// ids and handles, "loads" a sound when one of its files exists and plays nothing.
//
// Threads: the main thread.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kolta::fw::a3d {

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Base path without extension; −1 when the sound cannot be loaded. Loading a name
    // again returns the same id and counts once more.
    virtual std::int32_t load_sound(const std::string& name, bool required) = 0;
    // Drops one load of the id.
    virtual void unload_sound(std::int32_t id) = 0;
    // A new handle (never 0), or 0 when the id holds no sound.
    virtual std::int32_t play_loaded_sound(std::int32_t id, bool looping) = 0;
    // Unknown handles, 0 included, do nothing.
    virtual void stop_sound(std::int32_t handle) = 0;
    virtual bool is_sound_playing(std::int32_t handle) = 0;
    // Seconds; 0 when the id holds no sample.
    virtual float sound_length(std::int32_t id) = 0;
    virtual void set_sound_position(std::int32_t handle, float seconds) = 0;
    virtual void fade_in_sound(std::int32_t handle, double step) = 0;
    virtual void fade_out_sound(std::int32_t handle, bool stop_when_silent, double step) = 0;
};

// The registered back end, or the process's recording one when none is.
SoundBackend& sound_backend();
// Not owned; null goes back to the recording back end.
void set_sound_backend(SoundBackend* backend);

// Keeps every call as a line ("play 3 loop" ...), ids per name with load counts, and
// handles that play until stopped. A sound loads when its base name with ".wav", ".ogg",
// ".mp3" or ".au" exists in the paks or on the disk (or in the names given to it).
class RecordingSoundBackend : public SoundBackend {
public:
    std::int32_t load_sound(const std::string& name, bool required) override;
    void unload_sound(std::int32_t id) override;
    std::int32_t play_loaded_sound(std::int32_t id, bool looping) override;
    void stop_sound(std::int32_t handle) override;
    bool is_sound_playing(std::int32_t handle) override;
    float sound_length(std::int32_t id) override;
    void set_sound_position(std::int32_t handle, float seconds) override;
    void fade_in_sound(std::int32_t handle, double step) override;
    void fade_out_sound(std::int32_t handle, bool stop_when_silent, double step) override;

    // Names that load whatever the files say, with their length in seconds.
    void add_sound(const std::string& name, float seconds);
    // The id of a loaded name, or −1.
    std::int32_t id_of(const std::string& name) const;
    std::int32_t load_count(std::int32_t id) const;
    const std::string& name_of(std::int32_t id) const;
    // The id a handle plays, or −1.
    std::int32_t sound_of_handle(std::int32_t handle) const;

    std::vector<std::string> calls;

private:
    void note(std::string call);

    struct Sound {
        std::string name;
        std::int32_t loads = 0;
    };
    struct Playing {
        std::int32_t id = -1;
        bool looping = false;
    };
    std::map<std::string, float> known_;
    std::map<std::int32_t, Sound> sounds_;
    std::map<std::int32_t, Playing> playing_;
    std::int32_t next_id_ = 0;
    std::int32_t next_handle_ = 1;
};

}  // namespace kolta::fw::a3d
