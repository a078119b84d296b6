#pragma once
// Music through BASS: tracks by id, streams (".wav", ".ogg", ".mp3" kept in memory for
// their life) and module music, with fades stepped once per update frame. When BASS
// cannot be bound the interface stays silent.
#include <cstdint>
#include <map>
#include <vector>

#include "framework/sound/music_interface.h"
#include "platform/win_messages.h"

namespace Fw {

struct BASS_INSTANCE;

class BassMusicInterface : public MusicInterface {
public:
    explicit BassMusicInterface(platform::WindowHandle window);
    ~BassMusicInterface() override;
    BassMusicInterface(const BassMusicInterface&) = delete;
    BassMusicInterface& operator=(const BassMusicInterface&) = delete;

    bool LoadTrack(int id, const std::string& file_name) override;
    void PlayTrack(int id, int offset, bool no_loop) override;
    void StopTrack(int id) override;
    void PauseTrack(int id) override;
    void ResumeTrack(int id) override;
    void StopAllTracks() override;
    void UnloadTrack(int id) override;
    void UnloadAllTracks() override;
    void PauseAllTracks() override;
    void ResumeAllTracks() override;
    void FadeInTrack(int id, int offset, double speed, bool no_loop) override;
    void FadeOutTrack(int id, bool stop_when_silent, double speed) override;
    void FadeOutAllTracks(bool stop_when_silent, double speed) override;
    void SetTrackVolume(int id, double volume) override;
    void SetTrackMaxVolume(int id, double volume) override;
    bool IsTrackPlaying(int id) override;
    void SetTracksVolume(double volume) override;
    void SetTrackAmplify(int id, double amplification) override;
    void StepFades() override;
    bool Fading() const override;

    // BASS was bound (otherwise every operation does nothing).
    bool IsBound() const { return bass_ != nullptr; }
    // The track's volume, or -1 for an unknown id.
    double GetTrackVolume(int id) const;

private:
    struct Track {
        std::uint32_t music = 0;
        std::uint32_t stream = 0;
        std::vector<unsigned char> data;
        double volume = 0.0;
        double fade_step = 0.0;
        double max_volume = 1.0;
        bool stop_when_silent = false;
        std::uint32_t channel() const { return music ? music : stream; }
    };
    Track* Find(int id);
    void Apply(const Track& track);
    void Start(Track& track, int offset, bool no_loop, bool fading);
    void Free(Track& track);

    BASS_INSTANCE* bass_ = nullptr;
    std::map<int, Track> tracks_;
    int global_volume_scale_ = 40;
    std::uint32_t module_flags_ = 4;
};

// The whole file through the pak interface (or the disk); false when it cannot be read.
bool ReadWholeMusicFile(const std::string& file_name, std::vector<unsigned char>& out);

}  // namespace Fw
