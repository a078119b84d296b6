#pragma once
// The sample pictures of the game's test screen. They are drawn here by code; the
// build writes them as PNG files into the packed game data (apps/samplegen), and tests
// make the same pictures in memory.
#include <memory>
#include <string>
#include <vector>

namespace ImageLib {
class Image;
}

namespace kolta::verdane {

// Data paths of the pictures, as the game loads them ("images/test/...").
const std::vector<std::string>& sample_image_paths();

// The picture of a path above; null for any other path.
std::unique_ptr<ImageLib::Image> make_sample_image(const std::string& path);

// Writes every picture under folder (folder + "/" + path); false with a message when a
// file cannot be written.
bool write_sample_images(const std::string& folder, std::string& error);

// Colours the pictures are drawn in, for checks of the drawn screen.
namespace sample_colors {
constexpr unsigned kCheckerLight = 0xFFE0C050u;  // 8 x 8 squares, light at (0, 0)
constexpr unsigned kCheckerDark = 0xFF3C7A32u;
constexpr unsigned kSun = 0xFFFFC020u;            // opaque disc, soft rim
constexpr unsigned kArrow = 0xFFC03020u;          // arrow pointing right
}  // namespace sample_colors

}  // namespace kolta::verdane
