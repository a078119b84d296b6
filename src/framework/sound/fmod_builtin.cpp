// The compiled-in "fmod.dll": samples (decoded whole from WAVE, Ogg Vorbis or MP3 files,
// or allocated empty), 64 channels that play them, file streams and module songs, over
// the process's sound device. Volumes run 0..255 (songs 0..256). Main thread only.
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "framework/sound/audio_library.h"
#include "framework/sound/bass_music.h"
#include "framework/sound/fmod_library.h"
#include "framework/sound/pcm_streams.h"

namespace Fw {

struct FSOUND_SAMPLE {
    std::unique_ptr<platform::SoundBuffer> buffer;
    unsigned mode = 0;
    int frequency = 44100;
    int volume = 255;
    int pan = 128;
    int priority = 0;
    std::uint32_t frames = 0;
    std::uint32_t loop_start = 0;
    std::uint32_t loop_length = 0;
};

struct FSOUND_STREAM {
    std::unique_ptr<platform::SoundBuffer> buffer;
};

struct FMUSIC_MODULE {
    std::unique_ptr<platform::SoundBuffer> buffer;
    ModuleStream* module = nullptr;
    bool looping = true;
    bool paused = false;
};

namespace {

constexpr int kChannels = 64;

struct FModChannel {
    std::unique_ptr<platform::SoundBuffer> buffer;
    bool looping = false;
    bool paused = false;
};

struct FModState {
    std::shared_ptr<platform::SoundDevice> device;
    std::array<FModChannel, kChannels> channels;
    std::set<FSOUND_SAMPLE*> samples;
    std::set<FSOUND_STREAM*> streams;
    std::set<FMUSIC_MODULE*> modules;
};

FModState& State() {
    static FModState state;
    return state;
}

std::shared_ptr<platform::SoundDevice> Device() {
    FModState& s = State();
    if (!s.device) s.device = AudioLibraryDevice();
    return s.device;
}

std::int32_t ScaleToHundredthsDb(int value, int full) {
    if (value <= 0) return platform::DSBVOLUME_MIN;
    return std::max<std::int32_t>(platform::DSBVOLUME_MIN, std::int32_t(2000.0 * std::log10(std::min(value, full) / double(full))));
}

FModChannel* Channel(int index) { return index >= 0 && index < kChannels ? &State().channels[std::size_t(index)] : nullptr; }

unsigned ModeOf(const platform::WaveFormat& f) {
    return (f.bits_per_sample == 8 ? FSOUND_8BITS : FSOUND_16BITS) | (f.channels == 1 ? FSOUND_MONO : FSOUND_STEREO);
}

FSOUND_SAMPLE* MakeSample(const platform::WaveFormat& format, std::uint32_t frames) {
    auto device = Device();
    if (!device || frames == 0) return nullptr;
    auto sample = std::make_unique<FSOUND_SAMPLE>();
    platform::SoundBufferDesc desc{platform::DSBCAPS_STATIC | platform::DSBCAPS_CTRLVOLUME | platform::DSBCAPS_CTRLPAN |
                                       platform::DSBCAPS_CTRLFREQUENCY,
                                   frames * format.block_align, format};
    if (device->create_sound_buffer(desc, sample->buffer) != platform::DS_OK) return nullptr;
    sample->mode = ModeOf(format);
    sample->frequency = int(format.samples_per_sec);
    sample->frames = frames;
    FSOUND_SAMPLE* raw = sample.release();
    State().samples.insert(raw);
    return raw;
}

bool SetBufferSize(int) { return true; }
bool SetHWND(platform::WindowHandle) { return true; }
bool Init(int, int, unsigned) { return Device() != nullptr; }
void Close() {
    FModState& s = State();
    for (auto& c : s.channels) c = FModChannel{};
    for (auto* sample : s.samples) delete sample;
    for (auto* stream : s.streams) delete stream;
    for (auto* module : s.modules) delete module;
    s.samples.clear();
    s.streams.clear();
    s.modules.clear();
    s.device.reset();
}

FSOUND_SAMPLE* SampleLoad(int, const char* name, unsigned, int) {
    std::vector<unsigned char> data;
    if (!name || !ReadWholeMusicFile(name, data)) return nullptr;
    auto stream = OpenPcmStream(std::make_shared<const std::vector<unsigned char>>(std::move(data)));
    std::vector<std::int16_t> samples;
    if (!stream || !DecodeAll(*stream, samples)) return nullptr;
    const platform::WaveFormat format = stream->format();
    FSOUND_SAMPLE* sample = MakeSample(format, std::uint32_t(samples.size() / format.channels));
    if (!sample) return nullptr;
    platform::LockedRegion region;
    if (sample->buffer->lock(0, 0, region, platform::DSBLOCK_ENTIREBUFFER) == platform::DS_OK) {
        std::memcpy(region.first, samples.data(), std::min<std::size_t>(region.first_bytes, samples.size() * 2));
        sample->buffer->unlock(region);
    }
    return sample;
}
FSOUND_SAMPLE* SampleAlloc(int, int length, unsigned mode, int frequency, int volume, int pan, int priority) {
    if (length <= 0 || frequency <= 0) return nullptr;
    const int channels = (mode & FSOUND_MONO) ? 1 : 2, bits = (mode & FSOUND_8BITS) ? 8 : 16;
    FSOUND_SAMPLE* sample = MakeSample(platform::pcm_format(channels, std::uint32_t(frequency), bits), std::uint32_t(length));
    if (!sample) return nullptr;
    sample->mode = mode;
    sample->volume = volume;
    sample->pan = pan;
    sample->priority = priority;
    return sample;
}
void SampleFree(FSOUND_SAMPLE* sample) {
    if (State().samples.erase(sample)) delete sample;
}
bool SampleLock(FSOUND_SAMPLE* sample, int offset, int length, void** first, void** second, unsigned* first_bytes,
                unsigned* second_bytes) {
    if (!State().samples.count(sample) || offset < 0 || length < 0) return false;
    platform::LockedRegion region;
    if (sample->buffer->lock(std::uint32_t(offset), std::uint32_t(length), region, 0) != platform::DS_OK) return false;
    *first = region.first;
    *second = region.second;
    *first_bytes = region.first_bytes;
    *second_bytes = region.second_bytes;
    return true;
}
bool SampleUnlock(FSOUND_SAMPLE* sample, void* first, void* second, unsigned first_bytes, unsigned second_bytes) {
    if (!State().samples.count(sample)) return false;
    platform::LockedRegion region{static_cast<std::uint8_t*>(first), first_bytes, static_cast<std::uint8_t*>(second), second_bytes};
    return sample->buffer->unlock(region) == platform::DS_OK;
}
bool SampleSetLoopPoints(FSOUND_SAMPLE* sample, int start, int length) {
    if (!State().samples.count(sample) || start < 0 || length <= 0) return false;
    sample->loop_start = std::uint32_t(start);
    sample->loop_length = std::uint32_t(length);
    return true;
}
unsigned SampleGetLength(FSOUND_SAMPLE* sample) { return State().samples.count(sample) ? sample->frames : 0; }
bool SampleGetDefaults(FSOUND_SAMPLE* sample, int* frequency, int* volume, int* pan, int* priority) {
    if (!State().samples.count(sample)) return false;
    if (frequency) *frequency = sample->frequency;
    if (volume) *volume = sample->volume;
    if (pan) *pan = sample->pan;
    if (priority) *priority = sample->priority;
    return true;
}
unsigned SampleGetMode(FSOUND_SAMPLE* sample) { return State().samples.count(sample) ? sample->mode : 0; }

void Replay(FModChannel& c) {
    if (c.buffer) c.buffer->play(c.looping ? platform::DSBPLAY_LOOPING : 0);
}

int PlaySound(int index, FSOUND_SAMPLE* sample) {
    auto device = Device();
    if (!device || !State().samples.count(sample)) return -1;
    if (index == FSOUND_FREE) {
        for (int k = 0; k < kChannels && index < 0; ++k) {
            const auto& c = State().channels[std::size_t(k)];
            if (!c.buffer || !(c.buffer->status() & platform::DSBSTATUS_PLAYING)) index = k;
        }
    }
    FModChannel* c = Channel(index);
    if (!c) return -1;
    *c = FModChannel{};
    if (device->duplicate_sound_buffer(*sample->buffer, c->buffer) != platform::DS_OK) return -1;
    const std::uint32_t align = sample->buffer->format().block_align;
    if (sample->loop_length > 0) {
        c->buffer->set_loop_points(sample->loop_start * align, (sample->loop_start + sample->loop_length) * align);
    }
    c->buffer->set_volume(ScaleToHundredthsDb(sample->volume, 255));
    c->looping = (sample->mode & FSOUND_LOOP_NORMAL) != 0;
    Replay(*c);
    return index;
}
bool StopSound(int index) {
    FModChannel* c = Channel(index);
    if (!c || !c->buffer) return false;
    c->buffer->stop();
    c->paused = false;
    return true;
}
bool SetVolume(int index, int volume) {
    FModChannel* c = Channel(index);
    return c && c->buffer && c->buffer->set_volume(ScaleToHundredthsDb(volume, 255)) == platform::DS_OK;
}
bool SetPaused(int index, bool paused) {
    FModChannel* c = Channel(index);
    if (!c || !c->buffer) return false;
    if (paused && (c->buffer->status() & platform::DSBSTATUS_PLAYING)) {
        c->buffer->stop();
        c->paused = true;
    } else if (!paused && c->paused) {
        c->paused = false;
        Replay(*c);
    }
    return true;
}
bool SetLoopMode(int index, unsigned mode) {
    FModChannel* c = Channel(index);
    if (!c || !c->buffer) return false;
    c->looping = (mode & FSOUND_LOOP_NORMAL) != 0;
    if (c->buffer->status() & platform::DSBSTATUS_PLAYING) Replay(*c);
    return true;
}
bool IsPlaying(int index) {
    FModChannel* c = Channel(index);
    return c && c->buffer && (c->buffer->status() & platform::DSBSTATUS_PLAYING);
}

FSOUND_STREAM* StreamOpenFile(const char* name, unsigned, int) {
    auto device = Device();
    std::vector<unsigned char> data;
    if (!device || !name || !ReadWholeMusicFile(name, data)) return nullptr;
    auto decoder = OpenPcmStream(std::make_shared<const std::vector<unsigned char>>(std::move(data)));
    auto stream = std::make_unique<FSOUND_STREAM>();
    if (!decoder || device->create_stream_buffer(std::move(decoder), stream->buffer) != platform::DS_OK) return nullptr;
    State().streams.insert(stream.get());
    return stream.release();
}
bool StreamClose(FSOUND_STREAM* stream) {
    if (!State().streams.erase(stream)) return false;
    delete stream;
    return true;
}
int StreamPlay(int index, FSOUND_STREAM* stream) {
    if (!State().streams.count(stream)) return -1;
    stream->buffer->set_current_position(0);
    return stream->buffer->play(0) == platform::DS_OK ? std::max(index, 0) : -1;
}

FMUSIC_MODULE* LoadSong(const char* name) {
    auto device = Device();
    std::vector<unsigned char> data;
    if (!device || !name || !ReadWholeMusicFile(name, data)) return nullptr;
    auto module = ModuleStream::Open(data.data(), data.size());
    if (!module) return nullptr;
    auto song = std::make_unique<FMUSIC_MODULE>();
    song->module = module.get();
    if (device->create_stream_buffer(std::move(module), song->buffer) != platform::DS_OK) return nullptr;
    State().modules.insert(song.get());
    return song.release();
}
bool Known(FMUSIC_MODULE* song) { return State().modules.count(song) > 0; }
bool PlaySong(FMUSIC_MODULE* song) {
    if (!Known(song)) return false;
    song->buffer->set_current_position(0);
    song->paused = false;
    return song->buffer->play(song->looping ? platform::DSBPLAY_LOOPING : 0) == platform::DS_OK;
}
bool StopSong(FMUSIC_MODULE* song) { return Known(song) && song->buffer->stop() == platform::DS_OK; }
// 2 loops, 1 plays once.
bool SetLooping(FMUSIC_MODULE* song, int looping) {
    if (!Known(song)) return false;
    song->looping = looping == 2;
    if (song->buffer->status() & platform::DSBSTATUS_PLAYING) song->buffer->play(song->looping ? platform::DSBPLAY_LOOPING : 0);
    return true;
}
bool SetOrder(FMUSIC_MODULE* song, int order) {
    if (!Known(song) || order < 0) return false;
    song->module->RequestOrder(order);
    return true;
}
bool SetSongPaused(FMUSIC_MODULE* song, int paused) {
    if (!Known(song)) return false;
    if (paused) {
        song->paused = (song->buffer->status() & platform::DSBSTATUS_PLAYING) != 0;
        song->buffer->stop();
    } else if (song->paused) {
        song->paused = false;
        song->buffer->play(song->looping ? platform::DSBPLAY_LOOPING : 0);
    }
    return true;
}
bool SetMasterVolume(FMUSIC_MODULE* song, int volume) {
    return Known(song) && song->buffer->set_volume(ScaleToHundredthsDb(volume, 256)) == platform::DS_OK;
}
bool SongIsPlaying(FMUSIC_MODULE* song) { return Known(song) && (song->buffer->status() & platform::DSBSTATUS_PLAYING); }

class BuiltinFMod : public AudioLibrary {
public:
    void* Find(const char* name) override {
        static const std::map<std::string, void*> table = {
            {"_FSOUND_SetBufferSize@4", reinterpret_cast<void*>(&SetBufferSize)},
            {"_FSOUND_SetHWND@4", reinterpret_cast<void*>(&SetHWND)},
            {"_FSOUND_Init@12", reinterpret_cast<void*>(&Init)},
            {"_FSOUND_Close@0", reinterpret_cast<void*>(&Close)},
            {"_FSOUND_Sample_Load@16", reinterpret_cast<void*>(&SampleLoad)},
            {"_FSOUND_Sample_Alloc@28", reinterpret_cast<void*>(&SampleAlloc)},
            {"_FSOUND_Sample_Free@4", reinterpret_cast<void*>(&SampleFree)},
            {"_FSOUND_Sample_Lock@28", reinterpret_cast<void*>(&SampleLock)},
            {"_FSOUND_Sample_Unlock@20", reinterpret_cast<void*>(&SampleUnlock)},
            {"_FSOUND_Sample_SetLoopPoints@12", reinterpret_cast<void*>(&SampleSetLoopPoints)},
            {"_FSOUND_Sample_GetLength@4", reinterpret_cast<void*>(&SampleGetLength)},
            {"_FSOUND_Sample_GetDefaults@20", reinterpret_cast<void*>(&SampleGetDefaults)},
            {"_FSOUND_Sample_GetMode@4", reinterpret_cast<void*>(&SampleGetMode)},
            {"_FSOUND_PlaySound@8", reinterpret_cast<void*>(&PlaySound)},
            {"_FSOUND_StopSound@4", reinterpret_cast<void*>(&StopSound)},
            {"_FSOUND_SetVolume@8", reinterpret_cast<void*>(&SetVolume)},
            {"_FSOUND_SetPaused@8", reinterpret_cast<void*>(&SetPaused)},
            {"_FSOUND_SetLoopMode@8", reinterpret_cast<void*>(&SetLoopMode)},
            {"_FSOUND_IsPlaying@4", reinterpret_cast<void*>(&IsPlaying)},
            {"_FSOUND_Stream_OpenFile@12", reinterpret_cast<void*>(&StreamOpenFile)},
            {"_FSOUND_Stream_Close@4", reinterpret_cast<void*>(&StreamClose)},
            {"_FSOUND_Stream_Play@8", reinterpret_cast<void*>(&StreamPlay)},
            {"_FMUSIC_LoadSong@4", reinterpret_cast<void*>(&LoadSong)},
            {"_FMUSIC_PlaySong@4", reinterpret_cast<void*>(&PlaySong)},
            {"_FMUSIC_StopSong@4", reinterpret_cast<void*>(&StopSong)},
            {"_FMUSIC_SetLooping@8", reinterpret_cast<void*>(&SetLooping)},
            {"_FMUSIC_SetOrder@8", reinterpret_cast<void*>(&SetOrder)},
            {"_FMUSIC_SetPaused@8", reinterpret_cast<void*>(&SetSongPaused)},
            {"_FMUSIC_SetMasterVolume@8", reinterpret_cast<void*>(&SetMasterVolume)},
            {"_FMUSIC_IsPlaying@4", reinterpret_cast<void*>(&SongIsPlaying)},
        };
        auto it = table.find(name);
        return it == table.end() ? nullptr : it->second;
    }
};

}  // namespace

std::unique_ptr<AudioLibrary> MakeBuiltinFModLibrary() { return std::make_unique<BuiltinFMod>(); }

}  // namespace Fw
