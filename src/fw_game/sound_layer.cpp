#include "fw_game/sound_layer.h"

#include <cstdio>

#include "framework/fw_app_base.h"
#include "framework/paks/pak_files.h"
#include "framework/sound/sound_manager.h"
#include "kolta/file_paths.h"
#include "kolta/fw/sound_facade.h"

namespace kolta::fw_game {
namespace {

class AppSoundLayer final : public SoundLayer {
public:
    int32_t load_sound(const std::string& path, bool) override {
        Fw::SoundManager* sounds = manager();
        if (!sounds) return -1;
        const int id = sounds->GetFreeSoundId();
        if (id < 0 || !sounds->LoadSound(id, path)) return -1;
        return id;
    }
    void unload_sound(int32_t id) override {
        if (Fw::SoundManager* sounds = manager()) sounds->ReleaseSound(id);
    }
    // Music by path gets an id of the application's music interface, the one the ambients
    // and the music player play by.
    int32_t load_music(const std::string& path) override { return kolta::fw::load_music(path); }
    void unload_music(int32_t id) override {
        if (id != -1) kolta::fw::unload_music(id);
    }
    bool ensure_sound_file(const std::string& path) override {
        return pak_exists(path) || write_silent_wav(path);
    }

private:
    static Fw::SoundManager* manager() {
        Fw::FwAppBase* app = Fw::GetApp();
        return app ? app->GetSoundManager() : nullptr;
    }
};

SoundLayer* installed = nullptr;

void put_u32(unsigned char* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

SoundLayer& sound_layer() {
    static AppSoundLayer fallback;
    return installed ? *installed : fallback;
}

void set_sound_layer(SoundLayer* layer) { installed = layer; }

bool write_silent_wav(const std::string& path) {
    unsigned char bytes[50] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    put_u32(bytes + 4, 42);
    put_u32(bytes + 16, 18);
    bytes[20] = 1;  // PCM
    bytes[22] = 1;  // one channel
    put_u32(bytes + 24, 22050);
    put_u32(bytes + 28, 44100);
    bytes[32] = 2;   // block align
    bytes[34] = 16;  // bits per sample
    // bytes 36-37: no extra format bytes
    bytes[38] = 'd', bytes[39] = 'a', bytes[40] = 't', bytes[41] = 'a';
    put_u32(bytes + 42, 4);
    if (!create_directories(path)) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes, 1, sizeof(bytes), file) == sizeof(bytes);
    return std::fclose(file) == 0 && written;
}

}  // namespace kolta::fw_game
