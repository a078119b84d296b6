#pragma once
#include <cstdint>

namespace Fw {

// A drawing colour: four signed components, by convention 0..255, never clamped.
struct Color {
    int32_t mRed = 0;
    int32_t mGreen = 0;
    int32_t mBlue = 0;
    int32_t mAlpha = 255;

    Color() = default;
    Color(int32_t red, int32_t green, int32_t blue) : mRed(red), mGreen(green), mBlue(blue) {}
    Color(int32_t red, int32_t green, int32_t blue, int32_t alpha)
        : mRed(red), mGreen(green), mBlue(blue), mAlpha(alpha) {}
    // From 0xAARRGGBB; an alpha byte of 0 gives a transparent colour, there is no special case.
    explicit Color(uint32_t argb)
        : mRed(int32_t((argb >> 16) & 0xFF)), mGreen(int32_t((argb >> 8) & 0xFF)),
          mBlue(int32_t(argb & 0xFF)), mAlpha(int32_t(argb >> 24)) {}
    explicit Color(const int32_t rgb[3]) : mRed(rgb[0]), mGreen(rgb[1]), mBlue(rgb[2]) {}

    // Components are not masked: the result is 0xAARRGGBB only for components in 0..255.
    int32_t ToInt() const {
        return int32_t((((uint32_t(mAlpha) << 8 | uint32_t(mRed)) << 8 | uint32_t(mGreen)) << 8) |
                       uint32_t(mBlue));
    }
    uint32_t ToARGB() const { return uint32_t(ToInt()); }

    bool operator==(const Color&) const = default;
};

}  // namespace Fw
