#include "kolta/fw/a3d/sound_backend.h"

#include "resources/studio_resource_manager.h"

namespace kolta::fw::a3d {

namespace {
SoundBackend* g_backend = nullptr;

RecordingSoundBackend& recording() {
    static RecordingSoundBackend backend;
    return backend;
}
}  // namespace

SoundBackend& sound_backend() { return g_backend ? *g_backend : recording(); }

void set_sound_backend(SoundBackend* backend) { g_backend = backend; }

std::int32_t RecordingSoundBackend::load_sound(const std::string& name, bool required) {
    note("load " + name + (required ? " required" : ""));
    for (auto& [id, sound] : sounds_) {
        if (sound.name == name) {
            ++sound.loads;
            return id;
        }
    }
    bool found = known_.count(name) != 0;
    for (const char* extension : {".wav", ".ogg", ".mp3", ".au"})
        found = found || kolta::fw::pak_file_exists(name + extension);
    if (!found) return -1;
    const std::int32_t id = next_id_++;
    sounds_[id] = Sound{name, 1};
    return id;
}

void RecordingSoundBackend::unload_sound(std::int32_t id) {
    note("unload " + std::to_string(id));
    auto it = sounds_.find(id);
    if (it != sounds_.end() && --it->second.loads <= 0) sounds_.erase(it);
}

std::int32_t RecordingSoundBackend::play_loaded_sound(std::int32_t id, bool looping) {
    note("play " + std::to_string(id) + (looping ? " loop" : ""));
    if (id == -1 || !sounds_.count(id)) return 0;
    const std::int32_t handle = next_handle_++;
    if (next_handle_ == 0) next_handle_ = 1;
    playing_[handle] = Playing{id, looping};
    return handle;
}

void RecordingSoundBackend::stop_sound(std::int32_t handle) {
    note("stop " + std::to_string(handle));
    playing_.erase(handle);
}

bool RecordingSoundBackend::is_sound_playing(std::int32_t handle) { return playing_.count(handle) != 0; }

float RecordingSoundBackend::sound_length(std::int32_t id) {
    auto it = sounds_.find(id);
    if (it == sounds_.end()) return 0;
    auto known = known_.find(it->second.name);
    return known == known_.end() ? 0 : known->second;
}

void RecordingSoundBackend::set_sound_position(std::int32_t handle, float seconds) {
    note("position " + std::to_string(handle) + " " + std::to_string(seconds));
}

void RecordingSoundBackend::fade_in_sound(std::int32_t handle, double step) {
    note("fade_in " + std::to_string(handle) + " " + std::to_string(step));
}

void RecordingSoundBackend::fade_out_sound(std::int32_t handle, bool stop_when_silent, double step) {
    note("fade_out " + std::to_string(handle) + (stop_when_silent ? " stop " : " ") + std::to_string(step));
    // Silent at once: nothing plays here.
    if (stop_when_silent) playing_.erase(handle);
}

void RecordingSoundBackend::note(std::string call) {
    // A long run must not grow the record without end: the older half goes.
    if (calls.size() >= 4096) calls.erase(calls.begin(), calls.begin() + 2048);
    calls.push_back(std::move(call));
}

void RecordingSoundBackend::add_sound(const std::string& name, float seconds) { known_[name] = seconds; }

std::int32_t RecordingSoundBackend::id_of(const std::string& name) const {
    for (const auto& [id, sound] : sounds_)
        if (sound.name == name) return id;
    return -1;
}

std::int32_t RecordingSoundBackend::load_count(std::int32_t id) const {
    auto it = sounds_.find(id);
    return it == sounds_.end() ? 0 : it->second.loads;
}

const std::string& RecordingSoundBackend::name_of(std::int32_t id) const {
    static const std::string none;
    auto it = sounds_.find(id);
    return it == sounds_.end() ? none : it->second.name;
}

std::int32_t RecordingSoundBackend::sound_of_handle(std::int32_t handle) const {
    auto it = playing_.find(handle);
    return it == playing_.end() ? -1 : it->second.id;
}

}  // namespace kolta::fw::a3d
