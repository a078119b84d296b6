#pragma once
// The frame scaler's two row kernels, in the plain build and, where the processor has it, in
// AVX2. Every kernel gives the same pixels as the plain one.
#include <cstdint>

namespace platform {

struct FrameScalerRows {
    // out[i] = source[first[i]] to source[first[i] + 1] by the weight that pair_weights[i]
    // packs as (w << 16) | (256 - w), for i in [0, count); first[] never falls, and
    // source[source_width] and after are never read (a texel pair there has w = 0).
    void (*scale)(const std::uint32_t* source, std::uint32_t* out, const int* first,
                  const std::uint32_t* pair_weights, int count, int source_width);
    // out[i] = upper[i] to lower[i] by w/256, opaque, for i in [0, count).
    void (*mix)(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t w, std::uint32_t* out,
                int count);
};

// A mix of at least this many pixels writes them past the processor's caches: a whole
// picture's rows are read next by the display, not by this program, and an ordinary write
// would first fetch each line it overwrites. Such writes are fenced before the picture is
// handed on (FrameScaler::draw does).
constexpr int kStreamedRow = 256;

// The kernels of the plain build (SSE2 where it has it).
const FrameScalerRows& plain_frame_scaler_rows();
// Null where the processor lacks AVX2.
const FrameScalerRows* avx2_frame_scaler_rows();

}  // namespace platform
