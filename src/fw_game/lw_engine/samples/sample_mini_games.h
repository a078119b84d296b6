#pragma once
// The sample hall's inventory-item lock: its "open_lock" animation, whose named places
// are "gem" and "key" and whose bolt slides open over one second, and the pictures of the
// two items. Drawn here by code, for the packed game data and for tests.
#include <memory>
#include <string>

namespace kolta::fw::a3d {
class Animation;
}

namespace kolta::fw_game::lw_engine {

// The folder of the lock's resources in the sample hall's objects.
extern const char* const sample_lock_folder;

std::unique_ptr<fw::a3d::Animation> make_sample_lock_animation();

// Writes the animation and the pictures under folder; false with a message on failure.
bool write_sample_lock(const std::string& folder, std::string& error);

}  // namespace kolta::fw_game::lw_engine
