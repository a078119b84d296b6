#include "framework/sound/bass_music.h"

#include <algorithm>
#include <cctype>

#include "framework/paks/pak_files.h"
#include "framework/sound/bass_library.h"
#include "platform/sound/sound_device.h"

namespace Fw {

namespace {

int Percent(double volume) { return std::clamp(int(volume * 100.0), 0, 100); }

// The position of a module order: the order in the low 16 bits, row 0, bit 31 set and
// the upper 32 bits all ones.
std::uint64_t OrderPosition(int order) { return 0xFFFFFFFF00000000ull | 0x80000000u | std::uint32_t(order & 0xFFFF); }

std::string LowerExtension(const std::string& name) {
    std::size_t dot = name.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

}  // namespace

bool ReadWholeMusicFile(const std::string& file_name, std::vector<unsigned char>& out) {
    PakFile* file = pak_fopen(file_name, "rb");
    if (!file) return false;
    pak_fseek(file, 0, 2);
    long size = pak_ftell(file);
    pak_fseek(file, 0, 0);
    bool ok = size >= 0;
    if (ok) {
        out.resize(std::size_t(size));
        ok = pak_fread(out.data(), 1, out.size(), file) == out.size();
    }
    pak_fclose(file);
    return ok;
}

BassMusicInterface::BassMusicInterface(platform::WindowHandle window) : bass_(BassAcquire()) {
    if (!bass_) return;
    // Initialising may change the system's wave-out volume: it is put back.
    const std::uint32_t wave_volume = platform::wave_out_volume();
    if (bass_->version2) {
        bass_->BASS_Init2(1, 44100, 0, window, nullptr);
        bass_->BASS_SetConfig(BASS_CONFIG_BUFFER, 2000);
    } else {
        bass_->BASS_Init1(-1, 44100, 0, window);
    }
    platform::set_wave_out_volume(wave_volume);
    bass_->BASS_Start();
    global_volume_scale_ = 40;
    module_flags_ = bass_->version2 ? 0x204 : 4;
}

BassMusicInterface::~BassMusicInterface() {
    if (!bass_) return;
    bass_->BASS_Stop();
    bass_->BASS_Free();
    tracks_.clear();
    BassRelease();
}

BassMusicInterface::Track* BassMusicInterface::Find(int id) {
    if (!bass_) return nullptr;
    auto it = tracks_.find(id);
    return it == tracks_.end() ? nullptr : &it->second;
}

double BassMusicInterface::GetTrackVolume(int id) const {
    auto it = tracks_.find(id);
    return it == tracks_.end() ? -1.0 : it->second.volume;
}

void BassMusicInterface::Apply(const Track& track) {
    bass_->BASS_ChannelSetAttributes(track.channel(), -1, Percent(track.volume), -101);
}

void BassMusicInterface::Free(Track& track) {
    if (track.stream) bass_->BASS_StreamFree(track.stream);
    if (track.music) bass_->BASS_MusicFree(track.music);
    track.stream = track.music = 0;
    track.data.clear();
}

bool BassMusicInterface::LoadTrack(int id, const std::string& file_name) {
    if (!bass_) return false;
    Track track;
    std::vector<unsigned char> data;
    if (!ReadWholeMusicFile(file_name, data)) return false;
    const std::string ext = LowerExtension(file_name);
    if (ext == "wav" || ext == "ogg" || ext == "mp3") {
        track.stream = bass_->BASS_StreamCreateFile(true, data.data(), 0, data.size(), 0);
        if (!track.stream) return false;
        track.data = std::move(data);
    } else {
        // The length is passed (not 0): memory has no end of its own to find.
        const auto length = std::uint32_t(data.size());
        track.music = bass_->version2 ? bass_->BASS_MusicLoad2(true, data.data(), 0, length, module_flags_, 0)
                                      : bass_->BASS_MusicLoad1(true, data.data(), 0, length, module_flags_);
        if (!track.music) return false;
    }
    if (tracks_.count(id)) {
        // The id is taken: the first record stays, the new one must not leak.
        Free(track);
        return true;
    }
    tracks_.emplace(id, std::move(track));
    return true;
}

void BassMusicInterface::Start(Track& t, int offset, bool no_loop, bool fading) {
    const bool v2 = bass_->version2;
    if (t.music) {
        if (fading && offset == -1) {
            bass_->BASS_ChannelPlay(t.music, true);
            return;
        }
        bass_->BASS_ChannelStop(t.music);
        bass_->BASS_ChannelSetPosition(t.music, OrderPosition(offset));
        std::uint32_t flags = no_loop ? 0 : BASS_SAMPLE_LOOP;
        if (v2) flags |= fading ? 0x200 : 0x8200;
        bass_->BASS_ChannelSetFlags(t.music, flags);
        bass_->BASS_ChannelPlay(t.music, false);
    } else {
        bass_->BASS_ChannelSetFlags(t.stream, no_loop ? 0 : BASS_SAMPLE_LOOP);
        bass_->BASS_ChannelPlay(t.stream, offset != -1);
        if (offset >= 1) bass_->BASS_ChannelSetPosition(t.stream, std::uint64_t(offset));
    }
}

void BassMusicInterface::PlayTrack(int id, int offset, bool no_loop) {
    Track* t = Find(id);
    if (!t) return;
    t->volume = t->max_volume;
    t->fade_step = 0.0;
    t->stop_when_silent = no_loop;
    Apply(*t);
    bass_->BASS_ChannelStop(t->channel());
    Start(*t, offset, no_loop, false);
}

void BassMusicInterface::FadeInTrack(int id, int offset, double speed, bool no_loop) {
    Track* t = Find(id);
    if (!t) return;
    t->fade_step = speed;
    t->stop_when_silent = no_loop;
    bass_->BASS_ChannelStop(t->channel());
    Apply(*t);
    Start(*t, offset, no_loop, true);
}

void BassMusicInterface::StopTrack(int id) {
    Track* t = Find(id);
    if (!t) return;
    t->volume = 0.0;
    bass_->BASS_ChannelStop(t->channel());
}

void BassMusicInterface::StopAllTracks() {
    for (auto& [id, t] : tracks_) StopTrack(id);
}

void BassMusicInterface::PauseTrack(int id) {
    if (Track* t = Find(id)) bass_->BASS_ChannelPause(t->channel());
}

void BassMusicInterface::ResumeTrack(int id) {
    if (Track* t = Find(id)) bass_->BASS_ChannelPlay(t->channel(), false);
}

void BassMusicInterface::PauseAllTracks() {
    if (!bass_) return;
    for (auto& [id, t] : tracks_) {
        if (bass_->BASS_ChannelIsActive(t.channel()) == BASS_ACTIVE_PLAYING) bass_->BASS_ChannelPause(t.channel());
    }
}

void BassMusicInterface::ResumeAllTracks() {
    if (!bass_) return;
    for (auto& [id, t] : tracks_) {
        if (bass_->BASS_ChannelIsActive(t.channel()) == BASS_ACTIVE_PAUSED) bass_->BASS_ChannelPlay(t.channel(), false);
    }
}

void BassMusicInterface::UnloadTrack(int id) {
    Track* t = Find(id);
    if (!t) return;
    StopTrack(id);
    Free(*t);
    tracks_.erase(id);
}

void BassMusicInterface::UnloadAllTracks() {
    if (!bass_) return;
    StopAllTracks();
    for (auto& [id, t] : tracks_) Free(t);
    tracks_.clear();
}

void BassMusicInterface::FadeOutTrack(int id, bool stop_when_silent, double speed) {
    Track* t = Find(id);
    if (!t) return;
    t->fade_step = -speed;
    t->stop_when_silent = stop_when_silent;
}

void BassMusicInterface::FadeOutAllTracks(bool stop_when_silent, double speed) {
    for (auto& [id, t] : tracks_) FadeOutTrack(id, stop_when_silent, speed);
}

void BassMusicInterface::SetTrackVolume(int id, double volume) {
    Track* t = Find(id);
    if (!t) return;
    t->volume = volume;
    Apply(*t);
}

void BassMusicInterface::SetTrackMaxVolume(int id, double volume) {
    Track* t = Find(id);
    if (!t) return;
    t->max_volume = volume;
    if (t->volume > volume) t->volume = volume;
    Apply(*t);
}

bool BassMusicInterface::IsTrackPlaying(int id) {
    Track* t = Find(id);
    return t && bass_->BASS_ChannelIsActive(t->channel()) == BASS_ACTIVE_PLAYING;
}

void BassMusicInterface::SetTracksVolume(double volume) {
    if (!bass_) return;
    if (bass_->version2) {
        bass_->BASS_SetConfig(BASS_CONFIG_GVOL_STREAM, std::uint32_t(Percent(volume)));
        bass_->BASS_SetConfig(BASS_CONFIG_GVOL_SAMPLE, std::uint32_t(Percent(volume)));
    } else if (bass_->BASS_SetGlobalVolumes) {
        const int value = std::max(0, int(global_volume_scale_ * volume));
        bass_->BASS_SetGlobalVolumes(value, value, value);
    } else {
        // A version-1 library without global volumes: its output volume instead.
        bass_->BASS_SetVolume(std::uint32_t(Percent(volume)));
    }
}

void BassMusicInterface::SetTrackAmplify(int id, double amplification) {
    if (Track* t = Find(id)) {
        bass_->BASS_MusicSetAttribute(t->channel(), BASS_MUSIC_ATTRIB_AMPLIFY, std::uint32_t(std::max(0, int(amplification * 100.0))));
    }
}

bool BassMusicInterface::Fading() const { return AnyTrackFading(tracks_); }

void BassMusicInterface::StepFades() {
    if (!bass_) return;
    for (auto& [id, t] : tracks_) {
        if (t.fade_step == 0.0) continue;
        if (StepVolumeFade(t.volume, t.fade_step, t.max_volume) && t.stop_when_silent) bass_->BASS_ChannelStop(t.channel());
        Apply(t);
    }
}

}  // namespace Fw
