#pragma once
// The few facts about a memory image that the triangle rasterizer needs: its size, row
// pitch, pixel format, pixels and alpha flags. The memory image hands one of these to the
// rasterizer for the texture and for the destination.
#include <cstdint>

namespace Fw {

// Destination format codes the rasterizer tells apart; any other code is drawn as
// 32-bit ARGB with alpha.
inline constexpr int32_t kFormatArgb8888 = 0x8888;
inline constexpr int32_t kFormatRgb888 = 0x888;
inline constexpr int32_t kFormatRgb565 = 0x565;
inline constexpr int32_t kFormatRgb555 = 0x555;

// Bytes per pixel of a format code: 2 for the 16-bit codes, 4 for all others.
inline int32_t BytesPerPixel(int32_t format) {
    return format == kFormatRgb565 || format == kFormatRgb555 ? 2 : 4;
}

struct ImageView {
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;  // bytes from one row to the next
    int32_t format = kFormatArgb8888;
    void* bits = nullptr;  // pixel (0, 0); 32-bit 0xAARRGGBB words for the 32-bit codes
    bool has_trans = false;  // some pixel has alpha 0
    bool has_alpha = false;  // some pixel has an alpha from 1 to 254
    bool forced = false;  // the flags were set by hand and are never recomputed
    bool pixels_changed = true;  // the flags do not yet describe the pixels
    // Names the pixels as UpdateAlphaFlags last scanned them: a new number each scan, 0 for
    // none. Views of one number show the same pixels, so the rasterizer may keep copies made
    // from them; whoever changes the pixels sets pixels_changed.
    uint64_t pixels_serial = 0;
};

// A pixels serial no pixels had before.
uint64_t NewPixelsSerial();

// Brings has_trans and has_alpha up to date when the pixels changed and the flags are not
// forced, gives the pixels a new serial, then marks them as unchanged. Changed pixels of forced
// flags lose their serial. An image without pixels (or not 32-bit) counts
// as wholly transparent: has_trans set, has_alpha clear.
void UpdateAlphaFlags(ImageView& image);

// The drawing colour as the rasterizer takes it, components in the order of Fw::Color.
struct DrawColor {
    int32_t red = 255;
    int32_t green = 255;
    int32_t blue = 255;
    int32_t alpha = 255;
};

inline bool operator!=(const DrawColor& left, const DrawColor& right) {
    return left.red != right.red || left.green != right.green || left.blue != right.blue ||
           left.alpha != right.alpha;
}

}  // namespace Fw
