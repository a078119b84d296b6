#include "fw_game/lw_engine/objects/core/ambient_sounds.h"

#include <algorithm>
#include <cmath>

#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/sound_facade.h"

namespace kolta::fw_game::lw_engine {

namespace {

class FacadeOutput final : public AmbientSoundOutput {
public:
    int32_t play_sound(int32_t sound_id, bool loop) override { return kolta::fw::play_loaded_sound(sound_id, loop); }
    void stop_sound(int32_t handle) override { kolta::fw::stop_sound(handle); }
    bool is_sound_playing(int32_t handle) override { return kolta::fw::is_sound_playing(handle); }
    double sound_volume(int32_t handle) override { return kolta::fw::get_sound_volume(handle); }
    void set_sound_volume(int32_t handle, double volume) override { kolta::fw::set_sound_volume(handle, volume); }
    void set_sound_volume_percent(int32_t handle, double percent) override {
        kolta::fw::set_sound_volume_percent(handle, percent);
    }
    void play_music(int32_t song_id, int32_t offset, bool no_loop) override {
        kolta::fw::play_music(song_id, offset, no_loop);
    }
    void stop_music(int32_t song_id) override { kolta::fw::stop_music(song_id); }
    bool is_music_playing(int32_t song_id) override { return kolta::fw::is_music_playing(song_id); }
    void fade_out_music(int32_t song_id, bool stop_when_silent, double speed) override {
        kolta::fw::fade_out_music(song_id, stop_when_silent, speed);
    }
    void set_song_volume_percent(int32_t song_id, double percent) override {
        kolta::fw::set_song_volume_percent(song_id, percent);
    }
};

AmbientSoundOutput* installed = nullptr;

// Clamped to 0..1 and rounded to whole per cent.
double volume_percent(float volume) { return std::round(double(std::clamp(volume, 0.0f, 1.0f)) * 100.0); }

}  // namespace

AmbientSoundOutput& ambient_sound_output() {
    static FacadeOutput facade;
    return installed ? *installed : facade;
}

void set_ambient_sound_output(AmbientSoundOutput* output) { installed = output; }

AmbientSoundsManager::MusicAmbient::~MusicAmbient() {
    if (song_id_ != -1) ambient_sound_output().stop_music(song_id_);
}

bool AmbientSoundsManager::MusicAmbient::play(bool loop) {
    if (song_id_ == -1) return false;
    ambient_sound_output().play_music(song_id_, 0, !loop);
    return true;
}

void AmbientSoundsManager::MusicAmbient::set_volume(float volume) {
    if (song_id_ != -1) ambient_sound_output().set_song_volume_percent(song_id_, volume_percent(volume));
}

void AmbientSoundsManager::MusicAmbient::fade_out(float time) {
    if (song_id_ != -1) ambient_sound_output().fade_out_music(song_id_, true, double(time) / 100.0);
}

bool AmbientSoundsManager::MusicAmbient::is_playing() {
    return song_id_ != -1 && ambient_sound_output().is_music_playing(song_id_);
}

AmbientSoundsManager::SoundAmbient::~SoundAmbient() {
    if (handle_ != 0) ambient_sound_output().stop_sound(handle_);
}

void AmbientSoundsManager::SoundAmbient::update(float dt) {
    if (fade_out_time_ <= 0.0f || handle_ == 0) return;
    AmbientSoundOutput& output = ambient_sound_output();
    const double volume = output.sound_volume(handle_) - double(dt) / double(fade_out_time_);
    if (volume <= 0.0) {
        output.stop_sound(handle_);
        handle_ = 0;
    } else {
        output.set_sound_volume(handle_, volume);
    }
}

bool AmbientSoundsManager::SoundAmbient::play(bool loop) {
    AmbientSoundOutput& output = ambient_sound_output();
    if (handle_ != 0) output.stop_sound(handle_);
    handle_ = output.play_sound(sound_id_, loop);
    return handle_ != 0;
}

void AmbientSoundsManager::SoundAmbient::set_volume(float volume) {
    if (handle_ != 0) ambient_sound_output().set_sound_volume_percent(handle_, volume_percent(volume));
}

bool AmbientSoundsManager::SoundAmbient::is_playing() {
    return handle_ != 0 && ambient_sound_output().is_sound_playing(handle_);
}

int32_t AmbientSoundsManager::play(const std::string& name, SceneResourcesObject& resources, bool loop) {
    std::shared_ptr<Ambient> ambient;
    switch (resources.resource_kind(name)) {
        case ResourceKind::sound: ambient = std::make_shared<SoundAmbient>(resources.sound_id(name)); break;
        case ResourceKind::music: ambient = std::make_shared<MusicAmbient>(resources.music_id(name)); break;
        default: return -1;
    }
    if (!ambient->play(loop)) return -1;
    return add(std::move(ambient));
}

int32_t AmbientSoundsManager::add(std::shared_ptr<Ambient> ambient) {
    const int32_t id = next_id_++;
    ambients_[id] = std::move(ambient);
    return id;
}

void AmbientSoundsManager::update(float dt) {
    for (auto it = ambients_.begin(); it != ambients_.end();) {
        // The ambient may be dropped by its own update's caller; keep it alive meanwhile.
        const std::shared_ptr<Ambient> ambient = it->second;
        if (!ambient->is_playing()) {
            it = ambients_.erase(it);
            continue;
        }
        ambient->update(dt);
        ++it;
    }
}

bool AmbientSoundsManager::is_playing(int32_t id) const {
    const auto found = ambients_.find(id);
    return found != ambients_.end() && found->second->is_playing();
}

void AmbientSoundsManager::set_volume(int32_t id, float volume) {
    if (const auto found = ambients_.find(id); found != ambients_.end()) found->second->set_volume(volume);
}

void AmbientSoundsManager::remove(int32_t id) { ambients_.erase(id); }

void AmbientSoundsManager::fade_out_all(float time) {
    for (const auto& [id, ambient] : ambients_) ambient->fade_out(time);
}

}  // namespace kolta::fw_game::lw_engine
