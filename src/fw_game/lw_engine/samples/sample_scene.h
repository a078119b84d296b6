#pragma once
// The pictures of the engine's sample scenario (data/xml/scenario.xml): a hall with a
// background, a vase with its click mask and a ball; a garden with a key and its
// inventory picture, a chest and a cupboard; the inventory panel and the hint sparkle; a
// global inventory coin in a chapter folder, the find list's strip and the star of the
// take trail, with the trail's particle description; the garden's basket of circles with
// the three things it wants, and the circles panel's circle, shadow and fan-out animation. Drawn here by code; the build writes
// them into the packed game data
// (apps/samplegen), and tests write them into their scratch folders.
#include <memory>
#include <string>
#include <vector>

namespace kolta::fw::a3d {
class Animation;
}

namespace kolta::fw_game::lw_engine {

// The circles panel's fan-out: the object "position" moves from 0, 0 to 80, 0 in one
// second ("interface/circle_animation").
std::shared_ptr<fw::a3d::Animation> sample_circle_animation();

// Data paths, as the engine looks them up ("data/objects/engine_hall/vase.png", ...).
const std::vector<std::string>& sample_scene_paths();

// Writes every picture under folder, and the hall's lock mini game; false with a message
// when one cannot be written.
bool write_sample_scene(const std::string& folder, std::string& error);

}  // namespace kolta::fw_game::lw_engine
