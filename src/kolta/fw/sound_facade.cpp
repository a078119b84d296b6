#include "kolta/fw/sound_facade.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "framework/fw_app_base.h"
#include "framework/paks/pak_interface.h"
#include "framework/sound/music_interface.h"
#include "framework/sound/sound_checks.h"
#include "framework/sound/sound_manager.h"
#include "kolta/crt_rand.h"
#include "kolta/file_paths.h"
#include "kolta/log_channels.h"

namespace kolta::fw {

namespace {

struct FacadeState {
    std::map<int, int> load_counts;
    std::set<std::string> missing;
    std::map<int, Fw::SoundInstance*> playing;
    int next_handle = 1;
    int next_music_id = 0;
};

FacadeState& state() {
    static FacadeState s;
    return s;
}

Fw::SoundManager* sound_manager() {
    Fw::FwAppBase* app = Fw::GetApp();
    return app ? app->GetSoundManager() : nullptr;
}

Fw::MusicInterface* music() {
    Fw::FwAppBase* app = Fw::GetApp();
    return app ? app->GetMusicInterface() : nullptr;
}

Fw::SoundInstance* instance(int handle) {
    auto it = state().playing.find(handle);
    return it == state().playing.end() ? nullptr : it->second;
}

std::string to_slashes(std::string text) {
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    return text;
}

bool data_file_exists(const std::string& name) {
    if (PakInterface* paks = GetPakInterface()) return paks->FileExists(name);
    std::error_code ec;
    return std::filesystem::exists(to_slashes(name), ec);
}

// Sound names come from game data: only names inside the data folder are written.
bool is_safe_data_name(const std::string& path) {
    const std::string name = to_slashes(path);
    if (name.empty() || name[0] == '/' || (name.size() > 1 && name[1] == ':')) return false;
    for (const auto& part : std::filesystem::path(name)) {
        if (part == "..") return false;
    }
    return true;
}

void write_placeholder(std::FILE* file) {
    auto u16 = [](std::vector<unsigned char>& out, unsigned v) {
        out.push_back(static_cast<unsigned char>(v));
        out.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto u32 = [&](std::vector<unsigned char>& out, unsigned v) {
        u16(out, v & 0xFFFF);
        u16(out, v >> 16);
    };
    auto tag = [](std::vector<unsigned char>& out, const char* text) { out.insert(out.end(), text, text + 4); };
    std::vector<unsigned char> head, format, data;
    tag(head, "RIFF");
    u32(head, 42);
    tag(head, "WAVE");
    tag(head, "fmt ");
    u32(head, 18);
    u16(format, 1);
    u16(format, 1);
    u32(format, 22050);
    u32(format, 44100);
    u16(format, 2);
    u16(format, 16);
    u16(format, 18);
    tag(data, "data");
    u32(data, 4);
    u32(data, 0);
    for (const auto* part : {&head, &format, &data}) std::fwrite(part->data(), 1, part->size(), file);
}

}  // namespace

void to_backslashes(std::string& text) {
    for (char& c : text) {
        if (c == '/') c = '\\';
    }
}

std::string sound_path_without_extension(const std::string& name) {
    const SplitPath parts = split_path(name);
    if (parts.folder.empty()) return std::string(parts.name);
    return std::string(parts.folder) + "\\" + std::string(parts.name);
}

int load_sound(const std::string& name, bool required) {
    std::lock_guard<std::recursive_mutex> guard(Fw::SoundLock());
    std::string n = name;
    to_backslashes(n);
    if (state().missing.count(n) && !required) return -1;
    Fw::SoundManager* manager = sound_manager();
    if (!manager) return -1;
    const std::string path = sound_path_without_extension(n);
    int id = manager->LoadSound(path);
    if (id == -1 && required) {
        ensure_sound_file(path + ".wav");
        id = manager->LoadSound(path);
    }
    if (id == -1) {
        state().missing.insert(n);
        if (required) Fw::tell_sound_not_loaded(n, manager->GetNumSounds());
        return -1;
    }
    ++state().load_counts[id];
    return id;
}

void unload_sound(int sound_id) {
    if (sound_id == -1) return;
    std::lock_guard<std::recursive_mutex> guard(Fw::SoundLock());
    auto it = state().load_counts.find(sound_id);
    const int count = it == state().load_counts.end() ? -1 : --it->second;
    if (count > 0) return;
    if (it != state().load_counts.end()) state().load_counts.erase(it);
    if (Fw::SoundManager* manager = sound_manager()) manager->ReleaseSound(sound_id);
}

int sound_load_count(int sound_id) {
    std::lock_guard<std::recursive_mutex> guard(Fw::SoundLock());
    auto it = state().load_counts.find(sound_id);
    return it == state().load_counts.end() ? 0 : it->second;
}

int play_loaded_sound(int sound_id, bool looping) {
    purge_finished_sounds();
    if (sound_id == -1) return 0;
    Fw::SoundManager* manager = sound_manager();
    Fw::SoundInstance* sound = manager ? manager->GetSoundInstance(sound_id) : nullptr;
    if (!sound) return 0;
    int handle = state().next_handle++;
    if (handle == 0) handle = state().next_handle++;
    sound->Play(looping, false);
    state().playing[handle] = sound;
    return handle;
}

int play_sound(const std::string& name, bool looping, bool required) {
    return play_loaded_sound(load_sound(name, required), looping);
}

int play_random_sound(const std::string& name, bool looping) {
    const SplitPath parts = split_path(name);
    const std::string stem =
        (parts.folder.empty() ? std::string() : std::string(parts.folder) + "\\") + std::string(parts.name);
    const std::string extension(parts.extension);
    std::vector<std::string> candidates;
    for (int n = 0;; ++n) {
        const std::string candidate = stem + "_" + std::to_string(n);
        bool counts = false;
        if (!extension.empty()) {
            counts = data_file_exists(candidate + extension);
        } else {
            for (const char* ext : {".wav", ".ogg", ".mp3", ".au"}) {
                if (data_file_exists(candidate + ext)) {
                    counts = true;
                    break;
                }
            }
        }
        if (!counts) break;
        candidates.push_back(extension.empty() ? candidate : candidate + extension);
    }
    if (candidates.empty()) return play_sound(name, looping, false);
    const int r = kolta::crt_rand();
    const auto index = static_cast<std::size_t>(static_cast<double>(r) / 32767.0 *
                                                    static_cast<double>(candidates.size() - 1) + 0.5);
    return play_sound(candidates[std::min(index, candidates.size() - 1)], looping, false);
}

void purge_finished_sounds() {
    auto& playing = state().playing;
    for (auto it = playing.begin(); it != playing.end();) {
        if (!it->second->IsPlaying()) {
            it->second->Release();
            it = playing.erase(it);
        } else {
            ++it;
        }
    }
}

void stop_sound(int handle) {
    auto it = state().playing.find(handle);
    if (it == state().playing.end()) return;
    it->second->Stop();
    it->second->Release();
    state().playing.erase(it);
}

bool is_sound_playing(int handle) {
    Fw::SoundInstance* sound = instance(handle);
    return sound && sound->IsPlaying();
}

void set_sound_position(int handle, double fraction) {
    if (Fw::SoundInstance* sound = instance(handle)) sound->SetPosition(fraction);
}

void fade_out_sound(int handle, bool stop_when_silent, double step) {
    if (Fw::SoundInstance* sound = instance(handle)) sound->FadeOut(stop_when_silent, step, false);
}

void fade_in_sound(int handle, double step) {
    if (Fw::SoundInstance* sound = instance(handle)) sound->FadeIn(step);
}

void set_sound_volume_percent(int handle, double percent) { set_sound_volume(handle, percent / 100.0); }

void set_sound_volume(int handle, double volume) {
    if (Fw::SoundInstance* sound = instance(handle)) sound->SetVolume(volume);
}

double get_sound_volume(int handle) {
    Fw::SoundInstance* sound = instance(handle);
    return sound ? sound->GetVolume() : 0.0;
}

float get_sound_length(int sound_id) {
    Fw::SoundManager* manager = sound_manager();
    return manager ? manager->GetSoundLength(sound_id) : 0.0f;
}

bool ensure_sound_file(const std::string& path) {
    if (data_file_exists(path)) return true;
    if (!is_safe_data_name(path)) {
        kolta::channels::warning().stream() << "sound placeholder refused outside the data folder: " << path << '\n';
        return false;
    }
    const std::string file_name = to_slashes(path);
    kolta::create_directories(file_name);
    // "x": an existing file is never overwritten.
    std::FILE* file = std::fopen(file_name.c_str(), "wbx");
    if (!file) return false;
    write_placeholder(file);
    std::fclose(file);
    return true;
}

void set_sfx_volume(double percent) {
    if (Fw::FwAppBase* app = Fw::GetApp()) app->SetSfxVolume(percent / 100.0);
}

void set_music_volume(double percent) {
    if (Fw::FwAppBase* app = Fw::GetApp()) app->SetMusicVolume(percent / 100.0);
}

int load_music(const std::string& file_name) {
    Fw::MusicInterface* m = music();
    if (!m) return -1;
    const int id = state().next_music_id;
    if (!m->LoadMusic(id, file_name)) return -1;
    ++state().next_music_id;
    return id;
}

void unload_music(int id) {
    if (Fw::MusicInterface* m = music()) m->UnloadMusic(id);
}
void play_music(int id, int offset, bool no_loop) {
    if (Fw::MusicInterface* m = music()) m->PlayMusic(id, offset, no_loop);
}
void stop_music(int id) {
    if (Fw::MusicInterface* m = music()) m->StopMusic(id);
}
void pause_all_music() {
    if (Fw::MusicInterface* m = music()) m->PauseAllMusic();
}
void resume_all_music() {
    if (Fw::MusicInterface* m = music()) m->ResumeAllMusic();
}
bool is_music_playing(int id) {
    Fw::MusicInterface* m = music();
    return m && m->IsPlaying(id);
}
void fade_in_music(int id, int offset, double step, bool no_loop) {
    if (Fw::MusicInterface* m = music()) m->FadeIn(id, offset, step, no_loop);
}
void fade_out_music(int id, bool stop_when_silent, double step) {
    if (Fw::MusicInterface* m = music()) m->FadeOut(id, stop_when_silent, step);
}
void set_song_volume_percent(int id, double percent) {
    if (Fw::MusicInterface* m = music()) m->SetSongVolume(id, percent / 100.0);
}

void reset_sound_facade() {
    std::lock_guard<std::recursive_mutex> guard(Fw::SoundLock());
    for (auto& [handle, sound] : state().playing) sound->Release();
    state() = FacadeState{};
}

}  // namespace kolta::fw
