#pragma once
// The sound layer as the resources loaders and walkers use it: sounds and music loaded
// by path into ids, freed by id, and the silent placeholder file written for a missing
// music entry. The application's sound manager serves by default; tests and the game
// may install another layer at start-up.
#include <cstdint>
#include <string>

namespace kolta::fw_game {

class SoundLayer {
public:
    virtual ~SoundLayer() = default;
    // -1 when the sound cannot be loaded; the extension may be left to the layer.
    virtual int32_t load_sound(const std::string& path, bool required) = 0;
    virtual void unload_sound(int32_t id) = 0;
    // -1 when the music cannot be loaded.
    virtual int32_t load_music(const std::string& path) = 0;
    virtual void unload_music(int32_t id) = 0;
    // Writes a silent WAV file at path unless a file is there already.
    virtual bool ensure_sound_file(const std::string& path) = 0;
};

// The installed layer, or the default one over the application's sound manager.
SoundLayer& sound_layer();
// Not owned; null restores the default.
void set_sound_layer(SoundLayer* layer);

// The 50-byte silent PCM file: one channel, 22,050 samples a second, 16 bits, a data
// chunk of 4 zero bytes. Its folders are created first; false when it cannot be written.
bool write_silent_wav(const std::string& path);

}  // namespace kolta::fw_game
