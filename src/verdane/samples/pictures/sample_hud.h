#pragma once
// The pictures of the game screen's stat panel, of the level-up panel and of the perks
// screen's buttons, the perks' pictures and the tutorial's hole, drawn here by code, and
// the panel's animations: the day timer (a clock face whose hand goes round once over the
// animation's second), the hero's and the companion's experience bars and the plants'
// water mark (a trough whose fill grows from empty to full over the second). samplegen
// writes them into the packed game data. Their layout lies in data/xml (properties.xml,
// properties_en.xml) under "game_screen/item_stat", "level_up", "perks_screen" and
// "tutorial".
#include <memory>
#include <string>
#include <vector>

namespace ImageLib {
class Image;
}

namespace kolta::fw::a3d {
class Animation;
}

namespace kolta::verdane {

// Resource paths (with ".png") of the pictures.
const std::vector<std::string>& hud_image_paths();
// The picture of a path above; null for any other.
std::unique_ptr<ImageLib::Image> make_hud_image(const std::string& path);
// The animations' resource paths (with ".a3d"), and the animation of one of them with its
// texture names; null for any other path.
const std::vector<std::string>& hud_animation_paths();
std::unique_ptr<fw::a3d::Animation> make_hud_animation(const std::string& path);
// The animations' textures: file names beside the animations, and the picture of one.
const std::vector<std::string>& hud_animation_texture_names(const std::string& path);
std::unique_ptr<ImageLib::Image> make_hud_animation_texture(const std::string& name);
// The timer's box and the bars' sizes, in pixels from the animation's origin.
constexpr int kTimerSize = 120;
constexpr int kExpBarWidth = 170, kExpBarHeight = 14;
constexpr int kWaterBarWidth = 40, kWaterBarHeight = 6;

// Writes the pictures and the animations with their textures under folder; false with a message when a file cannot be written.
bool write_sample_hud(const std::string& folder, std::string& error);

}  // namespace kolta::verdane
