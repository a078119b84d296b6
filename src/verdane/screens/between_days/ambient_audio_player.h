#pragma once
// The background sounds and music of a place (a farm, a town, the global map): a list of
// audio units read from the place's property file, either played one after another with
// a pause after each, or each fired at random intervals. The play screens make one for
// their place, load it when shown, step it every frame and stop it when they leave.
//
// The list under its path: "type" ("sequence" or "random"; anything else reads as
// "sequence"), "audio_count" (default: the consecutive "/audio.NNNNN" entries found), and
// per unit "path" (under "data/"), "pause", "start_delay_interval" and "time_interval"
// (ranges "min; max" in seconds) and "type" ("sound" or "music"; anything else reads as
// "sound"). Random units log "Playing <path>, time: <t>, next_time: <t>" on the channel
// "Main.AmbientAudioPlayer". A list builds at most 256 units. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kolta {
class LogChannel;
}

namespace kolta::verdane {

// One ambient audio.
class AudioUnitBase {
public:
    virtual ~AudioUnitBase() = default;
    virtual void load(const std::string& path) = 0;
    virtual void unload() = 0;
    virtual void update(float seconds) = 0;
    // Whether it started.
    virtual bool play() = 0;
    virtual void stop() = 0;
    // 0 to 1.
    virtual void set_volume(float volume) = 0;
    virtual void fade_out(float speed) = 0;
    virtual bool is_playing() = 0;
};

// A sound through the sound facade; each play is a new instance.
class SoundAmbient : public AudioUnitBase {
public:
    ~SoundAmbient() override;
    void load(const std::string& path) override;
    void unload() override;
    void update(float seconds) override;
    bool play() override;
    void stop() override;
    void set_volume(float volume) override;
    void fade_out(float speed) override;
    bool is_playing() override;

private:
    int sound_id_ = -1;
    int handle_ = 0;
    float fade_speed_ = 0.0f;
};

// A music file played once from its start.
class MusicAmbient : public AudioUnitBase {
public:
    ~MusicAmbient() override;
    void load(const std::string& path) override;
    void unload() override;
    void update(float seconds) override {}
    bool play() override;
    void stop() override;
    void set_volume(float volume) override;
    void fade_out(float speed) override;
    bool is_playing() override;

private:
    int music_id_ = -1;
};

// The channel of the random units' lines.
LogChannel& ambient_audio_channel();

class AmbientAudioPlayer {
public:
    enum ListType { none = 0, sequence = 1, random = 2 };
    enum UnitType { sound = 0, music = 1 };
    // Makes the audio of a unit's type (0 sound, 1 music); null for another type.
    using AudioFactory = std::function<std::unique_ptr<AudioUnitBase>(int type)>;

    // Nothing is read or played before load. An empty factory makes the facade's sounds
    // and music.
    AmbientAudioPlayer(const std::string& list_path, const std::string& manager_id, AudioFactory factory = {});
    ~AmbientAudioPlayer();
    AmbientAudioPlayer(const AmbientAudioPlayer&) = delete;
    AmbientAudioPlayer& operator=(const AmbientAudioPlayer&) = delete;

    // Reads the list and its units and starts: the first unit of a sequence plays at once,
    // random units get their first times from their start delays.
    void load();
    // Advances the clock, then the list's step.
    void update(float seconds);
    // Stops, unloads and drops every unit; a later load reads the list again.
    void stop();

    int list_type() const;
    int units_count() const;
    float clock() const;
    // The unit's path, type and next time (random lists).
    std::string unit_path(int index) const;
    int unit_type(int index) const;
    float unit_next_time(int index) const;
    // The unit playing (sequence lists); -1 for none.
    int current_unit() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The player of a place's list, or none (logged with the place's name) when its property
// manager is not registered: the place is then quiet.
std::unique_ptr<AmbientAudioPlayer> make_ambient_player(const std::string& list_path, const std::string& manager_id);

}  // namespace kolta::verdane
