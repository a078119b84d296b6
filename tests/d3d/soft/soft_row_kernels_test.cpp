// The row kernels against the per-pixel blend rule, on the processor's kernels and the
// SSE2 ones: every length up to a few vector groups, groups wholly transparent, wholly
// opaque and mixed, targets with and without alpha.
#include "d3d/soft/soft_row_kernels.h"

#include <gtest/gtest.h>

#include <string>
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

// The per-pixel rule for the modulation: mul255 of every channel by k's, masked, set.
uint32_t modulated(uint32_t c, uint32_t k, uint32_t keep, uint32_t set) {
    uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8)
        out |= mul255(ch(c, sh), ch(k, sh)) << sh;
    return (out & keep) | set;
}

TEST(SoftRowKernels, EveryKernelGivesThePerPixelBits) {
    const RowKernels* sets[] = {&row_kernels(), &sse2_row_kernels()};
    Rng rng{77};
    for (const RowKernels* k : sets)
        for (uint32_t alpha_or : {0u, 0xFF000000u})
            for (int n = 0; n <= 37; ++n) {
                const std::vector<uint32_t> src = colours(rng, n);
                std::vector<uint32_t> pm(src.size()), dst(src.size());
                for (size_t i = 0; i < src.size(); ++i) {
                    pm[i] = mul255_word(src[i], src[i] >> 24);
                    dst[i] = rng.next();
                }
                const uint32_t one = rng.next(), a = one >> 24, one_pm = mul255_word(one, a);
                const uint32_t kk = rng.next(), keep = rng.next(), set = rng.next() & ~keep;
                std::vector<uint32_t> want_alpha = dst, want_add = dst, want_fill = dst, want_fill_add = dst;
                std::vector<uint32_t> want_mod(src.size()), want_pm(src.size());
                for (int i = 0; i < n; ++i) {
                    const size_t j = size_t(i);
                    want_alpha[j] = blend_word(SpanBlend::alpha, src[j], dst[j] | alpha_or) | alpha_or;
                    want_add[j] = blend_word(SpanBlend::additive, src[j], dst[j] | alpha_or) | alpha_or;
                    want_fill[j] = blend_word(SpanBlend::alpha, one, dst[j] | alpha_or) | alpha_or;
                    want_fill_add[j] = blend_word(SpanBlend::additive, one, dst[j] | alpha_or) | alpha_or;
                    want_mod[j] = modulated(src[j], kk, keep, set);
                    want_pm[j] = pm[j];
                }
                std::vector<uint32_t> got_alpha = dst, got_add = dst, got_fill = dst, got_fill_add = dst;
                std::vector<uint32_t> got_mod(src.size()), got_pm(src.size());
                k->alpha(got_alpha.data(), src.data(), pm.data(), n, alpha_or);
                k->additive(got_add.data(), src.data(), pm.data(), n, alpha_or);
                k->fill_alpha(got_fill.data(), one_pm, a, n, alpha_or);
                k->fill_additive(got_fill_add.data(), one_pm, n, alpha_or);
                k->modulate(got_mod.data(), src.data(), n, kk, keep, set);
                k->premultiply(got_pm.data(), src.data(), n);
                const std::string where = "length " + std::to_string(n) + (k == sets[1] ? ", SSE2" : "");
                EXPECT_EQ(got_alpha, want_alpha) << "alpha, " << where;
                EXPECT_EQ(got_add, want_add) << "additive, " << where;
                EXPECT_EQ(got_fill, want_fill) << "fill alpha, " << where;
                EXPECT_EQ(got_fill_add, want_fill_add) << "fill additive, " << where;
                EXPECT_EQ(got_mod, want_mod) << "modulate, " << where;
                EXPECT_EQ(got_pm, want_pm) << "premultiply, " << where;
            }
}

}  // namespace
}  // namespace kolta::g::d3d::soft
