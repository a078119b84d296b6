#pragma once
// The pictures of the game screen's stat panel and of the level-up panel, drawn here by
// code; samplegen writes them into the packed game data. Their layout lies in data/xml
// (properties.xml, properties_en.xml) under "game_screen/item_stat" and "level_up".
#include <memory>
#include <string>
#include <vector>

namespace ImageLib {
class Image;
}

namespace kolta::verdane {

// Resource paths (with ".png") of the pictures.
const std::vector<std::string>& hud_image_paths();
// The picture of a path above; null for any other.
std::unique_ptr<ImageLib::Image> make_hud_image(const std::string& path);
// Writes the pictures under folder; false with a message when a file cannot be written.
bool write_sample_hud(const std::string& folder, std::string& error);

}  // namespace kolta::verdane
