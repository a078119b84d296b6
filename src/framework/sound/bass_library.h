#pragma once
// BASS's entry points as the BASS music interface calls them, bound by name from
// "bass.dll" once per process and shared by every user. The library speaks version 2
// when it has "BASS_SetConfig", else version 1; the two differ in BASS_Init and
// BASS_MusicLoad.
#include <cstdint>
#include <memory>

#include "platform/win_messages.h"

namespace Fw {

class AudioLibrary;

constexpr std::uint32_t BASS_SAMPLE_LOOP = 4;
constexpr std::uint32_t BASS_ACTIVE_STOPPED = 0;
constexpr std::uint32_t BASS_ACTIVE_PLAYING = 1;
constexpr std::uint32_t BASS_ACTIVE_PAUSED = 3;
constexpr std::uint32_t BASS_CONFIG_BUFFER = 0;
constexpr std::uint32_t BASS_CONFIG_GVOL_SAMPLE = 5;
constexpr std::uint32_t BASS_CONFIG_GVOL_STREAM = 6;
constexpr std::uint32_t BASS_MUSIC_ATTRIB_AMPLIFY = 0;

struct BASS_INSTANCE {
    std::unique_ptr<AudioLibrary> library;
    bool version2 = false;

    bool (*BASS_Init2)(int device, std::uint32_t frequency, std::uint32_t flags, platform::WindowHandle window,
                       const void* class_id) = nullptr;
    bool (*BASS_Init1)(int device, std::uint32_t frequency, std::uint32_t flags, platform::WindowHandle window) = nullptr;
    bool (*BASS_Free)() = nullptr;
    bool (*BASS_Stop)() = nullptr;
    bool (*BASS_Start)() = nullptr;
    bool (*BASS_SetGlobalVolumes)(int music, int sample, int stream) = nullptr;
    bool (*BASS_SetVolume)(std::uint32_t volume) = nullptr;
    std::uint32_t (*BASS_SetConfig)(std::uint32_t option, std::uint32_t value) = nullptr;
    std::uint32_t (*BASS_GetConfig)(std::uint32_t option) = nullptr;
    bool (*BASS_ChannelStop)(std::uint32_t channel) = nullptr;
    bool (*BASS_ChannelPlay)(std::uint32_t channel, bool restart) = nullptr;
    bool (*BASS_ChannelPause)(std::uint32_t channel) = nullptr;
    bool (*BASS_ChannelSetAttributes)(std::uint32_t channel, int frequency, int volume, int pan) = nullptr;
    bool (*BASS_ChannelSetPosition)(std::uint32_t channel, std::uint64_t position) = nullptr;
    std::uint32_t (*BASS_ChannelIsActive)(std::uint32_t channel) = nullptr;
    std::uint32_t (*BASS_ChannelSetFlags)(std::uint32_t channel, std::uint32_t flags) = nullptr;
    std::uint32_t (*BASS_MusicLoad2)(bool memory, const void* file, std::uint64_t offset, std::uint32_t length,
                                     std::uint32_t flags, std::uint32_t frequency) = nullptr;
    std::uint32_t (*BASS_MusicLoad1)(bool memory, const void* file, std::uint32_t offset, std::uint32_t length,
                                     std::uint32_t flags) = nullptr;
    bool (*BASS_MusicFree)(std::uint32_t music) = nullptr;
    std::uint32_t (*BASS_MusicSetAttribute)(std::uint32_t music, std::uint32_t attribute, std::uint32_t value) = nullptr;
    std::uint32_t (*BASS_StreamCreateFile)(bool memory, const void* file, std::uint64_t offset, std::uint64_t length,
                                           std::uint32_t flags) = nullptr;
    bool (*BASS_StreamFree)(std::uint32_t stream) = nullptr;
};

// One more user: binds "bass.dll" for the first. Null when the library or an entry point
// is missing (reported; the caller goes on silent).
BASS_INSTANCE* BassAcquire();
// One user fewer; the last unloads the library.
void BassRelease();

}  // namespace Fw
