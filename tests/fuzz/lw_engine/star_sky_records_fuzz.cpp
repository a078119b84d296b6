// Arbitrary bytes as the saved record of a star sky. A damaged record fails the stream
// without claiming memory for its counts; a record that reads has a saved form that reads
// back to the same bytes, and the completion test runs on it.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fw_game/lw_engine/mini_games/star_sky_mini_game_scene_object.h"
#include "kolta/io/stream.h"

namespace {

using kolta::fw_game::lw_engine::StarSkyMiniGameSceneObject;

std::string saved(const StarSkyMiniGameSceneObject& sky) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    sky.save(out);
    return buffer.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data), size), std::ios::in);
    kolta::io::IStream in(&buffer);
    StarSkyMiniGameSceneObject sky;
    sky.load(in);
    if (!in.ok()) {
        if (sky.is_restored() || sky.constellations_count() != 0) __builtin_trap();
        return 0;
    }
    (void)sky.is_complete();
    const std::string first = saved(sky);
    StarSkyMiniGameSceneObject copy;
    std::stringbuf again(first, std::ios::in);
    kolta::io::IStream in_again(&again);
    copy.load(in_again);
    if (!in_again.ok() || saved(copy) != first) __builtin_trap();
    return 0;
}
