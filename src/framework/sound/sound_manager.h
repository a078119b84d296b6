#pragma once
// The sound and music back ends as the application object and the resource manager
// use them. The mixer over the audio device comes later; until then the silent
// implementations below keep ids and volumes and play nothing.
#include <string>
#include <vector>

#include "platform/win_messages.h"

namespace Fw {

class SoundManager {
public:
    static constexpr int kMaxSounds = 512;

    virtual ~SoundManager() = default;
    // The first id that holds no sound, or -1.
    virtual int GetFreeSoundId() = 0;
    virtual bool LoadSound(int id, const std::string& path) = 0;
    virtual void ReleaseSound(int id) = 0;
    virtual bool SetBaseVolume(int id, double volume) = 0;
    virtual bool SetBasePan(int id, int pan) = 0;
    virtual int GetNumSounds() = 0;
    virtual void SetVolume(double volume) = 0;
    virtual void StopAllSounds() = 0;
    // Once per update frame.
    virtual void Update() = 0;
};

class MusicInterface {
public:
    virtual ~MusicInterface() = default;
    virtual void SetVolume(double volume) = 0;
    virtual void StopAllMusic() = 0;
    // Once per update frame: fades and streams.
    virtual void Update() = 0;
};

// Keeps which ids hold a sound (loading succeeds when the file exists, with or
// without one of the extensions ".ogg", ".wav", ".mp3") and plays nothing.
class SilentSoundManager : public SoundManager {
public:
    SilentSoundManager();
    int GetFreeSoundId() override;
    bool LoadSound(int id, const std::string& path) override;
    void ReleaseSound(int id) override;
    bool SetBaseVolume(int id, double volume) override;
    bool SetBasePan(int id, int pan) override;
    int GetNumSounds() override;
    void SetVolume(double volume) override { volume_ = volume; }
    void StopAllSounds() override {}
    void Update() override {}

    double Volume() const { return volume_; }

private:
    struct Slot {
        bool used = false;
        std::string path;
        double base_volume = 1.0;
        int base_pan = 0;
    };
    std::vector<Slot> slots_;
    double volume_ = 1.0;
};

class SilentMusicInterface : public MusicInterface {
public:
    void SetVolume(double volume) override { volume_ = volume; }
    void StopAllMusic() override {}
    void Update() override {}
    double Volume() const { return volume_; }

private:
    double volume_ = 1.0;
};

}  // namespace Fw
