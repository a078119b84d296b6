// The compiled-in "bass.dll": the version-2 entry points the music interface binds,
// played over the process's sound device. Streams decode WAVE, Ogg Vorbis and MP3 from
// memory; module music renders through libopenmpt. Main thread only.
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "framework/sound/audio_library.h"
#include "framework/sound/bass_library.h"
#include "framework/sound/pcm_streams.h"

namespace Fw {

namespace {

struct BassChannel {
    std::unique_ptr<platform::SoundBuffer> buffer;
    ModuleStream* module = nullptr;
    std::uint32_t flags = 0;
    int volume = 100;
    bool paused = false;
};

struct BassState {
    std::shared_ptr<platform::SoundDevice> device;
    std::map<std::uint32_t, BassChannel> channels;
    std::uint32_t next_handle = 1;
    std::uint32_t config[8] = {500, 0, 0, 0, 0, 100, 100, 100};
};

BassState& State() {
    static BassState state;
    return state;
}

BassChannel* Channel(std::uint32_t handle) {
    auto& channels = State().channels;
    auto it = channels.find(handle);
    return it == channels.end() ? nullptr : &it->second;
}

// Percent of full scale as hundredths of a decibel.
std::int32_t PercentToHundredthsDb(double percent) {
    if (percent <= 0.0) return platform::DSBVOLUME_MIN;
    return std::max<std::int32_t>(platform::DSBVOLUME_MIN, std::int32_t(2000.0 * std::log10(std::min(percent, 100.0) / 100.0)));
}

void ApplyVolume(BassChannel& c) {
    const std::uint32_t global = State().config[c.module ? BASS_CONFIG_GVOL_SAMPLE : BASS_CONFIG_GVOL_STREAM];
    c.buffer->set_volume(PercentToHundredthsDb(c.volume * global / 100.0));
}

std::uint32_t AddChannel(std::unique_ptr<platform::PcmStream> stream, ModuleStream* module, std::uint32_t flags) {
    BassState& s = State();
    if (!s.device || !stream) return 0;
    BassChannel channel;
    if (s.device->create_stream_buffer(std::move(stream), channel.buffer) != platform::DS_OK) return 0;
    channel.module = module;
    channel.flags = flags;
    const std::uint32_t handle = s.next_handle++;
    ApplyVolume(channel);
    s.channels.emplace(handle, std::move(channel));
    return handle;
}

bool Init(int, std::uint32_t, std::uint32_t, platform::WindowHandle, const void*) {
    State().device = AudioLibraryDevice();
    return State().device != nullptr;
}
bool Free() {
    State().channels.clear();
    State().device.reset();
    return true;
}
bool Stop() {
    for (auto& [handle, c] : State().channels) c.buffer->stop();
    return true;
}
bool Start() { return State().device != nullptr; }
std::uint32_t SetConfig(std::uint32_t option, std::uint32_t value) {
    if (option >= 8) return 0;
    State().config[option] = value;
    for (auto& [handle, c] : State().channels) ApplyVolume(c);
    return 1;
}
std::uint32_t GetConfig(std::uint32_t option) { return option < 8 ? State().config[option] : 0; }
bool SetGlobalVolumes(int music, int sample, int stream) {
    SetConfig(BASS_CONFIG_GVOL_SAMPLE, std::uint32_t(std::max(0, music)));
    SetConfig(BASS_CONFIG_GVOL_STREAM, std::uint32_t(std::max(0, stream)));
    return true;
}

bool ChannelStop(std::uint32_t handle) {
    BassChannel* c = Channel(handle);
    if (!c) return false;
    c->buffer->stop();
    c->paused = false;
    return true;
}
bool ChannelPause(std::uint32_t handle) {
    BassChannel* c = Channel(handle);
    if (!c || !(c->buffer->status() & platform::DSBSTATUS_PLAYING)) return false;
    c->buffer->stop();
    c->paused = true;
    return true;
}
bool ChannelPlay(std::uint32_t handle, bool restart) {
    BassChannel* c = Channel(handle);
    if (!c) return false;
    if (restart) c->buffer->set_current_position(0);
    c->paused = false;
    return c->buffer->play((c->flags & BASS_SAMPLE_LOOP) ? platform::DSBPLAY_LOOPING : 0) == platform::DS_OK;
}
bool ChannelSetAttributes(std::uint32_t handle, int frequency, int volume, int pan) {
    BassChannel* c = Channel(handle);
    if (!c) return false;
    if (frequency >= 0) c->buffer->set_frequency(std::uint32_t(frequency));
    if (volume >= 0) {
        c->volume = std::min(volume, 100);
        ApplyVolume(*c);
    }
    if (pan >= -100 && pan <= 100) c->buffer->set_pan(pan * 100);
    return true;
}
bool ChannelSetPosition(std::uint32_t handle, std::uint64_t position) {
    BassChannel* c = Channel(handle);
    if (!c) return false;
    if (c->module && (position >> 32) == 0xFFFFFFFFu) {
        c->module->RequestOrder(int(position & 0xFFFF));
        return true;
    }
    return c->buffer->set_current_position(std::uint32_t(position)) == platform::DS_OK;
}
std::uint32_t ChannelIsActive(std::uint32_t handle) {
    BassChannel* c = Channel(handle);
    if (!c) return BASS_ACTIVE_STOPPED;
    if (c->buffer->status() & platform::DSBSTATUS_PLAYING) return BASS_ACTIVE_PLAYING;
    return c->paused ? BASS_ACTIVE_PAUSED : BASS_ACTIVE_STOPPED;
}
std::uint32_t ChannelSetFlags(std::uint32_t handle, std::uint32_t flags) {
    BassChannel* c = Channel(handle);
    if (!c) return 0;
    c->flags = flags;
    // A playing channel takes the new loop flag at once.
    if (c->buffer->status() & platform::DSBSTATUS_PLAYING) {
        c->buffer->play((flags & BASS_SAMPLE_LOOP) ? platform::DSBPLAY_LOOPING : 0);
    }
    return 1;
}
std::uint32_t MusicLoad(bool memory, const void* file, std::uint64_t offset, std::uint32_t length, std::uint32_t flags,
                        std::uint32_t) {
    if (!memory || !file || length == 0) return 0;
    auto module = ModuleStream::Open(static_cast<const unsigned char*>(file) + offset, length);
    ModuleStream* raw = module.get();
    return AddChannel(std::move(module), raw, flags);
}
bool MusicFree(std::uint32_t handle) { return State().channels.erase(handle) > 0; }
std::uint32_t MusicSetAttribute(std::uint32_t handle, std::uint32_t attribute, std::uint32_t value) {
    BassChannel* c = Channel(handle);
    if (!c || !c->module || attribute != BASS_MUSIC_ATTRIB_AMPLIFY) return 0;
    c->module->RequestAmplify(int(value));
    return 1;
}
std::uint32_t StreamCreateFile(bool memory, const void* file, std::uint64_t offset, std::uint64_t length, std::uint32_t flags) {
    if (!memory || !file || length == 0) return 0;
    const auto* begin = static_cast<const unsigned char*>(file) + offset;
    // The caller keeps its bytes for the stream's life; the decoders keep a copy of the
    // view so that nothing depends on it.
    auto bytes = std::make_shared<const std::vector<unsigned char>>(begin, begin + length);
    return AddChannel(OpenPcmStream(std::move(bytes)), nullptr, flags);
}
bool StreamFree(std::uint32_t handle) { return State().channels.erase(handle) > 0; }

int Unused() { return 0; }

class BuiltinBass : public AudioLibrary {
public:
    void* Find(const char* name) override {
        static const std::map<std::string, void*> table = {
            {"BASS_Init", reinterpret_cast<void*>(&Init)},
            {"BASS_Free", reinterpret_cast<void*>(&Free)},
            {"BASS_Stop", reinterpret_cast<void*>(&Stop)},
            {"BASS_Start", reinterpret_cast<void*>(&Start)},
            {"BASS_SetGlobalVolumes", reinterpret_cast<void*>(&SetGlobalVolumes)},
            {"BASS_SetConfig", reinterpret_cast<void*>(&SetConfig)},
            {"BASS_GetConfig", reinterpret_cast<void*>(&GetConfig)},
            {"BASS_ChannelStop", reinterpret_cast<void*>(&ChannelStop)},
            {"BASS_ChannelPlay", reinterpret_cast<void*>(&ChannelPlay)},
            {"BASS_ChannelPause", reinterpret_cast<void*>(&ChannelPause)},
            {"BASS_ChannelSetAttributes", reinterpret_cast<void*>(&ChannelSetAttributes)},
            {"BASS_ChannelSetPosition", reinterpret_cast<void*>(&ChannelSetPosition)},
            {"BASS_ChannelIsActive", reinterpret_cast<void*>(&ChannelIsActive)},
            {"BASS_ChannelSetFlags", reinterpret_cast<void*>(&ChannelSetFlags)},
            {"BASS_MusicLoad", reinterpret_cast<void*>(&MusicLoad)},
            {"BASS_MusicFree", reinterpret_cast<void*>(&MusicFree)},
            {"BASS_MusicSetAttribute", reinterpret_cast<void*>(&MusicSetAttribute)},
            {"BASS_StreamCreateFile", reinterpret_cast<void*>(&StreamCreateFile)},
            {"BASS_StreamFree", reinterpret_cast<void*>(&StreamFree)},
        };
        auto it = table.find(name);
        if (it != table.end()) return it->second;
        // Bound by the interface but never called: present, doing nothing.
        static const char* const unused[] = {
            "BASS_GetVolume", "BASS_GetInfo", "BASS_GetVersion", "BASS_ChannelGetAttributes", "BASS_ChannelGetPosition",
            "BASS_ChannelSlideAttributes", "BASS_ChannelIsSliding", "BASS_ChannelGetLevel", "BASS_ChannelSetSync",
            "BASS_ChannelRemoveSync", "BASS_ChannelGetData", "BASS_FXSetParameters", "BASS_FXGetParameters",
            "BASS_ChannelSetFX", "BASS_ChannelRemoveFX", "BASS_MusicGetAttribute", "BASS_MusicGetOrders",
            "BASS_MusicGetOrderPosition", "BASS_SampleLoad", "BASS_SampleFree", "BASS_SampleSetInfo",
            "BASS_SampleGetInfo", "BASS_SampleGetChannel", "BASS_SampleStop", "BASS_ErrorGetCode"};
        for (const char* u : unused) {
            if (std::strcmp(u, name) == 0) return reinterpret_cast<void*>(&Unused);
        }
        return nullptr;
    }
};

}  // namespace

std::unique_ptr<AudioLibrary> MakeBuiltinBassLibrary() { return std::make_unique<BuiltinBass>(); }

}  // namespace Fw
