#include "framework/sound/fmod_music.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <tuple>
#include <vector>

#include "framework/sound/fmod_library.h"
#include "kolta/fw_helpers/path_helpers.h"
#include "platform/paths.h"

namespace Fw {

namespace {

void PutLe(std::vector<unsigned char>& out, std::uint64_t value, int bytes) {
    for (int k = 0; k < bytes; ++k) out.push_back(static_cast<unsigned char>(value >> (8 * k)));
}

}  // namespace

FModMusicInterface::FModMusicInterface(platform::WindowHandle window) : fmod_(FModAcquire()) {}

FModMusicInterface::~FModMusicInterface() {
    if (fmod_) FModRelease();
}

FModMusicInterface::Track* FModMusicInterface::Find(int id) {
    if (!fmod_) return nullptr;
    auto it = tracks_.find(id);
    return it == tracks_.end() ? nullptr : &it->second;
}

double FModMusicInterface::GetTrackVolume(int id) const {
    auto it = tracks_.find(id);
    return it == tracks_.end() ? -1.0 : it->second.volume;
}

void FModMusicInterface::Store(int id, Track track) { tracks_.emplace(id, track); }

void FModMusicInterface::Apply(int id, const Track& t) {
    if (t.module) {
        fmod_->FMUSIC_SetMasterVolume(t.module, std::max(0, int(t.volume * music_volume_ * module_scale_)));
    } else {
        fmod_->FSOUND_SetVolume(id, std::max(0, int(t.volume * music_volume_ * sample_scale_)));
    }
}

void FModMusicInterface::Stop(int id, const Track& t) {
    if (t.module) {
        fmod_->FMUSIC_StopSong(t.module);
    } else {
        fmod_->FSOUND_StopSound(id);
    }
}

bool FModMusicInterface::LoadTrack(int id, const std::string& file_name) {
    if (!fmod_) return false;
    FMUSIC_MODULE* module = fmod_->FMUSIC_LoadSong(file_name.c_str());
    if (!module) return false;
    Track t;
    t.module = module;
    Store(id, t);
    return true;
}

bool FModMusicInterface::LoadSampleTrack(int id, const std::string& file_name, bool loop) {
    if (!fmod_) return false;
    FSOUND_SAMPLE* sample = LoadCachedSample(file_name);
    if (!sample) return false;
    Track t;
    t.sample = sample;
    t.loop = loop;
    Store(id, t);
    return true;
}

void FModMusicInterface::PlayTrack(int id, int offset, bool no_loop) {
    Track* t = Find(id);
    if (!t) return;
    t->volume = t->max_volume;
    t->fade_step = 0.0;
    if (t->module) {
        Apply(id, *t);
        fmod_->FMUSIC_SetLooping(t->module, no_loop ? 1 : 2);
        fmod_->FMUSIC_PlaySong(t->module);
        fmod_->FMUSIC_SetOrder(t->module, offset);
    } else {
        fmod_->FSOUND_PlaySound(id, t->sample);
        fmod_->FSOUND_SetLoopMode(id, t->loop ? FSOUND_LOOP_NORMAL : FSOUND_LOOP_OFF);
        Apply(id, *t);
    }
}

void FModMusicInterface::FadeInTrack(int id, int offset, double speed, bool no_loop) {
    Track* t = Find(id);
    if (!t) return;
    t->fade_step = speed;
    if (t->module) {
        Apply(id, *t);
        fmod_->FMUSIC_SetLooping(t->module, no_loop ? 1 : 2);
        if (!fmod_->FMUSIC_IsPlaying(t->module)) fmod_->FMUSIC_PlaySong(t->module);
        if (offset != -1) fmod_->FMUSIC_SetOrder(t->module, offset);
    } else {
        if (!fmod_->FSOUND_IsPlaying(id)) {
            fmod_->FSOUND_PlaySound(id, t->sample);
            fmod_->FSOUND_SetLoopMode(id, t->loop ? FSOUND_LOOP_NORMAL : FSOUND_LOOP_OFF);
        }
        Apply(id, *t);
    }
}

void FModMusicInterface::StopTrack(int id) {
    Track* t = Find(id);
    if (!t) return;
    t->volume = 0.0;
    Stop(id, *t);
}

void FModMusicInterface::StopAllTracks() {
    for (auto& [id, t] : tracks_) StopTrack(id);
}

void FModMusicInterface::PauseTrack(int id) {
    Track* t = Find(id);
    if (!t) return;
    if (t->module) {
        fmod_->FMUSIC_SetPaused(t->module, 1);
    } else {
        fmod_->FSOUND_SetPaused(id, true);
    }
}

void FModMusicInterface::ResumeTrack(int id) {
    Track* t = Find(id);
    if (!t) return;
    if (t->module) {
        fmod_->FMUSIC_SetPaused(t->module, 0);
    } else {
        fmod_->FSOUND_SetPaused(id, false);
    }
}

void FModMusicInterface::FadeOutTrack(int id, bool stop_when_silent, double speed) {
    Track* t = Find(id);
    if (!t) return;
    t->fade_step = -speed;
    t->stop_when_silent = stop_when_silent;
}

// The original changed only the first track here; every track fades.
void FModMusicInterface::FadeOutAllTracks(bool stop_when_silent, double speed) {
    for (auto& [id, t] : tracks_) FadeOutTrack(id, stop_when_silent, speed);
}

void FModMusicInterface::SetTrackVolume(int id, double volume) {
    Track* t = Find(id);
    if (!t) return;
    t->volume = volume;
    Apply(id, *t);
}

bool FModMusicInterface::IsTrackPlaying(int id) {
    Track* t = Find(id);
    return t && t->module && fmod_->FMUSIC_IsPlaying(t->module);
}

void FModMusicInterface::SetTracksVolume(double volume) {
    music_volume_ = volume;
    if (!fmod_) return;
    for (auto& [id, t] : tracks_) Apply(id, t);
}

bool FModMusicInterface::Fading() const { return AnyTrackFading(tracks_); }

void FModMusicInterface::StepFades() {
    if (!fmod_) return;
    for (auto& [id, t] : tracks_) {
        if (t.fade_step == 0.0) continue;
        if (StepVolumeFade(t.volume, t.fade_step, t.max_volume) && t.stop_when_silent) Stop(id, t);
        Apply(id, t);
    }
}

FSOUND_SAMPLE* FModMusicInterface::LoadCachedSample(const std::string& name) {
    const std::string cache_file = GetAppDataFolder() + "cached\\" + PathFileName(name) + ".wav";
    MakeDirectories(PathDirectory(cache_file, false));
    if (FSOUND_SAMPLE* cached = fmod_->FSOUND_Sample_Load(FSOUND_FREE, cache_file.c_str(), 0, 0)) return cached;
    FSOUND_SAMPLE* sample = fmod_->FSOUND_Sample_Load(FSOUND_FREE, (name + ".ogg").c_str(), 0, 0);
    if (!sample) return nullptr;
    const unsigned mode = fmod_->FSOUND_Sample_GetMode(sample);
    const int channels = (mode & FSOUND_MONO) ? 1 : 2;
    const int bits = (mode & FSOUND_8BITS) ? 8 : 16;
    int frequency = 0, volume = 0, pan = 0, priority = 0;
    fmod_->FSOUND_Sample_GetDefaults(sample, &frequency, &volume, &pan, &priority);
    const int align = channels * bits / 8;
    const unsigned length = fmod_->FSOUND_Sample_GetLength(sample) * unsigned(align);
    void *first = nullptr, *second = nullptr;
    unsigned first_bytes = 0, second_bytes = 0;
    if (!fmod_->FSOUND_Sample_Lock(sample, 0, int(length), &first, &second, &first_bytes, &second_bytes)) return sample;
    std::vector<unsigned char> head;
    auto tag = [&head](const char* t) { head.insert(head.end(), t, t + 4); };
    tag("RIFF");
    PutLe(head, std::uint64_t(first_bytes) + 36, 4);
    tag("WAVE");
    tag("fmt ");
    PutLe(head, 16, 4);
    PutLe(head, 1, 2);
    PutLe(head, unsigned(channels), 2);
    PutLe(head, unsigned(frequency), 4);
    PutLe(head, unsigned(frequency * align), 4);
    PutLe(head, unsigned(align), 2);
    PutLe(head, unsigned(bits), 2);
    tag("data");
    PutLe(head, first_bytes, 4);
    if (std::FILE* out = std::fopen(platform::to_slashes(cache_file).c_str(), "wb")) {
        std::fwrite(head.data(), 1, head.size(), out);
        std::fwrite(first, 1, first_bytes, out);
        std::fclose(out);
    }
    fmod_->FSOUND_Sample_Unlock(sample, first, second, first_bytes, second_bytes);
    return sample;
}

bool FModMusicInterface::LoadIntroLoopTrack(int id, const std::string& intro_file, const std::string& loop_file, bool loop) {
    if (!fmod_) return false;
    FSOUND_SAMPLE* intro = LoadCachedSample(intro_file);
    FSOUND_SAMPLE* part = intro ? LoadCachedSample(loop_file) : nullptr;
    auto free_parts = [&] {
        if (intro) fmod_->FSOUND_Sample_Free(intro);
        if (part) fmod_->FSOUND_Sample_Free(part);
    };
    if (!intro || !part) {
        free_parts();
        return false;
    }
    int intro_frequency = 0, loop_frequency = 0, unused = 0;
    fmod_->FSOUND_Sample_GetDefaults(intro, &intro_frequency, &unused, &unused, &unused);
    fmod_->FSOUND_Sample_GetDefaults(part, &loop_frequency, &unused, &unused, &unused);
    const unsigned mode = fmod_->FSOUND_Sample_GetMode(intro);
    if (intro_frequency != loop_frequency || mode != fmod_->FSOUND_Sample_GetMode(part)) {
        free_parts();
        return false;
    }
    const int align = ((mode & FSOUND_MONO) ? 1 : 2) * ((mode & FSOUND_8BITS) ? 1 : 2);
    const unsigned intro_length = fmod_->FSOUND_Sample_GetLength(intro);
    const unsigned loop_length = fmod_->FSOUND_Sample_GetLength(part);
    FSOUND_SAMPLE* whole = fmod_->FSOUND_Sample_Alloc(FSOUND_FREE, int(intro_length + loop_length), mode | FSOUND_LOOP_NORMAL,
                                                      intro_frequency, 255, 128, 0);
    if (!whole) {
        free_parts();
        return false;
    }
    // The intro goes to the new sample's start; its loop part is locked from the offset of
    // the intro's length in bytes and gets the loop file's bytes.
    const unsigned intro_bytes = intro_length * unsigned(align);
    const unsigned loop_bytes = loop_length * unsigned(align);
    for (const auto& [source, offset, bytes] : {std::tuple{intro, 0u, intro_bytes}, std::tuple{part, intro_bytes, loop_bytes}}) {
        void *to = nullptr, *to2 = nullptr, *from = nullptr, *from2 = nullptr;
        unsigned to_bytes = 0, to2_bytes = 0, from_bytes = 0, from2_bytes = 0;
        if (!fmod_->FSOUND_Sample_Lock(whole, int(offset), int(bytes), &to, &to2, &to_bytes, &to2_bytes)) continue;
        if (fmod_->FSOUND_Sample_Lock(source, 0, int(bytes), &from, &from2, &from_bytes, &from2_bytes)) {
            std::memcpy(to, from, std::min(from_bytes, to_bytes));
            fmod_->FSOUND_Sample_Unlock(source, from, from2, from_bytes, from2_bytes);
        }
        fmod_->FSOUND_Sample_Unlock(whole, to, to2, to_bytes, to2_bytes);
    }
    free_parts();
    fmod_->FSOUND_Sample_SetLoopPoints(whole, int(intro_length), int(loop_length));
    Track t;
    t.sample = whole;
    t.loop = loop;
    Store(id, t);
    return true;
}

}  // namespace Fw
