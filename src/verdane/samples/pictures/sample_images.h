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
namespace kolta::fw {
class AnimationOptimizedData;
}

namespace kolta::verdane {

// Data paths of the pictures, as the game loads them ("images/test/...", and
// "data/gui/..." for the skins).
const std::vector<std::string>& sample_image_paths();

// The picture of a path above; null for any other path.
std::unique_ptr<ImageLib::Image> make_sample_image(const std::string& path);

// The frames of the flame ("images/test/flame.png"): frames of different sizes packed
// side by side, each shifted into a 32 x 48 frame box. Its "_anim.dat" is written beside it.
constexpr const char* kFlamePath = "images/test/flame.png";
constexpr const char* kFlameAnimationPath = "images/test/flame_anim.dat";
std::unique_ptr<kolta::fw::AnimationOptimizedData> make_sample_flame_animation();

// The widgets panel's slider: a track of three cells and its thumb.
constexpr const char* kSliderTrackPath = "images/test/slider_track.png";
constexpr const char* kSliderThumbPath = "images/test/slider_thumb.png";

// The path panel's route: a figure of eight of pixels whose values give their order.
constexpr const char* kPathPicturePath = "images/test/path.png";
constexpr int kPathPositions = 240;

// Writes every picture under folder (folder + "/" + path), and the flame's "_anim.dat";
// false with a message when a file cannot be written.
bool write_sample_images(const std::string& folder, std::string& error);

// Colours the pictures are drawn in, for checks of the drawn screen.
namespace sample_colors {
constexpr unsigned kCheckerLight = 0xFFE0C050u;  // 8 x 8 squares, light at (0, 0)
constexpr unsigned kCheckerDark = 0xFF3C7A32u;
constexpr unsigned kSun = 0xFFFFC020u;            // opaque disc, soft rim
constexpr unsigned kArrow = 0xFFC03020u;          // arrow pointing right
constexpr unsigned kFlameCore = 0xFFFFE060u;      // the flame's inner part
constexpr unsigned kSkinFrame = 0xFFF0E8D0u;      // the skin picture's frame
constexpr unsigned kSkinField = 0xFF4C9A3Cu;      // its field, below row 40
constexpr unsigned kSkinBadge = 0xFFF0C020u;      // the fading badge
constexpr unsigned kLilyPad = 0xFF3C8C3Cu;        // the pond screen's lily pad
constexpr unsigned kLilyFlower = 0xFFF080B0u;     // and its flower
constexpr unsigned kSliderTrack = 0xFF6E8CA0u;    // the slider's groove
constexpr unsigned kSliderThumb = 0xFFE8DCC0u;    // the slider's knob
constexpr unsigned kTooltipFill = 0xF0283848u;    // the tooltip frame's inside
constexpr unsigned kTooltipRim = 0xFFE8D8A0u;     // and its rim
}  // namespace sample_colors

}  // namespace kolta::verdane
