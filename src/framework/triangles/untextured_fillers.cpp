// Gouraud-shaded triangles without a texture, plain and tinted, for every destination layout.
#include "framework/triangles/dest_formats.h"
#include "framework/triangles/filler_install.h"
#include "framework/triangles/span_walk.h"

namespace Fw::triangles {
namespace {

template <class Dest, bool kTinted>
void UntexturedFiller(FillerVertex* vertices, void* dest_bits, int32_t dest_pitch,
                      const FillerTexture*, const FillerColor* color) {
    if constexpr (kTinted) TintRecords(vertices, *color);
    using Pixel = typename Dest::Pixel;
    WalkTriangle<Pixel, WalkKind<true, false, false>>(
        vertices, dest_bits, dest_pitch, [](Pixel* pixel, const uint32_t* q) {
            const uint32_t alpha = q[kA];
            if (alpha > 0xF00000u) {
                *pixel = Dest::Opaque((q[kR] & 0xFF0000u) | ((q[kG] >> 8) & 0xFF00u) | ((q[kB] >> 16) & 0xFFu));
            } else if (alpha > 0x80000u) {
                *pixel = Dest::BlendVertexColor(*pixel, alpha >> 16, q[kR], q[kG], q[kB]);
            }
        });
}

template <class Dest>
void InstallBlock(TriangleFiller* table) {
    constexpr int b = Dest::kBlock;
    for (int slot : {b + 4, b + 5, b + 12, b + 13}) table[slot] = &UntexturedFiller<Dest, false>;
    for (int slot : {b + 6, b + 7, b + 14, b + 15}) table[slot] = &UntexturedFiller<Dest, true>;
}

}  // namespace

void InstallUntexturedFillers(TriangleFiller* table) {
    InstallBlock<DestArgb>(table);
    InstallBlock<DestRgb888>(table);
    InstallBlock<DestRgb565>(table);
    InstallBlock<DestRgb555>(table);
}

}  // namespace Fw::triangles
