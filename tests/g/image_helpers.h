#pragma once
// Small image fixtures for the raster tests: images filled from value lists and raw
// native reads that see every bit (also the x bits that Image::pixel leaves out).
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "g/image.h"
#include "g/pixel.h"

namespace kolta::g::testing {

inline uint32_t raw(Image& image, int32_t x, int32_t y) {
    const Rect one{x, y, x + 1, y + 1};
    Image::Lock l(&image, Image::lock_read);
    image.lock(l, &one, Image::lock_read);
    switch (pixel_size(image.format().type())) {
        case 1: return load<1>(l.bits);
        case 2: return load<2>(l.bits);
        case 3: return load<3>(l.bits);
        default: return load<4>(l.bits);
    }
}

inline void put(Image& image, int32_t x, int32_t y, uint32_t v) {
    const Rect one{x, y, x + 1, y + 1};
    Image::Lock l(&image, Image::lock_read_write);
    image.lock(l, &one, Image::lock_read_write);
    switch (pixel_size(image.format().type())) {
        case 1: store<1>(l.bits, v); break;
        case 2: store<2>(l.bits, v); break;
        case 3: store<3>(l.bits, v); break;
        default: store<4>(l.bits, v); break;
    }
}

// An image of the type whose pixels, row by row, are the given native values (the rest 0).
inline std::unique_ptr<ImageRow> make_image(int32_t type, int32_t w, int32_t h,
                                            std::initializer_list<uint32_t> values = {}) {
    auto image = std::make_unique<ImageRow>();
    image->reset(w, h, PelFmt(type));
    int32_t i = 0;
    for (uint32_t v : values) {
        put(*image, i % w, i / w, v);
        ++i;
    }
    return image;
}

inline std::vector<uint32_t> all_pixels(Image& image) {
    std::vector<uint32_t> out;
    for (int32_t y = 0; y < image.height(); ++y)
        for (int32_t x = 0; x < image.width(); ++x) out.push_back(raw(image, x, y));
    return out;
}

}  // namespace kolta::g::testing
