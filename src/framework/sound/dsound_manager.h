#pragma once
// The sound manager over the sound device: 512 ids, each a static buffer holding one
// decoded sound, and 32 channels, each a Fw::DSoundInstance playing a duplicate of one.
// Without a window, or when no device opens, the manager is silent: it loads nothing
// and hands out silent instances, so callers need no checks.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/sound/sound_manager.h"
#include "platform/sound/sound_device.h"

namespace platform {
class Clock;
}

namespace Fw {

class DSoundManager;

// Opens the device the manager plays on (the stand-in for the system's sound library).
using SoundDeviceOpener = std::function<std::shared_ptr<platform::SoundDevice>()>;

class DSoundInstance : public SoundInstance {
public:
    // A duplicate of loaded on the manager's device; silent when loaded is null or the
    // duplication fails.
    DSoundInstance(DSoundManager* manager, platform::SoundBuffer* loaded);
    ~DSoundInstance() override;
    DSoundInstance(const DSoundInstance&) = delete;
    DSoundInstance& operator=(const DSoundInstance&) = delete;

    void Discard() override;
    void SetInstanceBaseVolume(double volume) override;
    void SetInstanceBasePan(int pan) override;
    void StartFadeOut(bool stop_when_silent, double speed, bool auto_discard) override;
    void StartFadeIn(double speed) override;
    void SetAutoDiscard(bool auto_discard) override { auto_discard_ = auto_discard; }
    void SeekSeconds(float seconds) override;
    float GetSeconds() override;
    void ShiftPitch(double semitones) override;
    void SetInstanceVolume(double volume) override;
    void SetInstancePan(int pan) override;
    bool Start(bool looping, bool auto_discard) override;
    void Halt() override;
    bool IsSounding() override;
    bool IsDiscarded() override;
    double GetInstanceVolume() override { return volume_; }
    void StepFade() override;
    bool Fading() const { return fade_step_ != 0.0; }

    void SetLength(std::uint32_t bytes) { length_ = bytes; }
    // Applies the volume formula to the buffer.
    void ApplyVolume();
    // The duplicate (null for a silent instance).
    platform::SoundBuffer* GetBuffer() const { return buffer_.get(); }
    bool GetAutoDiscard() const { return auto_discard_; }

private:
    DSoundManager* manager_;
    std::unique_ptr<platform::SoundBuffer> buffer_;
    bool auto_discard_ = false;
    bool has_played_ = false;
    bool discarded_ = false;
    bool stop_when_silent_ = false;
    double fade_step_ = 0.0;
    int base_pan_ = 0;
    int pan_ = 0;
    double base_volume_ = 1.0;
    double volume_ = 1.0;
    std::uint32_t default_frequency_ = 44100;
    platform::WaveFormat format_;
    std::uint32_t length_ = 0;
};

// The buffer volume in hundredths of a decibel for a linear volume: (log10(1 + 9v) - 1)
// x 2333 cut towards zero, below -2000 silence (-10000).
std::int32_t SoundVolumeToHundredthsDb(double volume);

class DSoundManager : public SoundManager {
public:
    // window 0: silent. open defaults to the process's SDL2 audio device; clock (for the
    // one-second sweep of finished channels) defaults to the application's.
    DSoundManager(platform::WindowHandle window, bool use_fmod, SoundDeviceOpener open = {},
                  platform::Clock* clock = nullptr);
    ~DSoundManager() override;
    DSoundManager(const DSoundManager&) = delete;
    DSoundManager& operator=(const DSoundManager&) = delete;

    bool IsReady() override { return device_ != nullptr; }
    int FindOrLoadSound(const std::string& name) override;
    [[nodiscard]] bool LoadSoundFile(int id, const std::string& name) override;
    void FreeSound(int id) override;
    float GetSoundSeconds(int id) override;
    void SetSoundsVolume(double volume) override;
    bool SetSoundBaseVolume(int id, double volume) override;
    bool SetSoundBasePan(int id, int pan) override;
    SoundInstance* CreateInstance(int id) override;
    void FreeAllSounds() override;
    void FreeAllChannels() override;
    double GetSystemVolume() override;
    void SetSystemVolume(double volume) override;
    void UpdateChannels() override;
    bool Fading() const override;
    void Sync() override {}
    void SetWindow(platform::WindowHandle window, bool windowed) override;
    void StopAll() override;
    int FirstFreeSoundId() override;
    int CountSounds() override;
    void GetChannelStats(int& total, int& free, int& playing) override;
    std::string GetSoundFileName(int id) override;
    bool RecordSoundFade(int id, bool flag, double speed) override;

    double GetSoundsVolume() const { return volume_; }
    // Decoded copies of compressed sounds go below this folder.
    void SetCacheFolder(const std::string& folder) { cache_folder_ = folder; }
    const std::string& GetCacheFolder() const { return cache_folder_; }
    bool UsesFMod() const { return use_fmod_; }
    platform::SoundDevice* GetDevice() const { return device_.get(); }
    // The id's loaded buffer, or null.
    platform::SoundBuffer* GetSoundBuffer(int id) const;
    // The instance in a channel slot (0..31), or null.
    DSoundInstance* GetChannel(int slot) const;
    // The fade requests recorded, in order; nothing reads them.
    struct FadeRequest {
        int id;
        bool flag;
        double speed;
    };
    const std::vector<FadeRequest>& GetFadeRequests() const { return fade_requests_; }

private:
    friend class SoundFileLoader;
    struct Sound {
        std::unique_ptr<platform::SoundBuffer> buffer;
        std::string name;
        std::uint32_t length = 0;
        double base_volume = 1.0;
        int base_pan = 0;
    };
    static bool ValidId(int id) { return id >= 0 && id < kMaxSounds; }
    void SweepChannels();
    std::uint32_t Now() const;

    std::shared_ptr<platform::SoundDevice> device_;
    std::unique_ptr<platform::SoundBuffer> primary_;
    std::array<Sound, kMaxSounds> sounds_;
    std::array<std::unique_ptr<DSoundInstance>, kChannels> channels_;
    double volume_ = 1.0;
    bool use_fmod_ = false;
    bool fmod_user_ = false;
    std::string cache_folder_;
    std::uint32_t last_sweep_ = 0;
    platform::Clock* clock_ = nullptr;
    std::vector<FadeRequest> fade_requests_;
};

// The manager an application makes with its no-sound setting: no window, silent.
class SilentSoundManager : public DSoundManager {
public:
    SilentSoundManager() : DSoundManager(0, false) {}
};

}  // namespace Fw
