#pragma once
// Music through FMOD: module songs by id, and sample tracks (plain, or an intro followed
// by a looping part) that play on the FMOD channel numbered like the track. Samples are
// decoded once into the music WAV cache. When FMOD cannot be bound the interface stays
// silent.
#include <map>
#include <string>

#include "framework/sound/music_interface.h"
#include "platform/win_messages.h"

namespace Fw {

struct FMOD_INSTANCE;
struct FSOUND_SAMPLE;
struct FMUSIC_MODULE;

class FModMusicInterface : public MusicInterface {
public:
    explicit FModMusicInterface(platform::WindowHandle window);
    ~FModMusicInterface() override;
    FModMusicInterface(const FModMusicInterface&) = delete;
    FModMusicInterface& operator=(const FModMusicInterface&) = delete;

    bool LoadTrack(int id, const std::string& file_name) override;
    void PlayTrack(int id, int offset, bool no_loop) override;
    void StopTrack(int id) override;
    void PauseTrack(int id) override;
    void ResumeTrack(int id) override;
    void StopAllTracks() override;
    void FadeInTrack(int id, int offset, double speed, bool no_loop) override;
    void FadeOutTrack(int id, bool stop_when_silent, double speed) override;
    void FadeOutAllTracks(bool stop_when_silent, double speed) override;
    void SetTrackVolume(int id, double volume) override;
    bool IsTrackPlaying(int id) override;
    void SetTracksVolume(double volume) override;
    void StepFades() override;
    bool Fading() const override;

    // Intro then loop part, one sample looping over the second part.
    bool LoadIntroLoopTrack(int id, const std::string& intro_file, const std::string& loop_file, bool loop);
    // A sample through the music WAV cache (file name without extension).
    bool LoadSampleTrack(int id, const std::string& file_name, bool loop);

    bool IsBound() const { return fmod_ != nullptr; }
    double GetTrackVolume(int id) const;

private:
    struct Track {
        FSOUND_SAMPLE* sample = nullptr;
        FMUSIC_MODULE* module = nullptr;
        double volume = 0.0;
        double fade_step = 0.0;
        double max_volume = 1.0;
        bool stop_when_silent = false;
        bool loop = false;
    };
    Track* Find(int id);
    void Apply(int id, const Track& track);
    void Stop(int id, const Track& track);
    void Store(int id, Track track);
    // The sample from the music WAV cache, decoded from name + ".ogg" and cached when the
    // cache has none.
    FSOUND_SAMPLE* LoadCachedSample(const std::string& name);

    FMOD_INSTANCE* fmod_ = nullptr;
    std::map<int, Track> tracks_;
    double music_volume_ = 1.0;
    int module_scale_ = 100;
    int sample_scale_ = 100;
};

}  // namespace Fw
