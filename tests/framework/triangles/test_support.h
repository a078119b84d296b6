#pragma once
// Small fixtures for the triangle rasterizer tests: destinations, records in 16.16 and a way
// to run one filler slot over a patch of pixels with constant inputs.
#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/triangles/triangle_fillers.h"

namespace triangles_test {

inline int32_t Fixed(double value) { return int32_t(value * 65536.0); }

inline Fw::FillerVertex Corner(double x, double y, uint32_t argb = 0, int32_t u = 0, int32_t v = 0) {
    Fw::FillerVertex vertex{};
    vertex.x = Fixed(x);
    vertex.y = Fixed(y);
    vertex.a = int32_t((argb >> 24) << 16);
    vertex.r = int32_t(((argb >> 16) & 0xFF) << 16);
    vertex.g = int32_t(((argb >> 8) & 0xFF) << 16);
    vertex.b = int32_t((argb & 0xFF) << 16);
    vertex.u = u;
    vertex.v = v;
    return vertex;
}

inline uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

template <class Pixel>
struct Canvas {
    Canvas(int w, int h, Pixel fill = 0, int pad = 0)
        : width(w), height(h), pitch(int32_t(w * sizeof(Pixel)) + pad) {
        bytes.assign(size_t(pitch) * size_t(h) + sizeof(Pixel), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                std::memcpy(bytes.data() + size_t(y) * pitch + size_t(x) * sizeof(Pixel), &fill, sizeof(Pixel));
    }
    // Only for canvases without padding, whose pixels stay aligned.
    Pixel& at(int x, int y) { return *reinterpret_cast<Pixel*>(bytes.data() + size_t(y) * pitch + size_t(x) * sizeof(Pixel)); }
    void* bits() { return bytes.data(); }

    int width;
    int height;
    int32_t pitch;
    std::vector<unsigned char> bytes;
};

struct Texture {
    Texture(int w, int h, std::vector<uint32_t> texels) : width(w), data(std::move(texels)) {
        record = Fw::FillerTexture{data.data(), w, uint32_t(w * h)};
    }
    int width;
    std::vector<uint32_t> data;
    Fw::FillerTexture record;
};

// Runs table slot `slot` over the triangle (0,0) (8,0) (0,8) on an 8x8 destination filled with
// `dest`, every vertex carrying `vertex_argb` and the texel coordinates (u, v); returns pixel (1, 1).
template <class Pixel>
Pixel RunSlot(int slot, Pixel dest, const Texture& texture, Fw::FillerColor color,
              uint32_t vertex_argb = 0xFFFFFFFF, int32_t u = 0x8000, int32_t v = 0x8000) {
    Canvas<Pixel> canvas(8, 8, dest);
    Fw::FillerVertex vertices[3] = {Corner(0, 0, vertex_argb, u, v), Corner(8, 0, vertex_argb, u, v),
                                    Corner(0, 8, vertex_argb, u, v)};
    Fw::TriangleFillerTable[slot](vertices, canvas.bits(), canvas.pitch, &texture.record, &color);
    return canvas.at(1, 1);
}

}  // namespace triangles_test
