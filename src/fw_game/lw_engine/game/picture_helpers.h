#pragma once
// Picture and widget helpers of the scene engine: cutting one picture's shape out of
// another's alpha, the bounds of lists of integer points that the click-mask maker uses,
// and the skinned scroll bar of the engine's lists. The tests on scene objects' pictures
// (overlap, cover) are in object_pictures.h; the window button is in window_button.h.
#include <cstdint>
#include <vector>

#include "kolta/math/point2.h"

namespace Fw {
class MemoryImage;
}

namespace kolta::fw {
class ScrollBarControl;
}

namespace kolta::fw_game {
class GameResources;
}

namespace kolta::fw_game::lw_engine {

// Every image pixel under a mask pixel (mask placed at offset) gets the alpha
// floor(a * (255 - m) / 255 + 0.5); colours stay, pixels outside the image are skipped.
void cut_alpha_by_mask(Fw::MemoryImage& image, math::Point2<int> offset, Fw::MemoryImage& mask);
// The same on raw ARGB rows (width * height pixels each), the kernel of the above.
void cut_alpha_by_mask_bits(uint32_t* image, int image_width, int image_height, math::Point2<int> offset,
                            const uint32_t* mask, int mask_width, int mask_height);

// False for an empty list (corners untouched); else the least and greatest x and y.
bool points_bounds(const std::vector<math::Point2<int>>& points, math::Point2<int>& smallest,
                   math::Point2<int>& largest);
// Moves every point by minus the offset.
void subtract_from_points(std::vector<math::Point2<int>>& points, math::Point2<int> offset);

// Skins a vertical scroll bar from the pictures "interface/scroll_bar/scroll_up_", "_down_"
// and "scroll_" + "normal", "active", "selected", "disabled": each part takes its four
// state pictures in that order and the size of the last one found; a missing picture
// leaves its state empty. Without the three normal pictures the bar gets its generated
// default pictures. A horizontal bar is left as it is.
void init_scroll_bar(fw::ScrollBarControl& bar, GameResources& resources);

}  // namespace kolta::fw_game::lw_engine
