#pragma once
// The pictures of the engine's sample scenario (data/xml/scenario.xml): a hall with a
// background, a vase with its click mask and a ball; a garden with a key and its
// inventory picture, a chest and a cupboard; the inventory panel and the hint sparkle; a
// global inventory coin in a chapter folder, the find list's strip and the star of the
// take trail, with the trail's particle description. Drawn here by code; the build writes
// them into the packed game data
// (apps/samplegen), and tests write them into their scratch folders.
#include <string>
#include <vector>

namespace kolta::fw_game::lw_engine {

// Data paths, as the engine looks them up ("data/objects/engine_hall/vase.png", ...).
const std::vector<std::string>& sample_scene_paths();

// Writes every picture under folder, and the hall's lock mini game; false with a message
// when one cannot be written.
bool write_sample_scene(const std::string& folder, std::string& error);

}  // namespace kolta::fw_game::lw_engine
