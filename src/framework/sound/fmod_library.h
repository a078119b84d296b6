#pragma once
// FMOD's entry points as the sound manager and the FMOD music interface call them, bound
// by name from "fmod.dll" once per process and shared by every user.
#include <cstdint>
#include <memory>

#include "platform/win_messages.h"

namespace Fw {

class AudioLibrary;

struct FSOUND_SAMPLE;
struct FSOUND_STREAM;
struct FMUSIC_MODULE;

// Sample modes.
constexpr unsigned FSOUND_LOOP_OFF = 0x1;
constexpr unsigned FSOUND_LOOP_NORMAL = 0x2;
constexpr unsigned FSOUND_8BITS = 0x8;
constexpr unsigned FSOUND_16BITS = 0x10;
constexpr unsigned FSOUND_MONO = 0x20;
constexpr unsigned FSOUND_STEREO = 0x40;
constexpr int FSOUND_FREE = -1;

struct FMOD_INSTANCE {
    std::unique_ptr<AudioLibrary> library;
    bool (*FSOUND_SetBufferSize)(int milliseconds) = nullptr;
    bool (*FSOUND_SetHWND)(platform::WindowHandle window) = nullptr;
    bool (*FSOUND_Init)(int rate, int channels, unsigned flags) = nullptr;
    void (*FSOUND_Close)() = nullptr;
    FSOUND_SAMPLE* (*FSOUND_Sample_Load)(int index, const char* name, unsigned mode, int length) = nullptr;
    FSOUND_SAMPLE* (*FSOUND_Sample_Alloc)(int index, int length, unsigned mode, int frequency, int volume, int pan,
                                          int priority) = nullptr;
    void (*FSOUND_Sample_Free)(FSOUND_SAMPLE* sample) = nullptr;
    bool (*FSOUND_Sample_Lock)(FSOUND_SAMPLE* sample, int offset, int length, void** first, void** second,
                               unsigned* first_bytes, unsigned* second_bytes) = nullptr;
    bool (*FSOUND_Sample_Unlock)(FSOUND_SAMPLE* sample, void* first, void* second, unsigned first_bytes,
                                 unsigned second_bytes) = nullptr;
    // The loop starts at the first value and runs for the second, in samples.
    bool (*FSOUND_Sample_SetLoopPoints)(FSOUND_SAMPLE* sample, int loop_start, int loop_length) = nullptr;
    unsigned (*FSOUND_Sample_GetLength)(FSOUND_SAMPLE* sample) = nullptr;
    bool (*FSOUND_Sample_GetDefaults)(FSOUND_SAMPLE* sample, int* frequency, int* volume, int* pan, int* priority) = nullptr;
    unsigned (*FSOUND_Sample_GetMode)(FSOUND_SAMPLE* sample) = nullptr;
    int (*FSOUND_PlaySound)(int channel, FSOUND_SAMPLE* sample) = nullptr;
    bool (*FSOUND_StopSound)(int channel) = nullptr;
    bool (*FSOUND_SetVolume)(int channel, int volume) = nullptr;
    bool (*FSOUND_SetPaused)(int channel, bool paused) = nullptr;
    bool (*FSOUND_SetLoopMode)(int channel, unsigned mode) = nullptr;
    bool (*FSOUND_IsPlaying)(int channel) = nullptr;
    FSOUND_STREAM* (*FSOUND_Stream_OpenFile)(const char* name, unsigned mode, int length) = nullptr;
    bool (*FSOUND_Stream_Close)(FSOUND_STREAM* stream) = nullptr;
    int (*FSOUND_Stream_Play)(int channel, FSOUND_STREAM* stream) = nullptr;
    FMUSIC_MODULE* (*FMUSIC_LoadSong)(const char* name) = nullptr;
    bool (*FMUSIC_PlaySong)(FMUSIC_MODULE* module) = nullptr;
    bool (*FMUSIC_StopSong)(FMUSIC_MODULE* module) = nullptr;
    bool (*FMUSIC_SetLooping)(FMUSIC_MODULE* module, int looping) = nullptr;
    bool (*FMUSIC_SetOrder)(FMUSIC_MODULE* module, int order) = nullptr;
    bool (*FMUSIC_SetPaused)(FMUSIC_MODULE* module, int paused) = nullptr;
    bool (*FMUSIC_SetMasterVolume)(FMUSIC_MODULE* module, int volume) = nullptr;
    bool (*FMUSIC_IsPlaying)(FMUSIC_MODULE* module) = nullptr;
};

// One more user: binds "fmod.dll" for the first. Null when the library or an entry
// point is missing (reported; the caller goes on silent).
FMOD_INSTANCE* FModAcquire();
// One user fewer; the last unloads the library.
void FModRelease();
// The bound library while it has users, else null.
FMOD_INSTANCE* FModCurrent();

// The sound manager's share: a user, the window, a 200 ms buffer, 44100 Hz, 64
// channels, flags 2. False when FMOD cannot be bound.
bool FModSoundInit(platform::WindowHandle window);
// Closes FMOD and drops the manager's user.
void FModSoundClose();

}  // namespace Fw
