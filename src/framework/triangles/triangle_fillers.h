#pragma once
// The records through which one triangle reaches a filler, and the process-wide table of the
// 128 generated fillers. Everything past the driver computes in signed 32-bit 16.16 fixed point.
#include <cstdint>

namespace Fw {

// The driver's input vertex, packed in arrays as 20-byte records.
struct TriangleVertex {
    float x;
    float y;
    float u;  // 0 at the texture's left edge, 1 at its right edge
    float v;  // 0 at the texture's top, 1 at its bottom
    uint32_t color;  // 0xAARRGGBB
};
static_assert(sizeof(TriangleVertex) == 20);

// One corner as a filler sees it: positions, colour channels (shifted left by 16) and
// texel coordinates (already scaled to texels), all 16.16.
struct FillerVertex {
    int32_t x;
    int32_t y;
    int32_t a;
    int32_t r;
    int32_t g;
    int32_t b;
    int32_t u;
    int32_t v;
};
static_assert(sizeof(FillerVertex) == 32);

struct FillerTexture {
    const uint32_t* bits;  // width texels a row, rows one after another
    int32_t width;
    uint32_t pixel_count;  // width x height; bounds every texel index
    // Null, or the same texels weighed for blending over opaque ARGB pixels (WeighTexel), which
    // the kernels that take them read at the same indices.
    const uint32_t* weighed = nullptr;
};

// The drawing colour, alpha first.
struct FillerColor {
    int32_t a;
    int32_t r;
    int32_t g;
    int32_t b;
};

// Draws the triangle of three consecutive records. It may change the records it is given.
using TriangleFiller = void (*)(FillerVertex* vertices, void* dest_bits, int32_t dest_pitch,
                                const FillerTexture* texture, const FillerColor* color);

// Index: destination block (0x00 ARGB with alpha, 0x20 RGB 888, 0x40 RGB 565, 0x60 RGB 555)
// plus the feature bits below.
inline constexpr int kFeatureTextured = 16;
inline constexpr int kFeatureBlended = 8;
inline constexpr int kFeatureVertexColored = 4;
inline constexpr int kFeatureTinted = 2;
inline constexpr int kFeatureFiltered = 1;
inline constexpr int kTriangleFillerCount = 128;

// Empty until InitTriangleFillers runs at start-up, unchanged afterwards.
extern TriangleFiller TriangleFillerTable[kTriangleFillerCount];

// Writes all 128 slots; calling it again writes the same values.
void InitTriangleFillers();

// The pixels this processor's blended, point-sampled textured rows are drawn at a time:
// 16 (AVX-512), 8 (AVX2) or 4.
int BlendedRowPixelsAtATime();

// Keeps the blended textured rows to at most pixels at a time (16, 8 or 4), as on a processor
// without the wider instructions, from the next InitTriangleFillers on; the pixels come out the
// same. For measuring and testing the narrower kernels on a wide processor.
void LimitBlendedRowPixels(int pixels);

// Draws nothing.
void EmptyTriangleFiller(FillerVertex* vertices, void* dest_bits, int32_t dest_pitch,
                         const FillerTexture* texture, const FillerColor* color);

}  // namespace Fw
