// Textured fillers for 32-bit destinations with no alpha to keep.
#include "framework/triangles/filler_install.h"
#include "framework/triangles/textured_filler.h"

namespace Fw::triangles {

void InstallTexturedFillersRgb888(TriangleFiller* table) {
    InstallTexturedBlock<DestRgb888>(table);
    // The two fillers that never read the destination are the ARGB block's very functions.
    table[DestRgb888::kBlock + kFeatureTextured] = &TexturedFiller<DestArgb, 0>;
    table[DestRgb888::kBlock + kFeatureTextured + kFeatureFiltered] = &TexturedFiller<DestArgb, kFeatureFiltered>;
}

}  // namespace Fw::triangles
