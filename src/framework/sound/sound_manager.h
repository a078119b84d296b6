#pragma once
// The sound-effect interfaces: a manager of 512 loaded sounds addressed by id and of 32
// playing channels, and the instances it hands out for playing one sound. The
// implementation over the sound device is Fw::DSoundManager (dsound_manager.h).
//
// The short names below the virtual operations are the ones the studio's sound facade
// and the application object speak; each is a thin alias of an operation above it.
//
// Threads: the table of ids and names is guarded by SoundLock (FindOrLoadSound,
// FreeSound, FreeAllSounds), so resource loader threads may look sounds up and load
// them while the main thread plays; channels, instances, volumes and fades belong to the
// main thread.
#include <mutex>
#include <string>

#include "platform/win_messages.h"

namespace Fw {

// The one process-wide sound lock.
std::recursive_mutex& SoundLock();

class SoundInstance {
public:
    virtual ~SoundInstance() = default;
    // Halts and marks the instance discarded, so that the manager reclaims its channel.
    virtual void Discard() = 0;
    virtual void SetInstanceBaseVolume(double volume) = 0;
    virtual void SetInstanceBasePan(int pan) = 0;
    // From the next fade step the volume falls by speed per update frame.
    virtual void StartFadeOut(bool stop_when_silent, double speed, bool auto_discard) = 0;
    // The volume restarts at 0 and rises by speed per update frame up to the base volume.
    virtual void StartFadeIn(double speed) = 0;
    virtual void SetAutoDiscard(bool auto_discard) = 0;
    virtual void SeekSeconds(float seconds) = 0;
    virtual float GetSeconds() = 0;
    virtual void ShiftPitch(double semitones) = 0;
    virtual void SetInstanceVolume(double volume) = 0;
    virtual void SetInstancePan(int pan) = 0;
    // Plays from the start; false when there is nothing to play or the device refuses.
    virtual bool Start(bool looping, bool auto_discard) = 0;
    // Stops and rewinds; clears auto-discard.
    virtual void Halt() = 0;
    virtual bool IsSounding() = 0;
    // Discards an auto-discard instance that has played and stopped; answers the flag.
    virtual bool IsDiscarded() = 0;
    virtual double GetInstanceVolume() = 0;
    // One update frame of the fade.
    virtual void StepFade() = 0;

    bool Play(bool looping, bool release_when_done) { return Start(looping, release_when_done); }
    void Stop() { Halt(); }
    void Release() { Discard(); }
    bool IsPlaying() { return IsSounding(); }
    // A fraction of the sound's length.
    void SetPosition(double fraction) { SeekSeconds(float(fraction * GetSeconds())); }
    void SetVolume(double volume) { SetInstanceVolume(volume); }
    double GetVolume() { return GetInstanceVolume(); }
    void SetPan(int pan) { SetInstancePan(pan); }
    void FadeOut(bool stop_when_silent, double step, bool release_when_done) {
        StartFadeOut(stop_when_silent, step, release_when_done);
    }
    void FadeIn(double step) { StartFadeIn(step); }
};

class SoundManager {
public:
    static constexpr int kMaxSounds = 512;
    static constexpr int kChannels = 32;

    virtual ~SoundManager() = default;
    // A sound device is open.
    virtual bool IsReady() = 0;
    // Under the sound lock: the id already holding exactly this name, else the highest
    // free id loaded with LoadSoundFile; -1 when none is free, loading fails or the name
    // is empty.
    virtual int FindOrLoadSound(const std::string& name) = 0;
    // The name without extension; see sound_loading.cpp for the order of sources.
    [[nodiscard]] virtual bool LoadSoundFile(int id, const std::string& name) = 0;
    virtual void FreeSound(int id) = 0;
    virtual float GetSoundSeconds(int id) = 0;
    virtual void SetSoundsVolume(double volume) = 0;
    // For instances made later; false for ids above 511.
    virtual bool SetSoundBaseVolume(int id, double volume) = 0;
    virtual bool SetSoundBasePan(int id, int pan) = 0;
    // A new instance of the id in a free channel, or null; the manager owns it.
    virtual SoundInstance* CreateInstance(int id) = 0;
    virtual void FreeAllSounds() = 0;
    virtual void FreeAllChannels() = 0;
    // The system mixer's wave-output volume, 0..1.
    virtual double GetSystemVolume() = 0;
    virtual void SetSystemVolume(double volume) = 0;
    // Once per update frame: every channel's fade step.
    virtual void UpdateChannels() = 0;
    // Some channel's volume is still on its way.
    virtual bool Fading() const { return false; }
    virtual void Sync() = 0;
    virtual void SetWindow(platform::WindowHandle window, bool windowed) = 0;
    // Halts every instance, keeping its auto-discard flag.
    virtual void StopAll() = 0;
    virtual int FirstFreeSoundId() = 0;
    virtual int CountSounds() = 0;
    virtual void GetChannelStats(int& total, int& free, int& playing) = 0;
    virtual std::string GetSoundFileName(int id) = 0;
    virtual bool RecordSoundFade(int id, bool flag, double speed) = 0;

    int LoadSound(const std::string& path) { return FindOrLoadSound(path); }
    [[nodiscard]] bool LoadSound(int id, const std::string& path) { return LoadSoundFile(id, path); }
    void ReleaseSound(int id) { FreeSound(id); }
    float GetSoundLength(int id) { return GetSoundSeconds(id); }
    SoundInstance* GetSoundInstance(int id) { return CreateInstance(id); }
    int GetNumSounds() { return CountSounds(); }
    bool Initialized() { return IsReady(); }
    int GetFreeSoundId() { return FirstFreeSoundId(); }
    bool SetBaseVolume(int id, double volume) { return SetSoundBaseVolume(id, volume); }
    bool SetBasePan(int id, int pan) { return SetSoundBasePan(id, pan); }
    void SetVolume(double volume) { SetSoundsVolume(volume); }
    void StopAllSounds() { StopAll(); }
    void Update() { UpdateChannels(); }
};

}  // namespace Fw
