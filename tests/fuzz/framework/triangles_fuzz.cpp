// Feeds raw vertex records (any float bits, NaN and infinities included), drawing states and
// a clip rectangle to the triangle rasterizer over a destination of exactly its own size, so
// that any write outside it is caught.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/triangles/rasterize.h"

namespace {

struct Reader {
    const uint8_t* data;
    size_t size;
    template <class T>
    T take() {
        T value{};
        const size_t n = size < sizeof(T) ? size : sizeof(T);
        std::memcpy(&value, data, n);
        data += n;
        size -= n;
        return value;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool initialised = (Fw::InitTriangleFillers(), true);
    (void)initialised;
    Reader in{data, size};
    const uint8_t states = in.take<uint8_t>();
    const int32_t formats[4] = {Fw::kFormatArgb8888, Fw::kFormatRgb888, Fw::kFormatRgb565, Fw::kFormatRgb555};
    const int32_t format = formats[states & 3];
    const bool textured = (states & 4) != 0;
    const int32_t filter = (states >> 3) & 1;
    const int32_t vertex_colors = (states >> 4) & 1;
    const uint32_t packed_color = in.take<uint32_t>();
    const Fw::DrawColor color{int32_t((packed_color >> 16) & 0xFF), int32_t((packed_color >> 8) & 0xFF),
                              int32_t(packed_color & 0xFF), int32_t(packed_color >> 24)};
    Fw::TriangleClipRect clip;
    clip.x = in.take<int8_t>();
    clip.y = in.take<int8_t>();
    clip.width = in.take<int8_t>();
    clip.height = in.take<int8_t>();

    const int width = 1 + in.take<uint8_t>() % 48;
    const int height = 1 + in.take<uint8_t>() % 48;
    const int bytes_per_pixel = Fw::BytesPerPixel(format);
    std::vector<uint8_t> pixels(size_t(width) * height * bytes_per_pixel, 0x5A);
    Fw::ImageView dest{width, height, width * bytes_per_pixel, format, pixels.data()};

    std::vector<uint32_t> texels(16);
    for (uint32_t& texel : texels) texel = in.take<uint32_t>();
    Fw::ImageView texture{4, 4, 16, Fw::kFormatArgb8888, texels.data()};

    std::vector<Fw::TriangleVertex> vertices(in.size / sizeof(Fw::TriangleVertex));
    if (!vertices.empty()) std::memcpy(vertices.data(), in.data, vertices.size() * sizeof(Fw::TriangleVertex));
    Fw::RasterizeTriangles(vertices.data(), int32_t(vertices.size()), textured ? &texture : nullptr, color, 0,
                           clip, dest, filter, vertex_colors);
    return 0;
}
