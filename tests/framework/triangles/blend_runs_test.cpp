#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "framework/triangles/blend_runs.h"
#include "test_support.h"

namespace {

using namespace Fw::triangles;

// Runs of every length up to a few groups, from random texels (alphas crowded around the skip
// and store limits) over random pixels, sampled partly outside the texture: the four- and
// eight-pixel runs must leave every pixel as the per-pixel rule does.
template <class Dest, class Run>
void ExpectRunsMatchPixels(bool translucent_dest, Run run_kernel) {
    std::mt19937 random(7);
    auto byte = [&] { return uint32_t(random() & 0xFF); };
    const uint32_t alphas[] = {0, 8, 9, 10, 128, 200, 239, 240, 241, 255};
    std::vector<uint32_t> texels(8 * 8);
    for (uint32_t& texel : texels) {
        const uint32_t alpha = random() % 3 == 0 ? byte() : alphas[random() % std::size(alphas)];
        texel = alpha << 24 | (random() & 0xFFFFFF);
    }
    const Fw::FillerTexture texture{texels.data(), 8, uint32_t(texels.size())};
    for (int count = 0; count <= 19; ++count) {
        for (int trial = 0; trial < 40; ++trial) {
            std::vector<uint32_t> run(size_t(count) + 1), pixels(size_t(count) + 1);
            for (size_t i = 0; i < run.size(); ++i) {
                const uint32_t dest_alpha = translucent_dest && random() % 2 == 0 ? byte() : 0xFF;
                run[i] = pixels[i] = dest_alpha << 24 | (random() & 0xFFFFFF);
            }
            const uint32_t u = uint32_t(random() % (10 << 16));
            const uint32_t v = uint32_t(random() % (9 << 16));
            // Steps mostly up to a texel a pixel, some up to three or twenty, some across rows.
            const int32_t du_range = trial % 5 == 0 ? 0x140000 : trial % 3 == 0 ? 0x30000 : 0x10000;
            const int32_t dv_range = trial % 4 == 0 ? 0x20000 : 0x4000;
            const uint32_t du = uint32_t(int32_t(random() % uint32_t(2 * du_range)) - du_range);
            const uint32_t dv = uint32_t(int32_t(random() % uint32_t(2 * dv_range)) - dv_range);
            run_kernel(run.data(), count, u, v, du, dv, texture);
            for (int n = 0; n < count; ++n)
                ComposePoint<Dest>(&pixels[size_t(n)], SamplePoint(texture, u + uint32_t(n) * du, v + uint32_t(n) * dv));
            ASSERT_EQ(run, pixels) << "count " << count << " trial " << trial;
        }
    }
}

template <class Dest>
void ExpectRunsMatchPixels(bool translucent_dest) {
    ExpectRunsMatchPixels<Dest>(translucent_dest, &BlendRunPoint<Dest>);
    const WidePointRuns* wide = Avx2PointRuns();
    if (wide == nullptr) return;
    const WidePointRun kernel = std::is_same_v<Dest, DestArgb> ? wide->argb : wide->rgb888;
    ExpectRunsMatchPixels<Dest>(translucent_dest, [&](uint32_t* pixel, int32_t count, uint32_t u, uint32_t v,
                                                      uint32_t du, uint32_t dv, const Fw::FillerTexture& texture) {
        kernel(pixel, count, u, v, du, dv, texture, &ComposeGroupPoint<Dest>);
    });
}

TEST(TrianglesBlendRuns, RunsOfFourAndEightPixelsMatchThePerPixelBlend) {
    ExpectRunsMatchPixels<DestArgb>(false);
    ExpectRunsMatchPixels<DestArgb>(true);
    ExpectRunsMatchPixels<DestRgb888>(true);
}

}  // namespace
