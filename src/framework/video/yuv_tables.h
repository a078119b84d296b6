#pragma once
// Video-range BT.601 YUV to full-range RGB through integer tables in 16.16 fixed point,
// built once per process; two pixels share each chroma sample. Internal to the video
// images (and their benchmark).
#include <cstdint>

namespace Fw {

struct YuvTableSet {
    // clip[j + 227] for j in -227..481.
    std::uint8_t clip[709];
    std::int32_t rv[256];
    std::int32_t bu[256];
    std::int32_t gu[256];
    std::int32_t gv[256];
};

const YuvTableSet& YuvTables();

// 4:2:0 planes of a picture.
struct YuvPlanes {
    const unsigned char* y;
    int y_stride;
    const unsigned char* u;
    int u_stride;
    const unsigned char* v;
    int v_stride;
    int width;
    int height;
};

// Writes blue, green and red of each 32-bit pixel (alpha untouched), or with alpha set
// only the alpha byte from the blue value; pitch in bytes.
void ConvertYuvToPixels(const YuvPlanes& planes, unsigned char* pixels, int pitch, bool alpha);

}  // namespace Fw
