#pragma once
// The template behind the sixteen textured fillers of each destination layout: one function
// per combination of features, so no per-pixel code tests a feature. Internal.
#include <utility>

#include <type_traits>

#include "framework/triangles/blend_runs.h"
#include "framework/triangles/dest_formats.h"
#include "framework/triangles/span_walk.h"

namespace Fw::triangles {

// The kernel that draws whole point-sampled blended triangles over Dest, or null where only
// span kernels serve (or the texture is too large for gather indices).
template <class Dest>
inline WideTriangleRows WidestTriangleRows(const FillerTexture& texture) {
    const WideTriangleKernels* const wide = wide_kernels.triangles;
    if (wide == nullptr || texture.pixel_count > 0x7FFFFFFFu) return nullptr;
    return std::is_same_v<Dest, DestArgb> ? wide->argb : wide->rgb888;
}

// Draws a point-sampled blended triangle over Dest with one call of the kernel for both halves.
template <class Dest>
inline void BlendTrianglePoint(const FillerVertex* vertices, void* dest_bits, int32_t dest_pitch,
                               const FillerTexture& texture, WideTriangleRows kernel) {
    using Pixel = typename Dest::Pixel;
    // Every field is set by the first half (and the kernel is called only after one).
    TriangleRows triangle;
    int halves = 0;
    WalkTriangleHalves<Pixel, WalkKind<false, true, false>>(
        vertices, dest_bits, dest_pitch, [&](const TriangleHalf<Pixel>& half) {
            const int32_t rows = half.end - half.first;
            RowRun& run = triangle.run;
            if (halves++ == 0) {
                run = RowRunOf(half);
                triangle.upper_rows = rows;
                triangle.lower_x = half.x_short;
                triangle.lower_slope = half.slope_short;
                return;
            }
            // The lower half follows the upper one: its short edge taken back to the first row.
            triangle.lower_x = Sub(half.x_short, Wrap(uint32_t(run.rows) * uint32_t(half.slope_short)));
            triangle.lower_slope = half.slope_short;
            run.rows += rows;
        });
    if (halves > 0) kernel(triangle, texture, &ComposeTexels<Dest, false>, std::ptrdiff_t(dest_pitch) * 2);
}

template <class Dest, int kFeatures>
void TexturedFiller(FillerVertex* vertices, void* dest_bits, int32_t dest_pitch,
                    const FillerTexture* texture, const FillerColor* color) {
    constexpr bool kFiltered = (kFeatures & kFeatureFiltered) != 0;
    constexpr bool kTinted = (kFeatures & kFeatureTinted) != 0;
    constexpr bool kVertexColored = (kFeatures & kFeatureVertexColored) != 0;
    constexpr bool kBlended = (kFeatures & kFeatureBlended) != 0;
    constexpr bool kFactors = kTinted || kVertexColored;
    using Pixel = typename Dest::Pixel;

    // With vertex colours the drawing colour enters once, through the records.
    if constexpr (kTinted && kVertexColored) TintRecords(vertices, *color);
    uint32_t constant[4] = {};
    if constexpr (kTinted && !kVertexColored) {
        constant[kA] = uint32_t(color->a);
        constant[kR] = uint32_t(color->r);
        constant[kG] = uint32_t(color->g);
        constant[kB] = uint32_t(color->b);
    }
    const FillerTexture tex = *texture;
    constexpr bool kWordRuns = std::is_same_v<Dest, DestArgb> || std::is_same_v<Dest, DestRgb888>;
    if constexpr (kBlended && !kFactors && kWordRuns) {
        if constexpr (!kFiltered) {
            if (const WideTriangleRows whole = WidestTriangleRows<Dest>(tex)) {
                BlendTrianglePoint<Dest>(vertices, dest_bits, dest_pitch, tex, whole);
                return;
            }
        }
        SpanBatch<Dest, kFiltered> batch(tex, dest_pitch);
        WalkTriangleSpans<Pixel, WalkKind<false, true, kFiltered>>(
            vertices, dest_bits, dest_pitch,
            [&](Pixel* pixel, int32_t count, uint32_t* q, const int32_t* step) {
                batch.Add(pixel, count, q[kU], q[kV], uint32_t(step[kU]), uint32_t(step[kV]));
            },
            !batch.FetchesAhead());
        return;
    }

    auto compose = [](Pixel* pixel, uint32_t source, uint32_t source_alpha) {
        if (source_alpha >= 240) {
            *pixel = Dest::Opaque(source);
        } else {
            *pixel = Dest::template Blend<kFiltered>(*pixel, source, source_alpha);
        }
    };

    WalkTriangle<Pixel, WalkKind<kVertexColored, true, kFiltered>>(
        vertices, dest_bits, dest_pitch, [&](Pixel* pixel, const uint32_t* q) {
            uint32_t sample;
            if constexpr (kFiltered) {
                sample = SampleBilinear(tex, int32_t(q[kU]), int32_t(q[kV]));
            } else {
                sample = SamplePoint(tex, q[kU], q[kV]);
            }
            const uint32_t texel_alpha = sample >> 24;
            if constexpr (!kFactors) {
                if constexpr (!kBlended) {
                    *pixel = Dest::Opaque(sample);
                } else if (texel_alpha > 8) {
                    compose(pixel, sample, texel_alpha);
                }
            } else {
                uint32_t k[4];
                for (int i = kA; i <= kB; ++i) k[i] = kVertexColored ? q[i] >> 16 : constant[i];
                uint32_t source_alpha;
                if constexpr (kBlended) {
                    if (texel_alpha <= 8) return;
                    source_alpha = (k[kA] * texel_alpha) >> 8;
                } else {
                    source_alpha = (k[kA] * 255) >> 8;
                }
                uint32_t modulated = Modulate(sample, k[kR], k[kG], k[kB]);
                // A bilinear sample is premultiplied: keep it so after the factors.
                if constexpr (kFiltered) modulated = Modulate(modulated, k[kA], k[kA], k[kA]);
                compose(pixel, modulated, source_alpha);
            }
        });
}

// Writes the sixteen textured slots of Dest's block.
template <class Dest, int... kFeatures>
void InstallTexturedBlock(TriangleFiller* table, std::integer_sequence<int, kFeatures...>) {
    ((table[Dest::kBlock + kFeatureTextured + kFeatures] = &TexturedFiller<Dest, kFeatures>), ...);
}

template <class Dest>
void InstallTexturedBlock(TriangleFiller* table) {
    InstallTexturedBlock<Dest>(table, std::make_integer_sequence<int, 16>());
}

}  // namespace Fw::triangles
