#pragma once
// The pictures and the button animation of the test screen's farm-widgets page, drawn
// here by code; samplegen writes them into the packed game data and tests make the same
// in memory. Their layout lies in data/xml (properties.xml, properties_en.xml,
// common_skin.xml) under "farm_widgets_page".
#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/a3d/animation.h"

namespace ImageLib {
class Image;
}

namespace kolta::verdane {

// A wooden button face with a label plate in front whose texture ("label.png") the
// button writes its text into.
constexpr const char* kFarmButtonAnimationPath = "data/farm_widgets/label_button.a3d";
constexpr const char* kFarmButtonLabelTexture = "label.png";
constexpr int kFarmButtonWidth = 128, kFarmButtonHeight = 40;
std::unique_ptr<kolta::fw::a3d::Animation> make_farm_button_animation();

// Resource paths (with ".png") of the page's pictures, the button's textures included.
const std::vector<std::string>& farm_widget_image_paths();
// The picture of a path above; null for any other.
std::unique_ptr<ImageLib::Image> make_farm_widget_image(const std::string& path);

// Writes the pictures and the animation under folder; false with a message when a file
// cannot be written.
bool write_sample_farm_widgets(const std::string& folder, std::string& error);

}  // namespace kolta::verdane
