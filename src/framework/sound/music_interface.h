#pragma once
// Music by track id: the interface, which is also the silent implementation used when
// the application wants no sound. Fw::BassMusicInterface and Fw::FModMusicInterface
// (bass_music.h, fmod_music.h) play through the two bound audio libraries.
//
// Volumes and speeds are doubles, volumes 0..1; an offset is a module order or a stream
// byte position, -1 for none. Operations on an id never loaded do nothing. Main thread
// only.
#include <string>

namespace Fw {

// One update frame of a fade: volume moves by step; above the maximum it stops there,
// below 0 it stops at 0. True when the fade has just reached silence.
inline bool StepVolumeFade(double& volume, double& step, double maximum) {
    if (step == 0.0) return false;
    volume += step;
    if (volume > maximum) {
        volume = maximum;
        step = 0.0;
    } else if (volume < 0.0) {
        volume = 0.0;
        step = 0.0;
        return true;
    }
    return false;
}

// Whether some track of the map (id to a track with a fade_step) is still fading.
template <class Tracks>
bool AnyTrackFading(const Tracks& tracks) {
    for (const auto& [id, track] : tracks)
        if (track.fade_step != 0.0) return true;
    return false;
}

class MusicInterface {
public:
    virtual ~MusicInterface() = default;
    virtual bool LoadTrack(int id, const std::string& file_name) { return false; }
    virtual void PlayTrack(int id, int offset, bool no_loop) {}
    virtual void StopTrack(int id) {}
    virtual void PauseTrack(int id) {}
    virtual void ResumeTrack(int id) {}
    virtual void StopAllTracks() {}
    virtual void UnloadTrack(int id) {}
    virtual void UnloadAllTracks() {}
    virtual void PauseAllTracks() {}
    virtual void ResumeAllTracks() {}
    virtual void FadeInTrack(int id, int offset, double speed, bool no_loop) {}
    virtual void FadeOutTrack(int id, bool stop_when_silent, double speed) {}
    virtual void FadeOutAllTracks(bool stop_when_silent, double speed) {}
    virtual void SetTrackVolume(int id, double volume) {}
    virtual void SetTrackMaxVolume(int id, double volume) {}
    virtual bool IsTrackPlaying(int id) { return false; }
    virtual void SetTracksVolume(double volume) {}
    virtual void SetTrackAmplify(int id, double amplification) {}
    // Once per update frame, before the sound manager's fades.
    virtual void StepFades() {}
    // Some track's volume is still on its way: the fades step once per update frame.
    virtual bool Fading() const { return false; }

    bool LoadMusic(int id, const std::string& file_name) { return LoadTrack(id, file_name); }
    void UnloadMusic(int id) { UnloadTrack(id); }
    void PlayMusic(int id, int offset, bool no_loop) { PlayTrack(id, offset, no_loop); }
    void StopMusic(int id) { StopTrack(id); }
    void PauseAllMusic() { PauseAllTracks(); }
    void ResumeAllMusic() { ResumeAllTracks(); }
    void FadeIn(int id, int offset, double step, bool no_loop) { FadeInTrack(id, offset, step, no_loop); }
    void FadeOut(int id, bool stop_when_silent, double step) { FadeOutTrack(id, stop_when_silent, step); }
    void SetSongVolume(int id, double volume) { SetTrackVolume(id, volume); }
    bool IsPlaying(int id) { return IsTrackPlaying(id); }
    void SetVolume(double volume) { SetTracksVolume(volume); }
    void StopAllMusic() { StopAllTracks(); }
    void Update() { StepFades(); }
};

}  // namespace Fw
