#pragma once
// Blended runs of 32-bit pixels eight at a time in AVX2 (sixteen in AVX-512), point-sampled (texel indices in vector
// lanes, texels read through windows loaded whole where the lanes lie close together) or bilinear.
// Internal to the fillers. Declarations only: the kernels live in files compiled for AVX2 or
// AVX-512, which must not share inline code with the rest.
#include <cstddef>
#include <cstdint>

#include "framework/triangles/triangle_fillers.h"

namespace Fw::triangles {

// Draws count pixels (at most sixteen) with the given texels by the per-pixel rule; the wide
// kernels hand back a group they cannot blend in lanes.
using ComposeGroup = void (*)(uint32_t* pixel, const uint32_t* texels, int32_t count);

// count pixels from pixel rightwards, the first sampled at (u, v).
struct PointSpan {
    uint32_t* pixel;
    int32_t count;
    uint32_t u;
    uint32_t v;
};

// Draws the spans of one triangle, stepping every span by (du, dv) a pixel. ahead: the bytes
// from a pixel to the one two rows below, which a kernel that fetches ahead has on its way
// from memory while it draws.
using WidePointSpans = void (*)(const PointSpan* spans, int32_t span_count, uint32_t du, uint32_t dv,
                                const FillerTexture& texture, ComposeGroup compose, std::ptrdiff_t ahead);

struct WidePointRuns {
    WidePointSpans argb;
    WidePointSpans rgb888;
    // The kernels fetch the rows ahead themselves; the walk need not.
    bool fetch_ahead;
};

// Null where the processor lacks AVX2. The kernels take textures of at most 2^31 texels.
const WidePointRuns* Avx2PointRuns();

// The same sixteen pixels at a time; null where the processor lacks AVX-512 (F and BW).
const WidePointRuns* Avx512PointRuns();

// The same for bilinear sampling, whose coordinates start half a texel lower; the hand-back
// takes samples premultiplied by their alpha.
const WidePointRuns* Avx2BilinearRuns();

}  // namespace Fw::triangles
