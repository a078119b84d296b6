#include "framework/triangles/image_view.h"

#include <atomic>
#include <cstddef>

namespace Fw {

uint64_t NewPixelsSerial() {
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void UpdateAlphaFlags(ImageView& image) {
    if (!image.pixels_changed) return;
    // Changed pixels whose flags stay as set by hand keep no name either.
    if (image.forced) {
        image.pixels_serial = 0;
        return;
    }
    image.pixels_changed = false;
    image.pixels_serial = NewPixelsSerial();
    const bool has_pixels = image.bits != nullptr && image.width > 0 && image.height > 0 &&
                            BytesPerPixel(image.format) == 4 && image.pitch >= image.width * 4;
    if (!has_pixels) {
        image.has_trans = true;
        image.has_alpha = false;
        return;
    }
    bool trans = false;
    bool alpha = false;
    const auto* row = static_cast<const unsigned char*>(image.bits);
    for (int32_t y = 0; y < image.height && !(trans && alpha); ++y, row += image.pitch) {
        const auto* pixel = reinterpret_cast<const uint32_t*>(row);
        for (int32_t x = 0; x < image.width; ++x) {
            const uint32_t a = pixel[x] >> 24;
            if (a == 0) {
                trans = true;
            } else if (a != 255) {
                alpha = true;
            }
            if (trans && alpha) break;
        }
    }
    image.has_trans = trans;
    image.has_alpha = alpha;
}

}  // namespace Fw
