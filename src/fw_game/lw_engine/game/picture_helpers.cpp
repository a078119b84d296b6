#include "fw_game/lw_engine/game/picture_helpers.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "framework/images/image.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_resources.h"
#include "kolta/fw/gui/controls/scroll_bar.h"
#include "kolta/profiler.h"

namespace kolta::fw_game::lw_engine {

void cut_alpha_by_mask_bits(uint32_t* image, int image_width, int image_height, math::Point2<int> offset,
                            const uint32_t* mask, int mask_width, int mask_height) {
    // Only the rows and columns of the mask that land inside the image are visited.
    const int first_x = std::max(0, -offset.x);
    const int last_x = std::min(mask_width, image_width - offset.x);
    const int first_y = std::max(0, -offset.y);
    const int last_y = std::min(mask_height, image_height - offset.y);
    for (int y = first_y; y < last_y; ++y) {
        const uint32_t* mask_row = mask + static_cast<size_t>(y) * mask_width;
        uint32_t* image_row = image + static_cast<size_t>(y + offset.y) * image_width + offset.x;
        for (int x = first_x; x < last_x; ++x) {
            const uint32_t m = mask_row[x] >> 24;
            if (m == 0) continue;
            const uint32_t pixel = image_row[x];
            const uint32_t a = pixel >> 24;
            // floor(a * (255 - m) / 255 + 0.5) in integers.
            const uint32_t cut = (a * (255 - m) * 2 + 255) / 510;
            image_row[x] = (pixel & 0x00FFFFFFu) | (cut << 24);
        }
    }
}

void cut_alpha_by_mask(Fw::MemoryImage& image, math::Point2<int> offset, Fw::MemoryImage& mask) {
    uint32_t* image_bits = image.GetBits();
    const uint32_t* mask_bits = mask.GetBits();
    if (!image_bits || !mask_bits) return;
    cut_alpha_by_mask_bits(image_bits, image.GetWidth(), image.GetHeight(), offset, mask_bits, mask.GetWidth(),
                           mask.GetHeight());
    // The alpha flags, the packed copy and every copy made from the old pixels are out of date.
    image.OnBitsChanged();
}

bool points_bounds(const std::vector<math::Point2<int>>& points, math::Point2<int>& smallest,
                   math::Point2<int>& largest) {
    if (points.empty()) return false;
    smallest = {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    largest = {std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
    for (const auto& point : points) {
        smallest.x = std::min(smallest.x, point.x);
        smallest.y = std::min(smallest.y, point.y);
        largest.x = std::max(largest.x, point.x);
        largest.y = std::max(largest.y, point.y);
    }
    return true;
}

void subtract_from_points(std::vector<math::Point2<int>>& points, math::Point2<int> offset) {
    for (auto& point : points) {
        point.x -= offset.x;
        point.y -= offset.y;
    }
}

void init_scroll_bar(fw::ScrollBarControl& bar, GameResources& resources) {
    ProfileBlock scope("init_scroll_bar");
    if (bar.get_orientation() != fw::ScrollBarControl::vertical) return;
    // State order of the buttons: normal, active, selected, disabled.
    static constexpr const char* states[] = {"normal", "active", "selected", "disabled"};
    const std::string base = "interface/scroll_bar";
    std::shared_ptr<Fw::Image> up[4], down[4], thumb[4];
    for (int state = 0; state < 4; ++state) {
        up[state] = resources.get_image(base + "/scroll_up_" + states[state]);
        down[state] = resources.get_image(base + "/scroll_down_" + states[state]);
        thumb[state] = resources.get_image(base + "/scroll_" + states[state]);
    }
    if (!up[0] || !down[0] || !thumb[0]) {
        bar.set_default_images();
        return;
    }
    for (int state = 0; state < 4; ++state) bar.set_arrow_image(up[state], 0, state);
    for (int state = 0; state < 4; ++state) bar.set_arrow_image(down[state], 1, state);
    for (int state = 0; state < 4; ++state) bar.set_thumb_image(thumb[state], state);
}

}  // namespace kolta::fw_game::lw_engine
