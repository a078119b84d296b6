#include "framework/sound/bass_library.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "framework/sound/audio_library.h"

namespace Fw {

namespace {

std::mutex g_bass_lock;
std::unique_ptr<BASS_INSTANCE> g_bass;
int g_bass_users = 0;

bool Require(AudioLibrary& library, const char* name) {
    if (library.Find(name)) return true;
    char text[256];
    std::snprintf(text, sizeof text, "%s function not found in bass.dll", name);
    ReportAudioLibraryError(text);
    return false;
}

template <class F>
bool Bind(AudioLibrary& library, F& slot, const char* name) {
    if (!Require(library, name)) return false;
    slot = reinterpret_cast<F>(library.Find(name));
    return true;
}

template <class F>
void Look(AudioLibrary& library, F& slot, const char* name) {
    slot = reinterpret_cast<F>(library.Find(name));
}

std::unique_ptr<BASS_INSTANCE> BindBass() {
    auto bass = std::make_unique<BASS_INSTANCE>();
    bass->library = LoadAudioLibrary(".\\bass.dll");
    if (!bass->library) {
        ReportAudioLibraryError("Can't find bass.dll");
        return nullptr;
    }
    AudioLibrary& lib = *bass->library;
    BASS_INSTANCE& b = *bass;
    void* init = nullptr;
    if (!Bind(lib, init, "BASS_Init") || !Bind(lib, b.BASS_Free, "BASS_Free") || !Bind(lib, b.BASS_Stop, "BASS_Stop") ||
        !Bind(lib, b.BASS_Start, "BASS_Start")) {
        return nullptr;
    }
    Look(lib, b.BASS_SetGlobalVolumes, "BASS_SetGlobalVolumes");
    Look(lib, b.BASS_SetVolume, "BASS_SetVolume");
    if (!b.BASS_SetGlobalVolumes && !b.BASS_SetVolume) {
        ReportAudioLibraryError("Neither BASS_SetGlobalVolumes or BASS_SetVolume found in bass.dll");
        return nullptr;
    }
    Look(lib, b.BASS_SetConfig, "BASS_SetConfig");
    Look(lib, b.BASS_GetConfig, "BASS_GetConfig");
    void* music_load = nullptr;
    const bool bound =
        Require(lib, "BASS_GetVolume") && Require(lib, "BASS_GetInfo") && Require(lib, "BASS_GetVersion") &&
        Bind(lib, b.BASS_ChannelStop, "BASS_ChannelStop") && Bind(lib, b.BASS_ChannelPlay, "BASS_ChannelPlay") &&
        Bind(lib, b.BASS_ChannelPause, "BASS_ChannelPause") &&
        Bind(lib, b.BASS_ChannelSetAttributes, "BASS_ChannelSetAttributes") &&
        Require(lib, "BASS_ChannelGetAttributes") && Bind(lib, b.BASS_ChannelSetPosition, "BASS_ChannelSetPosition") &&
        Require(lib, "BASS_ChannelGetPosition") && Bind(lib, b.BASS_ChannelIsActive, "BASS_ChannelIsActive") &&
        Bind(lib, b.BASS_ChannelSetFlags, "BASS_ChannelSetFlags") && Require(lib, "BASS_ChannelSlideAttributes") &&
        Require(lib, "BASS_ChannelIsSliding") && Require(lib, "BASS_ChannelGetLevel") &&
        Require(lib, "BASS_ChannelSetSync") && Require(lib, "BASS_ChannelRemoveSync") &&
        Require(lib, "BASS_ChannelGetData") && Require(lib, "BASS_FXSetParameters") &&
        Require(lib, "BASS_FXGetParameters") && Require(lib, "BASS_ChannelSetFX") && Require(lib, "BASS_ChannelRemoveFX") &&
        Bind(lib, music_load, "BASS_MusicLoad") && Bind(lib, b.BASS_MusicFree, "BASS_MusicFree") &&
        Require(lib, "BASS_MusicGetAttribute") && Bind(lib, b.BASS_MusicSetAttribute, "BASS_MusicSetAttribute") &&
        Bind(lib, b.BASS_StreamCreateFile, "BASS_StreamCreateFile") && Bind(lib, b.BASS_StreamFree, "BASS_StreamFree") &&
        Require(lib, "BASS_MusicGetOrders") && Require(lib, "BASS_MusicGetOrderPosition") &&
        Require(lib, "BASS_SampleLoad") && Require(lib, "BASS_SampleFree") && Require(lib, "BASS_SampleSetInfo") &&
        Require(lib, "BASS_SampleGetInfo") && Require(lib, "BASS_SampleGetChannel") && Require(lib, "BASS_SampleStop") &&
        Require(lib, "BASS_ErrorGetCode");
    if (!bound) return nullptr;
    b.version2 = b.BASS_SetConfig != nullptr;
    if (b.version2) {
        b.BASS_Init2 = reinterpret_cast<decltype(b.BASS_Init2)>(init);
        b.BASS_MusicLoad2 = reinterpret_cast<decltype(b.BASS_MusicLoad2)>(music_load);
        // Looked up for the version-2 interface; nothing here calls them.
        lib.Find("BASS_PluginLoad");
        lib.Find("BASS_ChannelGetLength");
        lib.Find("BASS_ChannelPreBuf");
    } else {
        b.BASS_Init1 = reinterpret_cast<decltype(b.BASS_Init1)>(init);
        b.BASS_MusicLoad1 = reinterpret_cast<decltype(b.BASS_MusicLoad1)>(music_load);
    }
    return bass;
}

}  // namespace

BASS_INSTANCE* BassAcquire() {
    std::lock_guard<std::mutex> lock(g_bass_lock);
    if (!g_bass) {
        g_bass = BindBass();
        if (!g_bass) return nullptr;
    }
    ++g_bass_users;
    return g_bass.get();
}

void BassRelease() {
    std::lock_guard<std::mutex> lock(g_bass_lock);
    if (g_bass_users > 0 && --g_bass_users == 0) g_bass.reset();
}

}  // namespace Fw
