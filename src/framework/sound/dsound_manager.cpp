#include "framework/sound/dsound_manager.h"

#include <algorithm>
#include <cmath>

#include "framework/app_host.h"
#include "framework/sound/fmod_library.h"
#include "framework/sound/music_interface.h"
#include "kolta/fw_helpers/path_helpers.h"
#include "kolta/log_channels.h"
#include "platform/clock.h"

namespace Fw {

namespace {

const char* DuplicationErrorName(platform::SoundResult result) {
    switch (result) {
    case platform::DSERR_INVALIDPARAM: return "DSERR_INVALIDPARAM";
    case platform::DSERR_OUTOFMEMORY: return "DSERR_OUTOFMEMORY";
    case platform::DSERR_ALLOCATED: return "DSERR_ALLOCATED";
    case platform::DSERR_INVALIDCALL: return "DSERR_INVALIDCALL";
    case platform::DSERR_UNINITIALIZED: return "DSERR_UNINITIALIZED";
    default: return nullptr;
    }
}

}  // namespace

std::int32_t SoundVolumeToHundredthsDb(double volume) {
    // A negative product would reach log10 of a negative number: it is silence.
    volume = std::max(volume, 0.0);
    auto value = std::int32_t((std::log10(1.0 + 9.0 * volume) - 1.0) * 2333.0);
    return value < -2000 ? platform::DSBVOLUME_MIN : value;
}

DSoundInstance::DSoundInstance(DSoundManager* manager, platform::SoundBuffer* loaded) : manager_(manager) {
    platform::SoundDevice* device = manager ? manager->GetDevice() : nullptr;
    if (!loaded || !device) return;
    platform::SoundResult result = device->duplicate_sound_buffer(*loaded, buffer_);
    if (result != platform::DS_OK || !buffer_) {
        // The original ends the process here; a sound that cannot play is not worth that.
        const char* name = DuplicationErrorName(result);
        kolta::channels::error().stream() << "Hey: " << (name ? name : "sound buffer duplication failed")
                                          << "; the sound stays silent\n";
        buffer_.reset();
        return;
    }
    format_ = buffer_->format();
    default_frequency_ = buffer_->frequency();
    ApplyVolume();
}

DSoundInstance::~DSoundInstance() = default;

void DSoundInstance::ApplyVolume() {
    if (!buffer_) return;
    double manager_volume = manager_ ? manager_->GetSoundsVolume() : 1.0;
    buffer_->set_volume(SoundVolumeToHundredthsDb(volume_ * base_volume_ * manager_volume));
}

void DSoundInstance::Discard() {
    Halt();
    discarded_ = true;
}

void DSoundInstance::SetInstanceBaseVolume(double volume) {
    base_volume_ = volume;
    ApplyVolume();
}

void DSoundInstance::SetInstanceBasePan(int pan) {
    base_pan_ = pan;
    if (buffer_) buffer_->set_pan(base_pan_ + pan_);
}

void DSoundInstance::SetInstancePan(int pan) {
    pan_ = pan;
    if (buffer_) buffer_->set_pan(pan_ + base_pan_);
}

void DSoundInstance::StartFadeOut(bool stop_when_silent, double speed, bool auto_discard) {
    fade_step_ = -speed;
    stop_when_silent_ = stop_when_silent;
    auto_discard_ = auto_discard;
}

void DSoundInstance::StartFadeIn(double speed) {
    volume_ = 0.0;
    fade_step_ = speed;
}

void DSoundInstance::SeekSeconds(float seconds) {
    if (buffer_) buffer_->set_current_position(std::uint32_t(std::max(0.0f, seconds) * float(format_.avg_bytes_per_sec)));
}

float DSoundInstance::GetSeconds() {
    // A format without a rate would divide by zero: it has no length.
    if (!buffer_ || format_.avg_bytes_per_sec == 0) return 0.0f;
    return float(length_) / float(format_.avg_bytes_per_sec);
}

void DSoundInstance::ShiftPitch(double semitones) {
    if (!buffer_) return;
    double frequency = double(default_frequency_) * std::pow(1.0594630943592953, semitones);
    frequency = std::clamp(frequency, 100.0, 100000.0);
    buffer_->set_frequency(std::uint32_t(std::lround(frequency)));
}

void DSoundInstance::SetInstanceVolume(double volume) {
    volume_ = volume;
    ApplyVolume();
}

bool DSoundInstance::Start(bool looping, bool auto_discard) {
    Halt();
    has_played_ = true;
    auto_discard_ = auto_discard;
    if (!buffer_) return false;
    return buffer_->play(looping ? platform::DSBPLAY_LOOPING : 0) == platform::DS_OK;
}

void DSoundInstance::Halt() {
    if (buffer_) {
        buffer_->stop();
        buffer_->set_current_position(0);
    }
    auto_discard_ = false;
}

bool DSoundInstance::IsSounding() {
    if (!has_played_ || !buffer_) return false;
    return (buffer_->status() & platform::DSBSTATUS_PLAYING) != 0;
}

bool DSoundInstance::IsDiscarded() {
    if (!discarded_ && auto_discard_ && has_played_ && !IsSounding()) Discard();
    return discarded_;
}

void DSoundInstance::StepFade() {
    if (fade_step_ == 0.0) return;
    if (StepVolumeFade(volume_, fade_step_, base_volume_) && stop_when_silent_) Halt();
    ApplyVolume();
}

DSoundManager::DSoundManager(platform::WindowHandle window, bool use_fmod, SoundDeviceOpener open, platform::Clock* clock)
    : use_fmod_(use_fmod), clock_(clock) {
    cache_folder_ = GetAppDataFolder() + "cached";
    if (window == 0) return;
    device_ = open ? open() : platform::open_sound_device();
    if (!device_) {
        kolta::channels::warning().stream() << "Sound: no sound device; sounds stay silent\n";
        return;
    }
    kolta::channels::summary().stream() << "Sound: device " << device_->driver_name() << '\n';
    if (!device_->fallback_note().empty()) kolta::channels::warning().stream() << "Sound: " << device_->fallback_note() << '\n';
    if (use_fmod_) fmod_user_ = FModSoundInit(window);
    if (device_->set_cooperative_level(window, platform::DSSCL_PRIORITY) != platform::DS_OK) {
        device_->set_cooperative_level(window, platform::DSSCL_NORMAL);
        return;
    }
    platform::SoundBufferDesc desc;
    desc.flags = platform::DSBCAPS_PRIMARYBUFFER;
    if (device_->create_sound_buffer(desc, primary_) == platform::DS_OK && primary_) {
        primary_->set_format(platform::pcm_format(2, 44100, 16));
    }
}

DSoundManager::~DSoundManager() {
    for (auto& channel : channels_) channel.reset();
    for (auto& sound : sounds_) sound.buffer.reset();
    primary_.reset();
    device_.reset();
    if (fmod_user_) FModSoundClose();
}

std::uint32_t DSoundManager::Now() const {
    if (clock_) return clock_->ticks();
    if (AppHost* host = GetAppHost()) return host->GetClock().ticks();
    return platform::system_clock().ticks();
}

int DSoundManager::FindOrLoadSound(const std::string& name) {
    // An empty name would find any unused id.
    if (name.empty()) return -1;
    std::lock_guard<std::recursive_mutex> lock(SoundLock());
    for (int id = 0; id < kMaxSounds; ++id) {
        if (sounds_[id].name == name) return id;
    }
    for (int id = kMaxSounds - 1; id >= 0; --id) {
        if (sounds_[id].buffer || !sounds_[id].name.empty()) continue;
        return LoadSoundFile(id, name) ? id : -1;
    }
    return -1;
}

void DSoundManager::FreeSound(int id) {
    if (!ValidId(id)) return;
    std::lock_guard<std::recursive_mutex> lock(SoundLock());
    sounds_[id].buffer.reset();
    sounds_[id].name.clear();
    sounds_[id].length = 0;
}

float DSoundManager::GetSoundSeconds(int id) {
    if (!ValidId(id) || !sounds_[id].buffer) return 0.0f;
    std::uint32_t rate = sounds_[id].buffer->format().avg_bytes_per_sec;
    return rate == 0 ? 0.0f : float(sounds_[id].length) / float(rate);
}

void DSoundManager::SetSoundsVolume(double volume) {
    volume_ = volume;
    for (auto& channel : channels_) {
        if (channel) channel->ApplyVolume();
    }
}

bool DSoundManager::SetSoundBaseVolume(int id, double volume) {
    if (!ValidId(id)) return false;
    sounds_[id].base_volume = volume;
    return true;
}

bool DSoundManager::SetSoundBasePan(int id, int pan) {
    if (!ValidId(id)) return false;
    sounds_[id].base_pan = pan;
    return true;
}

void DSoundManager::SweepChannels() {
    for (auto& channel : channels_) {
        if (channel && channel->IsDiscarded()) channel.reset();
    }
    last_sweep_ = Now();
}

SoundInstance* DSoundManager::CreateInstance(int id) {
    if (!ValidId(id)) return nullptr;
    if (Now() - last_sweep_ > 1000) SweepChannels();
    int slot = -1;
    for (int k = 0; k < kChannels && slot < 0; ++k) {
        if (!channels_[k]) slot = k;
    }
    for (int k = 0; k < kChannels && slot < 0; ++k) {
        if (channels_[k]->IsDiscarded()) {
            channels_[k].reset();
            slot = k;
        }
    }
    if (slot < 0) return nullptr;
    Sound& sound = sounds_[id];
    if (device_) {
        if (!sound.buffer) return nullptr;
        channels_[slot] = std::make_unique<DSoundInstance>(this, sound.buffer.get());
        channels_[slot]->SetLength(sound.length);
    } else {
        channels_[slot] = std::make_unique<DSoundInstance>(this, nullptr);
    }
    DSoundInstance* instance = channels_[slot].get();
    instance->SetInstanceBasePan(sound.base_pan);
    instance->SetInstanceBaseVolume(sound.base_volume);
    return instance;
}

void DSoundManager::FreeAllSounds() {
    std::lock_guard<std::recursive_mutex> lock(SoundLock());
    for (auto& sound : sounds_) {
        sound.buffer.reset();
        sound.length = 0;
    }
}

void DSoundManager::FreeAllChannels() {
    for (auto& channel : channels_) channel.reset();
}

double DSoundManager::GetSystemVolume() { return platform::wave_out_volume() / 65535.0; }

void DSoundManager::SetSystemVolume(double volume) {
    platform::set_wave_out_volume(std::uint32_t(std::clamp(volume, 0.0, 1.0) * 65535.0));
}

bool DSoundManager::Fading() const {
    for (const auto& channel : channels_)
        if (channel && channel->Fading()) return true;
    return false;
}

void DSoundManager::UpdateChannels() {
    for (auto& channel : channels_) {
        if (channel) channel->StepFade();
    }
}

void DSoundManager::SetWindow(platform::WindowHandle window, bool windowed) {
    if (device_) device_->set_cooperative_level(window, platform::DSSCL_NORMAL);
}

void DSoundManager::StopAll() {
    for (auto& channel : channels_) {
        if (!channel) continue;
        bool auto_discard = channel->GetAutoDiscard();
        channel->Halt();
        channel->SetAutoDiscard(auto_discard);
    }
}

int DSoundManager::FirstFreeSoundId() {
    for (int id = 0; id < kMaxSounds; ++id) {
        if (!sounds_[id].buffer) return id;
    }
    return -1;
}

int DSoundManager::CountSounds() {
    return int(std::count_if(sounds_.begin(), sounds_.end(), [](const Sound& s) { return s.buffer != nullptr; }));
}

void DSoundManager::GetChannelStats(int& total, int& free, int& playing) {
    SweepChannels();
    total = kChannels;
    free = 0;
    playing = 0;
    for (auto& channel : channels_) {
        if (!channel) {
            ++free;
        } else if (channel->IsSounding()) {
            ++playing;
        }
    }
}

std::string DSoundManager::GetSoundFileName(int id) {
    if (!ValidId(id)) return {};
    std::lock_guard<std::recursive_mutex> lock(SoundLock());
    return sounds_[id].name;
}

bool DSoundManager::RecordSoundFade(int id, bool flag, double speed) {
    if (!ValidId(id)) return false;
    fade_requests_.push_back(FadeRequest{id, flag, -speed});
    return true;
}

platform::SoundBuffer* DSoundManager::GetSoundBuffer(int id) const {
    return ValidId(id) ? sounds_[id].buffer.get() : nullptr;
}

DSoundInstance* DSoundManager::GetChannel(int slot) const {
    return slot >= 0 && slot < kChannels ? channels_[slot].get() : nullptr;
}

}  // namespace Fw
