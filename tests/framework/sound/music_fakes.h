#pragma once
// A recording stand-in for "bass.dll" and "fmod.dll": every call is written to a log
// as NAME(values...), and the answers are set by the test. Installed with
// SetAudioLibraryLoader; missing names and a missing library are chosen per test.
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/sound/audio_library.h"
#include "framework/sound/bass_library.h"
#include "framework/sound/fmod_library.h"

namespace music_fakes {

struct Recorder {
    std::vector<std::string> calls;
    std::uint32_t next_handle = 100;
    std::uint32_t active = 0;
    bool version2 = true;
    std::set<std::string> missing;
    bool library_missing = false;
};

inline Recorder& recorder() {
    static Recorder r;
    return r;
}

template <class... A>
std::string args(A... a) {
    std::string out;
    ((out += (out.empty() ? "" : ",") + std::to_string(a)), ...);
    return out;
}

template <class... A>
void record(const char* name, A... a) {
    recorder().calls.push_back(std::string(name) + "(" + args(a...) + ")");
}

inline bool Init2(int d, std::uint32_t f, std::uint32_t fl, platform::WindowHandle w, const void*) {
    record("BASS_Init", d, f, fl, w);
    return true;
}
inline bool Init1(int d, std::uint32_t f, std::uint32_t fl, platform::WindowHandle w) {
    record("BASS_Init", d, f, fl, w);
    return true;
}
inline bool Free() { record("BASS_Free"); return true; }
inline bool Stop() { record("BASS_Stop"); return true; }
inline bool Start() { record("BASS_Start"); return true; }
inline bool SetGlobalVolumes(int a, int b, int c) { record("BASS_SetGlobalVolumes", a, b, c); return true; }
inline std::uint32_t SetConfig(std::uint32_t o, std::uint32_t v) { record("BASS_SetConfig", o, v); return 1; }
inline bool ChannelStop(std::uint32_t c) { record("BASS_ChannelStop", c); return true; }
inline bool ChannelPlay(std::uint32_t c, bool r) { record("BASS_ChannelPlay", c, int(r)); return true; }
inline bool ChannelPause(std::uint32_t c) { record("BASS_ChannelPause", c); return true; }
inline bool ChannelSetAttributes(std::uint32_t c, int f, int v, int p) { record("BASS_ChannelSetAttributes", c, f, v, p); return true; }
inline bool ChannelSetPosition(std::uint32_t c, std::uint64_t p) { record("BASS_ChannelSetPosition", c, p); return true; }
inline std::uint32_t ChannelIsActive(std::uint32_t c) { return recorder().active; }
inline std::uint32_t ChannelSetFlags(std::uint32_t c, std::uint32_t f) { record("BASS_ChannelSetFlags", c, f); return 1; }
inline std::uint32_t MusicLoad2(bool m, const void*, std::uint64_t o, std::uint32_t l, std::uint32_t f, std::uint32_t q) {
    record("BASS_MusicLoad", int(m), o, f, q);
    return recorder().next_handle++;
}
inline std::uint32_t MusicLoad1(bool m, const void*, std::uint32_t o, std::uint32_t l, std::uint32_t f) {
    record("BASS_MusicLoad", int(m), o, f);
    return recorder().next_handle++;
}
inline bool MusicFree(std::uint32_t h) { record("BASS_MusicFree", h); return true; }
inline std::uint32_t MusicSetAttribute(std::uint32_t h, std::uint32_t a, std::uint32_t v) { record("BASS_MusicSetAttribute", h, a, v); return 1; }
inline std::uint32_t StreamCreateFile(bool m, const void*, std::uint64_t o, std::uint64_t l, std::uint32_t f) {
    record("BASS_StreamCreateFile", int(m), o, l, f);
    return recorder().next_handle++;
}
inline bool StreamFree(std::uint32_t h) { record("BASS_StreamFree", h); return true; }
inline int Unused() { return 0; }

class RecordingBass : public Fw::AudioLibrary {
public:
    void* Find(const char* name) override {
        Recorder& r = recorder();
        if (r.missing.count(name)) return nullptr;
        const std::map<std::string, void*> table = {
            {"BASS_Init", r.version2 ? reinterpret_cast<void*>(&Init2) : reinterpret_cast<void*>(&Init1)},
            {"BASS_Free", reinterpret_cast<void*>(&Free)},
            {"BASS_Stop", reinterpret_cast<void*>(&Stop)},
            {"BASS_Start", reinterpret_cast<void*>(&Start)},
            {"BASS_SetGlobalVolumes", reinterpret_cast<void*>(&SetGlobalVolumes)},
            {"BASS_ChannelStop", reinterpret_cast<void*>(&ChannelStop)},
            {"BASS_ChannelPlay", reinterpret_cast<void*>(&ChannelPlay)},
            {"BASS_ChannelPause", reinterpret_cast<void*>(&ChannelPause)},
            {"BASS_ChannelSetAttributes", reinterpret_cast<void*>(&ChannelSetAttributes)},
            {"BASS_ChannelSetPosition", reinterpret_cast<void*>(&ChannelSetPosition)},
            {"BASS_ChannelIsActive", reinterpret_cast<void*>(&ChannelIsActive)},
            {"BASS_ChannelSetFlags", reinterpret_cast<void*>(&ChannelSetFlags)},
            {"BASS_MusicLoad", r.version2 ? reinterpret_cast<void*>(&MusicLoad2) : reinterpret_cast<void*>(&MusicLoad1)},
            {"BASS_MusicFree", reinterpret_cast<void*>(&MusicFree)},
            {"BASS_MusicSetAttribute", reinterpret_cast<void*>(&MusicSetAttribute)},
            {"BASS_StreamCreateFile", reinterpret_cast<void*>(&StreamCreateFile)},
            {"BASS_StreamFree", reinterpret_cast<void*>(&StreamFree)},
        };
        if (r.version2 && std::strcmp(name, "BASS_SetConfig") == 0) return reinterpret_cast<void*>(&SetConfig);
        auto it = table.find(name);
        if (it != table.end()) return it->second;
        if (std::strncmp(name, "BASS_", 5) == 0 && std::strcmp(name, "BASS_SetConfig") != 0 &&
            std::strcmp(name, "BASS_GetConfig") != 0 && std::strcmp(name, "BASS_SetVolume") != 0 &&
            std::strcmp(name, "BASS_PluginLoad") != 0 && std::strcmp(name, "BASS_ChannelGetLength") != 0 &&
            std::strcmp(name, "BASS_ChannelPreBuf") != 0) {
            return reinterpret_cast<void*>(&Unused);
        }
        return nullptr;
    }
};

// Installs the recorder as "bass.dll" for the test's life; the recorder starts empty.
class RecordingBassScope {
public:
    explicit RecordingBassScope(bool version2 = true) {
        recorder() = Recorder{};
        recorder().version2 = version2;
        Fw::SetAudioLibraryLoader([](const std::string& name) -> std::unique_ptr<Fw::AudioLibrary> {
            if (recorder().library_missing || name.find("bass.dll") == std::string::npos) return nullptr;
            return std::make_unique<RecordingBass>();
        });
    }
    ~RecordingBassScope() { Fw::SetAudioLibraryLoader({}); }
};

}  // namespace music_fakes
