#include "framework/triangles/filler_install.h"
#include "framework/triangles/wide_runs.h"

namespace Fw {

TriangleFiller TriangleFillerTable[kTriangleFillerCount] = {};

void EmptyTriangleFiller(FillerVertex*, void*, int32_t, const FillerTexture*, const FillerColor*) {}

namespace {

int pixels_limit = 16;

triangles::WideKernels ChooseWideKernels() {
    if (pixels_limit >= 16) {
        if (const triangles::WidePointRuns* runs = triangles::Avx512PointRuns())
            return {runs, triangles::Avx2BilinearRuns(), triangles::Avx512TriangleRows(), 16};
    }
    if (pixels_limit >= 8) {
        if (const triangles::WidePointRuns* runs = triangles::Avx2PointRuns())
            return {runs, triangles::Avx2BilinearRuns(), triangles::Avx2TriangleRows(), 8};
    }
    return {nullptr, nullptr, nullptr, 4};
}

}  // namespace

triangles::WideKernels triangles::wide_kernels = ChooseWideKernels();

int BlendedRowPixelsAtATime() { return triangles::wide_kernels.pixels; }

void LimitBlendedRowPixels(int pixels) { pixels_limit = pixels; }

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
    // Written only when the limit changed it: fillers drawing meanwhile read it.
    if (const triangles::WideKernels chosen = ChooseWideKernels(); !(chosen == triangles::wide_kernels))
        triangles::wide_kernels = chosen;
}

}  // namespace Fw
