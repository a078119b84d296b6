// Loading a sound into an id: the decoded copy in the sound cache first, then ".wav",
// ".mp3" (through FMOD, when the manager uses it), ".ogg" and ".au". Every sound decoded
// from a compressed source is written to the cache for the next start.
#include <string>

#include "framework/sound/dsound_manager.h"
#include "framework/sound/fmod_library.h"
#include "framework/sound/sound_readers.h"
#include "kolta/fw_helpers/path_helpers.h"

namespace Fw {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A ".." component would put the cache file outside the cache folder.
bool ClimbsOut(const std::string& name) {
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !IsSeparator(name[end])) ++end;
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

// Creates the id's buffer for whichever reader gets that far.
class SoundFileLoader : public SoundBufferTarget {
public:
    SoundFileLoader(DSoundManager& manager, int id) : manager_(manager), id_(id) {}

    platform::SoundBuffer* CreateBuffer(const platform::WaveFormat& format, std::uint32_t bytes) override {
        auto& sound = manager_.sounds_[id_];
        sound.buffer.reset();
        sound.length = 0;
        platform::SoundBufferDesc desc;
        desc.flags = platform::DSBCAPS_STATIC | platform::DSBCAPS_LOCSOFTWARE | platform::DSBCAPS_CTRLFREQUENCY |
                     platform::DSBCAPS_CTRLPAN | platform::DSBCAPS_CTRLVOLUME | platform::DSBCAPS_GLOBALFOCUS;
        desc.bytes = bytes;
        desc.format = format;
        if (manager_.device_->create_sound_buffer(desc, sound.buffer) != platform::DS_OK) {
            sound.buffer.reset();
            return nullptr;
        }
        sound.length = bytes;
        return sound.buffer.get();
    }

    bool Load(const std::string& name) {
        const std::string cache_file = CacheFileName(name);
        if (!cache_file.empty()) {
            if (ReadWaveFile(cache_file, *this)) return true;
            MakeDirectories(PathDirectory(cache_file, false));
        }
        if (ReadWaveFile(name + ".wav", *this)) return true;
        std::string source;
        FMOD_INSTANCE* fmod = manager_.use_fmod_ ? FModCurrent() : nullptr;
        if (fmod && ReadFModSoundFile(*fmod, name + ".mp3", *this)) {
            source = name + ".mp3";
        } else if (ReadOggFile(name + ".ogg", *this)) {
            source = name + ".ogg";
        } else if (ReadAuFile(name + ".au", *this)) {
            source = name + ".au";
        } else {
            return false;
        }
        auto& sound = manager_.sounds_[id_];
        WriteSoundCacheFile(*sound.buffer, sound.length, cache_file, source);
        return true;
    }

    // Relative names of more than two characters have one; absolute ones do not.
    std::string CacheFileName(const std::string& name) const {
        if (name.size() <= 2 || IsSeparator(name[0]) || name[1] == ':' || ClimbsOut(name)) return {};
        return manager_.cache_folder_ + "\\" + name + ".wav";
    }

private:
    DSoundManager& manager_;
    int id_;
};

bool DSoundManager::LoadSoundFile(int id, const std::string& name) {
    if (!ValidId(id)) return false;
    FreeSound(id);
    if (!device_) return true;
    {
        std::lock_guard<std::recursive_mutex> lock(SoundLock());
        sounds_[id].name = name;
    }
    if (SoundFileLoader(*this, id).Load(name)) return true;
    // A failed load forgets the name, so that no later request finds an empty id by it.
    FreeSound(id);
    return false;
}

}  // namespace Fw
