// The row kernels against the per-pixel blend rule, on the processor's kernels and the
// SSE2 ones: every length up to a few vector groups, groups wholly transparent, wholly
// opaque and mixed, targets with and without alpha.
#include "d3d/soft/soft_row_kernels.h"

#include <gtest/gtest.h>

#include <vector>

#include "d3d/soft/soft_color.h"

namespace kolta::g::d3d::soft {
namespace {

struct Rng {
    uint32_t state;
    uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8 | state << 24;
    }
};

// Colours whose alphas come in runs of 0, 255 and anything, so that whole groups of
// either kind occur at every offset.
std::vector<uint32_t> colours(Rng& rng, int n) {
    std::vector<uint32_t> out(size_t(n) + 1);
    for (int i = 0; i < n; ++i) {
        const int run = (i / 8 + int(rng.state & 1)) % 3;
        const uint32_t rgb = rng.next() & 0x00FFFFFFu;
        out[size_t(i)] = rgb | (run == 0 ? 0u : run == 1 ? 0xFF000000u : rng.next() & 0xFF000000u);
    }
    return out;
}

TEST(SoftRowKernels, StraightColoursBlendByThePerPixelRule) {
    const RowKernels* sets[] = {&row_kernels(), &sse2_row_kernels()};
    Rng rng{2024};
    for (const RowKernels* k : sets)
        for (uint32_t alpha_or : {0u, 0xFF000000u})
            for (int n = 0; n <= 37; ++n)
                for (SpanBlend blend : {SpanBlend::alpha, SpanBlend::additive}) {
                    const std::vector<uint32_t> src = colours(rng, n);
                    std::vector<uint32_t> dst(size_t(n) + 1);
                    for (uint32_t& d : dst)
                        d = rng.next();
                    std::vector<uint32_t> expected = dst;
                    for (int i = 0; i < n; ++i)
                        expected[size_t(i)] = blend_word(blend, src[size_t(i)], dst[size_t(i)] | alpha_or) | alpha_or;
                    if (blend == SpanBlend::alpha)
                        k->alpha_straight(dst.data(), src.data(), n, alpha_or);
                    else
                        k->additive_straight(dst.data(), src.data(), n, alpha_or);
                    EXPECT_EQ(dst, expected) << "length " << n << ", alpha_or " << alpha_or << ", "
                                             << (blend == SpanBlend::alpha ? "alpha" : "additive")
                                             << (k == sets[1] ? ", SSE2" : "");
                }
}

}  // namespace
}  // namespace kolta::g::d3d::soft
