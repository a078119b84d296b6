#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "framework/triangles/blend_runs.h"
#include "test_support.h"

namespace {

using namespace Fw::triangles;

// Runs of every length up to a few groups, from random texels (alphas crowded around the skip
// and store limits) over random pixels, sampled partly outside the texture: the four-pixel run
// must leave every pixel as the per-pixel rule does.
template <class Dest>
void ExpectRunsMatchPixels(bool translucent_dest) {
    std::mt19937 random(7);
    auto byte = [&] { return uint32_t(random() & 0xFF); };
    const uint32_t alphas[] = {0, 8, 9, 10, 128, 200, 239, 240, 241, 255};
    std::vector<uint32_t> texels(8 * 8);
    for (uint32_t& texel : texels) {
        const uint32_t alpha = random() % 3 == 0 ? byte() : alphas[random() % std::size(alphas)];
        texel = alpha << 24 | (random() & 0xFFFFFF);
    }
    const Fw::FillerTexture texture{texels.data(), 8, uint32_t(texels.size())};
    for (int count = 0; count <= 13; ++count) {
        for (int trial = 0; trial < 40; ++trial) {
            std::vector<uint32_t> run(size_t(count) + 1), pixels(size_t(count) + 1);
            for (size_t i = 0; i < run.size(); ++i) {
                const uint32_t dest_alpha = translucent_dest && random() % 2 == 0 ? byte() : 0xFF;
                run[i] = pixels[i] = dest_alpha << 24 | (random() & 0xFFFFFF);
            }
            const uint32_t u = uint32_t(random() % (10 << 16));
            const uint32_t v = uint32_t(random() % (9 << 16));
            const uint32_t du = uint32_t(int32_t(random() % 0x20000) - 0x10000);
            const uint32_t dv = uint32_t(int32_t(random() % 0x8000) - 0x4000);
            BlendRunPoint<Dest>(run.data(), count, u, v, du, dv, texture);
            for (int n = 0; n < count; ++n)
                ComposePoint<Dest>(&pixels[size_t(n)], SamplePoint(texture, u + uint32_t(n) * du, v + uint32_t(n) * dv));
            ASSERT_EQ(run, pixels) << "count " << count << " trial " << trial;
        }
    }
}

TEST(TrianglesBlendRuns, FourPixelRunsMatchThePerPixelBlend) {
    ExpectRunsMatchPixels<DestArgb>(false);
    ExpectRunsMatchPixels<DestArgb>(true);
    ExpectRunsMatchPixels<DestRgb888>(true);
}

}  // namespace
