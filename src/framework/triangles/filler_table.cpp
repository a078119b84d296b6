#include "framework/triangles/filler_install.h"
#include "framework/triangles/wide_runs.h"

namespace Fw {

TriangleFiller TriangleFillerTable[kTriangleFillerCount] = {};

void EmptyTriangleFiller(FillerVertex*, void*, int32_t, const FillerTexture*, const FillerColor*) {}

int BlendedRowPixelsAtATime() {
    if (triangles::Avx512PointRuns() != nullptr) return 16;
    return triangles::Avx2PointRuns() != nullptr ? 8 : 4;
}

void InitTriangleFillers() {
    // Built aside and copied, so that a second call never shows a slot in between.
    TriangleFiller table[kTriangleFillerCount];
    for (TriangleFiller& slot : table) slot = &EmptyTriangleFiller;
    triangles::InstallUntexturedFillers(table);
    triangles::InstallTexturedFillersArgb(table);
    triangles::InstallTexturedFillersRgb888(table);
    triangles::InstallTexturedFillersRgb565(table);
    triangles::InstallTexturedFillersRgb555(table);
    for (int i = 0; i < kTriangleFillerCount; ++i) TriangleFillerTable[i] = table[i];
}

}  // namespace Fw
