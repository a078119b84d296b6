#include "framework/sound/fmod_library.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "framework/sound/audio_library.h"

namespace Fw {

namespace {

std::mutex g_fmod_lock;
std::unique_ptr<FMOD_INSTANCE> g_fmod;
int g_fmod_users = 0;

template <class F>
bool Bind(FMOD_INSTANCE& fmod, F& slot, const char* name) {
    slot = reinterpret_cast<F>(fmod.library->Find(name));
    if (slot) return true;
    char text[256];
    std::snprintf(text, sizeof text, "\"%s\" function not found in fmod.dll", name);
    ReportAudioLibraryError(text);
    return false;
}

std::unique_ptr<FMOD_INSTANCE> BindFMod() {
    auto fmod = std::make_unique<FMOD_INSTANCE>();
    fmod->library = LoadAudioLibrary("fmod.dll");
    if (!fmod->library) {
        ReportAudioLibraryError("Can't find fmod.dll.");
        return nullptr;
    }
    FMOD_INSTANCE& f = *fmod;
    bool ok = Bind(f, f.FSOUND_SetBufferSize, "_FSOUND_SetBufferSize@4") && Bind(f, f.FSOUND_SetHWND, "_FSOUND_SetHWND@4") &&
              Bind(f, f.FSOUND_Init, "_FSOUND_Init@12") && Bind(f, f.FSOUND_Close, "_FSOUND_Close@0") &&
              Bind(f, f.FSOUND_Sample_Load, "_FSOUND_Sample_Load@16") &&
              Bind(f, f.FSOUND_Sample_Alloc, "_FSOUND_Sample_Alloc@28") &&
              Bind(f, f.FSOUND_Sample_Free, "_FSOUND_Sample_Free@4") &&
              Bind(f, f.FSOUND_Sample_Lock, "_FSOUND_Sample_Lock@28") &&
              Bind(f, f.FSOUND_Sample_Unlock, "_FSOUND_Sample_Unlock@20") &&
              Bind(f, f.FSOUND_Sample_SetLoopPoints, "_FSOUND_Sample_SetLoopPoints@12") &&
              Bind(f, f.FSOUND_Sample_GetLength, "_FSOUND_Sample_GetLength@4") &&
              Bind(f, f.FSOUND_Sample_GetDefaults, "_FSOUND_Sample_GetDefaults@20") &&
              Bind(f, f.FSOUND_Sample_GetMode, "_FSOUND_Sample_GetMode@4") &&
              Bind(f, f.FSOUND_PlaySound, "_FSOUND_PlaySound@8") && Bind(f, f.FSOUND_StopSound, "_FSOUND_StopSound@4") &&
              Bind(f, f.FSOUND_SetVolume, "_FSOUND_SetVolume@8") && Bind(f, f.FSOUND_SetPaused, "_FSOUND_SetPaused@8") &&
              Bind(f, f.FSOUND_SetLoopMode, "_FSOUND_SetLoopMode@8") && Bind(f, f.FSOUND_IsPlaying, "_FSOUND_IsPlaying@4") &&
              Bind(f, f.FSOUND_Stream_OpenFile, "_FSOUND_Stream_OpenFile@12") &&
              Bind(f, f.FSOUND_Stream_Close, "_FSOUND_Stream_Close@4") &&
              Bind(f, f.FSOUND_Stream_Play, "_FSOUND_Stream_Play@8") && Bind(f, f.FMUSIC_LoadSong, "_FMUSIC_LoadSong@4") &&
              Bind(f, f.FMUSIC_PlaySong, "_FMUSIC_PlaySong@4") && Bind(f, f.FMUSIC_StopSong, "_FMUSIC_StopSong@4") &&
              Bind(f, f.FMUSIC_SetLooping, "_FMUSIC_SetLooping@8") && Bind(f, f.FMUSIC_SetOrder, "_FMUSIC_SetOrder@8") &&
              Bind(f, f.FMUSIC_SetPaused, "_FMUSIC_SetPaused@8") &&
              Bind(f, f.FMUSIC_SetMasterVolume, "_FMUSIC_SetMasterVolume@8") &&
              Bind(f, f.FMUSIC_IsPlaying, "_FMUSIC_IsPlaying@4");
    return ok ? std::move(fmod) : nullptr;
}

}  // namespace

FMOD_INSTANCE* FModAcquire() {
    std::lock_guard<std::mutex> lock(g_fmod_lock);
    if (!g_fmod) {
        g_fmod = BindFMod();
        if (!g_fmod) return nullptr;
    }
    ++g_fmod_users;
    return g_fmod.get();
}

void FModRelease() {
    std::lock_guard<std::mutex> lock(g_fmod_lock);
    if (g_fmod_users > 0 && --g_fmod_users == 0) g_fmod.reset();
}

FMOD_INSTANCE* FModCurrent() {
    std::lock_guard<std::mutex> lock(g_fmod_lock);
    return g_fmod_users > 0 ? g_fmod.get() : nullptr;
}

bool FModSoundInit(platform::WindowHandle window) {
    FMOD_INSTANCE* fmod = FModAcquire();
    if (!fmod) return false;
    fmod->FSOUND_SetHWND(window);
    fmod->FSOUND_SetBufferSize(200);
    fmod->FSOUND_Init(44100, 64, 2);
    return true;
}

void FModSoundClose() {
    FMOD_INSTANCE* fmod = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_fmod_lock);
        fmod = g_fmod.get();
    }
    if (fmod) fmod->FSOUND_Close();
    FModRelease();
}

}  // namespace Fw
