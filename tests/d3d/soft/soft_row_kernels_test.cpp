// The row kernels against the per-pixel blend rule, on the kernels of every instruction set
// the processor has: every length up to a few vector groups, groups wholly transparent, wholly
// opaque, of no colour at all and mixed, targets with and without alpha. The word blends
// against the general path's rule.
#include "d3d/soft/soft_row_kernels.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "d3d/soft/soft_color.h"
#include "d3d/soft/soft_shading.h"

namespace kolta::g::d3d::soft {
namespace {

struct Rng {
    uint32_t state;
    uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8 | state << 24;
    }
};

// Colours whose alphas come in runs of 0, 255 and anything, and runs of no colour at all,
// so that whole groups of each kind occur at every offset.
std::vector<uint32_t> colours(Rng& rng, int n) {
    std::vector<uint32_t> out(size_t(n) + 1);
    for (int i = 0; i < n; ++i) {
        const int run = (i / 8 + int(rng.state & 1)) % 4;
        const uint32_t rgb = run == 3 ? 0u : rng.next() & 0x00FFFFFFu;
        out[size_t(i)] = rgb | (run == 0 || run == 3 ? 0u : run == 1 ? 0xFF000000u : rng.next() & 0xFF000000u);
    }
    return out;
}

// The kernels of every instruction set the processor has.
struct KernelSet {
    const RowKernels* kernels;
    const char* name;
};

std::vector<KernelSet> kernel_sets() {
    std::vector<KernelSet> out{{&sse2_row_kernels(), "SSE2"}};
    if (const RowKernels* k = avx2_row_kernels())
        out.push_back({k, "AVX2"});
    if (const RowKernels* k = avx512_row_kernels())
        out.push_back({k, "AVX-512"});
    return out;
}

const char* name(SpanBlend blend) {
    switch (blend) {
    case SpanBlend::alpha:
        return "alpha";
    case SpanBlend::additive:
        return "additive";
    case SpanBlend::premultiplied:
        return "premultiplied";
    case SpanBlend::alpha_max:
        return "alpha_max";
    default:
        return "other";
    }
}

TEST(SoftRowKernels, StraightColoursBlendByThePerPixelRule) {
    const std::vector<KernelSet> sets = kernel_sets();
    Rng rng{2024};
    for (const auto& [k, set_name] : sets)
        for (uint32_t alpha_or : {0u, 0xFF000000u})
            for (int n = 0; n <= 37; ++n)
                for (SpanBlend blend :
                     {SpanBlend::alpha, SpanBlend::additive, SpanBlend::premultiplied, SpanBlend::alpha_max}) {
                    const std::vector<uint32_t> src = colours(rng, n);
                    std::vector<uint32_t> dst(size_t(n) + 1);
                    for (uint32_t& d : dst)
                        d = rng.next();
                    std::vector<uint32_t> expected = dst;
                    for (int i = 0; i < n; ++i)
                        expected[size_t(i)] = blend_word(blend, src[size_t(i)], dst[size_t(i)] | alpha_or) | alpha_or;
                    const auto kernel = blend == SpanBlend::alpha           ? k->alpha_straight
                                        : blend == SpanBlend::additive      ? k->additive_straight
                                        : blend == SpanBlend::premultiplied ? k->premultiplied
                                                                            : k->alpha_max;
                    kernel(dst.data(), src.data(), n, alpha_or);
                    EXPECT_EQ(dst, expected) << "length " << n << ", alpha_or " << alpha_or << ", " << name(blend)
                                             << ", " << set_name;
                }
}

// The word blends against the rule of the general path, channel by channel, with the
// factors and operations each kind stands for.
TEST(SoftBlendWord, EveryKindGivesTheGeneralRule) {
    struct Kind {
        SpanBlend blend;
        DWORD src, dst, op, src_alpha, dst_alpha, op_alpha;
    };
    const Kind kinds[] = {
        {SpanBlend::alpha, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, D3DBLEND_SRCALPHA,
         D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
        {SpanBlend::additive, D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_ADD, D3DBLEND_SRCALPHA, D3DBLEND_ONE,
         D3DBLENDOP_ADD},
        {SpanBlend::premultiplied, D3DBLEND_ONE, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, D3DBLEND_ONE,
         D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
        {SpanBlend::alpha_max, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, D3DBLEND_ONE, D3DBLEND_ZERO,
         D3DBLENDOP_MAX},
    };
    Rng rng{5};
    const uint32_t edges[] = {0u, 0xFFFFFFFFu, 0xFF000000u, 0x00FFFFFFu, 0x01010101u, 0x80808080u, 0x7F7F7F7Fu};
    for (const Kind& kind : kinds)
        for (int i = 0; i < 20000; ++i) {
            const uint32_t c = i < 49 ? edges[i % 7] : rng.next() ^ rng.next() << 8;
            const uint32_t d = i < 49 ? edges[i / 7] : rng.next() ^ rng.next() << 8;
            uint32_t want = 0;
            for (int sh = 0; sh < 24; sh += 8)
                want |= blend_channel(kind.op, kind.src, kind.dst, c, d, sh) << sh;
            want |= blend_channel(kind.op_alpha, kind.src_alpha, kind.dst_alpha, c, d, 24) << 24;
            ASSERT_EQ(blend_word(kind.blend, c, d), want) << name(kind.blend) << std::hex << " colour " << c
                                                          << " over " << d;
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
    const std::vector<KernelSet> sets = kernel_sets();
    Rng rng{77};
    for (const auto& [k, set_name] : sets)
        for (uint32_t alpha_or : {0u, 0xFF000000u})
            for (int n = 0; n <= 37; ++n) {
                const std::vector<uint32_t> src = colours(rng, n);
                // The blend copy: the colour channels premultiplied, the alpha as it is.
                std::vector<uint32_t> pm(src.size()), dst(src.size());
                for (size_t i = 0; i < src.size(); ++i) {
                    pm[i] = (mul255_word(src[i], src[i] >> 24) & 0x00FFFFFFu) | (src[i] & 0xFF000000u);
                    dst[i] = rng.next();
                }
                const uint32_t one = rng.next(), a = one >> 24, one_pm = mul255_word(one, a);
                const uint32_t kk = rng.next(), keep = rng.next(), set = rng.next() & ~keep;
                std::vector<uint32_t> want_alpha = dst, want_add = dst, want_fill = dst, want_fill_add = dst,
                                      want_fill_max = dst;
                std::vector<uint32_t> want_mod(src.size()), want_pm(src.size());
                for (int i = 0; i < n; ++i) {
                    const size_t j = size_t(i);
                    want_alpha[j] = blend_word(SpanBlend::alpha, src[j], dst[j] | alpha_or) | alpha_or;
                    want_add[j] = blend_word(SpanBlend::additive, src[j], dst[j] | alpha_or) | alpha_or;
                    want_fill[j] = blend_word(SpanBlend::alpha, one, dst[j] | alpha_or) | alpha_or;
                    want_fill_add[j] = blend_word(SpanBlend::additive, one, dst[j] | alpha_or) | alpha_or;
                    want_fill_max[j] = blend_word(SpanBlend::alpha_max, one, dst[j] | alpha_or) | alpha_or;
                    want_mod[j] = modulated(src[j], kk, keep, set);
                    want_pm[j] = pm[j];
                }
                std::vector<uint32_t> got_alpha = dst, got_add = dst, got_fill = dst, got_fill_add = dst,
                                      got_fill_max = dst;
                std::vector<uint32_t> got_mod(src.size()), got_pm(src.size());
                k->alpha(got_alpha.data(), pm.data(), n, alpha_or);
                k->additive(got_add.data(), pm.data(), n, alpha_or);
                k->fill_alpha(got_fill.data(), one_pm, a, n, alpha_or);
                k->fill_additive(got_fill_add.data(), one_pm, n, alpha_or);
                k->fill_alpha_max(got_fill_max.data(), one_pm, one, n, alpha_or);
                k->modulate(got_mod.data(), src.data(), n, kk, keep, set);
                k->blend_copy(got_pm.data(), src.data(), n);
                const std::string where = "length " + std::to_string(n) + ", " + set_name;
                EXPECT_EQ(got_alpha, want_alpha) << "alpha, " << where;
                EXPECT_EQ(got_add, want_add) << "additive, " << where;
                EXPECT_EQ(got_fill, want_fill) << "fill alpha, " << where;
                EXPECT_EQ(got_fill_add, want_fill_add) << "fill additive, " << where;
                EXPECT_EQ(got_fill_max, want_fill_max) << "fill alpha max, " << where;
                EXPECT_EQ(got_mod, want_mod) << "modulate, " << where;
                EXPECT_EQ(got_pm, want_pm) << "blend copy, " << where;
            }
}

// A block of rows through blend_rows against the kernel called row by row: every kernel it
// runs, widths up to a few vector groups, rows further apart than they are wide (the words
// between them untouched), the rows fetched ahead within the block, up to it and past it.
TEST(SoftRowKernels, BlockOfRowsGivesTheKernelsBitsRowByRow) {
    const std::vector<KernelSet> sets = kernel_sets();
    Rng rng{909};
    constexpr int kRows = 5;
    for (const auto& [k, set_name] : sets)
        for (uint32_t alpha_or : {0u, 0xFF000000u})
            for (RowBlend blend :
                 {RowBlend::copy, RowBlend::alpha, RowBlend::additive, RowBlend::premultiplied, RowBlend::alpha_max})
                for (int n = 0; n <= 37; ++n) {
                    const size_t dst_stride = size_t(n) + 5, src_stride = size_t(n) + 3;
                    std::vector<uint32_t> src;
                    for (int y = 0; y < kRows; ++y) {
                        std::vector<uint32_t> row = colours(rng, int(src_stride));
                        src.insert(src.end(), row.begin(), row.begin() + std::ptrdiff_t(src_stride));
                    }
                    std::vector<uint32_t> dst(dst_stride * kRows);
                    for (uint32_t& d : dst)
                        d = rng.next();
                    std::vector<uint32_t> want = dst;
                    const auto kernel = blend == RowBlend::copy            ? k->copy
                                        : blend == RowBlend::alpha         ? k->alpha
                                        : blend == RowBlend::additive      ? k->additive
                                        : blend == RowBlend::premultiplied ? k->premultiplied
                                                                           : k->alpha_max;
                    for (int y = 0; y < kRows; ++y)
                        kernel(want.data() + size_t(y) * dst_stride, src.data() + size_t(y) * src_stride, n, alpha_or);
                    const int fetchable = n % 3 == 0 ? 0 : n % 3 == 1 ? kRows : kRows + 2;
                    k->blend_rows(blend, RowBlock{dst.data(), dst_stride, src.data(), src_stride, n, kRows, fetchable},
                                  alpha_or);
                    EXPECT_EQ(dst, want) << "length " << n << ", alpha_or " << alpha_or << ", kernel "
                                         << int(blend) << ", " << set_name;
                }
}

// The fused modulate-and-blend kernel against its plain twin, the modulation followed by the
// straight blend (and, under an "alpha > 0" test on a target without alpha, the words under
// transparent colours given back): word for word, with factors that fade to nothing, keep
// the texels whole or tint them, over targets whose words hold every alpha. The fades (colour
// channels kept) include alphas near both ends and alphas set or masked by keep and set, as
// groups of opaque texels take their own products there: besides the colours of every alpha,
// pictures of opaque texels with now and then one of another alpha.
TEST(SoftRowKernels, FusedModulateAndBlendGivesThePlainTwinsWords) {
    const std::vector<KernelSet> sets = kernel_sets();
    Rng rng{4242};
    struct Factor {
        uint32_t k, keep, set;
    };
    const Factor factors[] = {{0x80FFFFFFu, 0xFFFFFFFFu, 0u},  {0xFFFFFFFFu, 0xFFFFFFFFu, 0u},
                              {0x00FFFFFFu, 0xFFFFFFFFu, 0u},  {0x96FFFFFFu, 0xFF000000u, 0x00102030u},
                              {0x40C08020u, 0xFFFFFFFFu, 0u},  {0xFF000000u, 0xFF000000u, 0u},
                              {0x01FFFFFFu, 0xFFFFFFFFu, 0u},  {0xFEFFFFFFu, 0xFFFFFFFFu, 0u},
                              {0x80FFFFFFu, 0xFFFFFFFFu, 0x40000000u}, {0xFFFFFFFFu, 0x0FFFFFFFu, 0u},
                              {0x32FFFFFFu, 0xFFFFFFFFu, 0x00000001u}};
    for (const auto& [k, set_name] : sets)
        for (uint32_t alpha_or : {0u, 0xFF000000u})
            for (uint32_t keep_clear : {0u, 1u})
                for (const Factor& f : factors)
                    for (int n = 0; n <= 37 * 2; ++n) {
                        std::vector<uint32_t> src = colours(rng, n / 2);
                        if (n % 2) {
                            src.assign(size_t(n / 2) + 1, 0u);
                            for (size_t i = 0; i < src.size(); ++i)
                                src[i] = (rng.next() & 0x00FFFFFFu) | (i % 11 == 10 ? rng.next() << 24 : 0xFF000000u);
                        }
                        const int length = n / 2;
                        std::vector<uint32_t> dst(size_t(length) + 1);
                        for (uint32_t& d : dst)
                            d = rng.next();
                        std::vector<uint32_t> want = dst, colour(src.size());
                        sse2_row_kernels().modulate(colour.data(), src.data(), length, f.k, f.keep, f.set);
                        sse2_row_kernels().alpha_straight(want.data(), colour.data(), length, alpha_or);
                        for (int i = 0; i < length; ++i)
                            if (keep_clear && (colour[size_t(i)] >> 24) == 0)
                                want[size_t(i)] = dst[size_t(i)];
                        k->modulate_alpha(dst.data(), src.data(), length, f.k, f.keep, f.set, alpha_or, keep_clear);
                        EXPECT_EQ(dst, want) << "length " << length << (n % 2 ? " (picture)" : "") << ", alpha_or "
                                             << alpha_or << ", keep_clear " << keep_clear << ", k " << std::hex
                                             << f.k << ", " << set_name;
                    }
}

}  // namespace
}  // namespace kolta::g::d3d::soft
