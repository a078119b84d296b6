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

// An image font of fixed metrics for tests of drawn text ("data/fonts/fixed.txt" and its
// picture): every printable ASCII character advances kFixedFontAdvance pixels, lines are
// kFixedFontHeight high with the baseline kFixedFontAscent below their top, and every
// glyph but the space is the outline of a box.
constexpr const char* kFixedFontPath = "data/fonts/fixed.txt";
constexpr int kFixedFontAdvance = 8, kFixedFontHeight = 12, kFixedFontAscent = 10;
// The descriptor's text and the glyphs' picture.
std::string fixed_font_descriptor();
std::unique_ptr<ImageLib::Image> make_fixed_font_picture();

// Writes the pictures, the animation and the fixed font under folder; false with a message when a file
// cannot be written.
bool write_sample_farm_widgets(const std::string& folder, std::string& error);

}  // namespace kolta::verdane
