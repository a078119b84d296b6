#include "framework/sound/sound_manager.h"

#include "kolta/data_files.h"

namespace Fw {

SilentSoundManager::SilentSoundManager() : slots_(kMaxSounds) {}

int SilentSoundManager::GetFreeSoundId() {
    for (int id = 0; id < kMaxSounds; ++id) {
        if (!slots_[id].used) return id;
    }
    return -1;
}

bool SilentSoundManager::LoadSound(int id, const std::string& path) {
    if (id < 0 || id >= kMaxSounds) return false;
    auto& files = kolta::data_files();
    bool found = files.exists(path);
    for (const char* ext : {".ogg", ".wav", ".mp3"}) {
        if (!found) found = files.exists(path + ext);
    }
    if (!found) return false;
    slots_[id] = Slot{true, path, 1.0, 0};
    return true;
}

void SilentSoundManager::ReleaseSound(int id) {
    if (id >= 0 && id < kMaxSounds) slots_[id] = Slot{};
}

bool SilentSoundManager::SetBaseVolume(int id, double volume) {
    if (id < 0 || id >= kMaxSounds) return false;
    slots_[id].base_volume = volume;
    return true;
}

bool SilentSoundManager::SetBasePan(int id, int pan) {
    if (id < 0 || id >= kMaxSounds) return false;
    slots_[id].base_pan = pan;
    return true;
}

int SilentSoundManager::GetNumSounds() {
    int n = 0;
    for (const Slot& s : slots_) n += s.used ? 1 : 0;
    return n;
}

}  // namespace Fw
