#pragma once
// The sounds and songs a scene plays in the background, each wrapped in one ambient
// under a small id that is never reused: started from the scene's resource set, given a
// volume, faded out and dropped once they no longer play. The game takes the set of a
// scene it leaves and lets it fade out while the next scene starts. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace kolta::fw_game::lw_engine {

class SceneResourcesObject;

// What the ambients ask of the sound layer: loaded sounds by id into playing handles,
// songs by id. The studio's sound facade serves by default; tests install a fake.
class AmbientSoundOutput {
public:
    virtual ~AmbientSoundOutput() = default;
    // A new handle, 0 when nothing plays.
    virtual int32_t play_sound(int32_t sound_id, bool loop) = 0;
    virtual void stop_sound(int32_t handle) = 0;
    virtual bool is_sound_playing(int32_t handle) = 0;
    // 0..1; 0 for a handle that does not play.
    virtual double sound_volume(int32_t handle) = 0;
    virtual void set_sound_volume(int32_t handle, double volume) = 0;
    virtual void set_sound_volume_percent(int32_t handle, double percent) = 0;
    virtual void play_music(int32_t song_id, int32_t offset, bool no_loop) = 0;
    virtual void stop_music(int32_t song_id) = 0;
    virtual bool is_music_playing(int32_t song_id) = 0;
    virtual void fade_out_music(int32_t song_id, bool stop_when_silent, double speed) = 0;
    virtual void set_song_volume_percent(int32_t song_id, double percent) = 0;
};

// The installed output, or the one over the studio's sound facade.
AmbientSoundOutput& ambient_sound_output();
// Not owned; null restores the facade.
void set_ambient_sound_output(AmbientSoundOutput* output);

class AmbientSoundsManager {
public:
    class Ambient {
    public:
        virtual ~Ambient() = default;
        virtual void update(float dt) = 0;
        // Whether it started.
        virtual bool play(bool loop) = 0;
        virtual void set_volume(float volume) = 0;
        virtual void fade_out(float time) = 0;
        virtual bool is_playing() = 0;
    };

    // A song of the resource set; stops it when it goes.
    class MusicAmbient : public Ambient {
    public:
        explicit MusicAmbient(int32_t song_id) : song_id_(song_id) {}
        ~MusicAmbient() override;
        void update(float) override {}
        bool play(bool loop) override;
        // Clamped to 0..1 and rounded to whole per cent.
        void set_volume(float volume) override;
        // The music layer's fade speed is the time divided by 100.
        void fade_out(float time) override;
        bool is_playing() override;

    private:
        int32_t song_id_;
    };

    // A sound of the resource set in one playing instance; a fade-out lowers its volume
    // by dt / time each update and stops it at silence.
    class SoundAmbient : public Ambient {
    public:
        explicit SoundAmbient(int32_t sound_id) : sound_id_(sound_id) {}
        ~SoundAmbient() override;
        void update(float dt) override;
        bool play(bool loop) override;
        void set_volume(float volume) override;
        void fade_out(float time) override { fade_out_time_ = time; }
        bool is_playing() override;
        int32_t handle() const { return handle_; }

    private:
        int32_t sound_id_;
        int32_t handle_ = 0;
        float fade_out_time_ = 0.0f;
    };

    AmbientSoundsManager() = default;
    AmbientSoundsManager(const AmbientSoundsManager&) = delete;
    AmbientSoundsManager& operator=(const AmbientSoundsManager&) = delete;

    // The resource name ("sounds/<name>") as a sound or a song of the scene's resource
    // set; the new id, or -1 when it is neither or does not start.
    int32_t play(const std::string& name, SceneResourcesObject& resources, bool loop);
    // Drops the ambients that stopped, then advances the others, in id order.
    void update(float dt);
    // False for an id not held.
    bool is_playing(int32_t id) const;
    void set_volume(int32_t id, float volume);
    // Stops it at once.
    void remove(int32_t id);
    void fade_out_all(float time);
    void clear() { ambients_.clear(); }
    bool has_ambients() const { return !ambients_.empty(); }
    size_t size() const { return ambients_.size(); }
    // The id the next successful play gets.
    int32_t next_id() const { return next_id_; }
    // Tests: an ambient of our own under the next id.
    int32_t add(std::shared_ptr<Ambient> ambient);

private:
    std::map<int32_t, std::shared_ptr<Ambient>> ambients_;
    int32_t next_id_ = 0;
};

}  // namespace kolta::fw_game::lw_engine
