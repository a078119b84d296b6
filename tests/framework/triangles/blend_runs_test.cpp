#include <gtest/gtest.h>

#include <random>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/triangles/blend_runs.h"
#include "framework/triangles/rasterize.h"
#include "framework/triangles/textured_filler.h"
#include "framework/triangles/weighed_texels.h"
#include "test_support.h"

namespace {

using namespace Fw::triangles;

// Spans of every length up to a few groups, from random texels (alphas crowded around the skip
// and store limits) over random pixels, sampled partly outside the texture, three spans a call:
// the four-, eight- and sixteen-pixel kernels must leave every pixel as the per-pixel rule does. The
// wide texture lets most groups read whole windows, up to its last texels. weighed: the kernel
// also gets the texels weighed.
template <class Dest, bool kBilinear, class Run>
void ExpectRunsMatchPixels(bool translucent_dest, int texture_size, bool weighed, Run run_kernel) {
    std::mt19937 random(7);
    auto byte = [&] { return uint32_t(random() & 0xFF); };
    const uint32_t alphas[] = {0, 8, 9, 10, 128, 200, 239, 240, 241, 255};
    std::vector<uint32_t> texels(size_t(texture_size) * size_t(texture_size));
    for (uint32_t& texel : texels) {
        const uint32_t alpha = random() % 3 == 0 ? byte() : alphas[random() % std::size(alphas)];
        texel = alpha << 24 | (random() & 0xFFFFFF);
    }
    std::vector<uint32_t> weighed_texels(texels.size());
    WeighTexels(texels.data(), weighed_texels.data(), texels.size());
    const Fw::FillerTexture texture{texels.data(), texture_size, uint32_t(texels.size()),
                                    weighed ? weighed_texels.data() : nullptr};
    const uint32_t reach = uint32_t(texture_size + 2) << 16;
    // Bilinear coordinates also start a little left of and above the texture, down to -1.
    const uint32_t shift = kBilinear ? 0x10000 : 0;
    constexpr int kSpans = 3;
    for (int count = 0; count <= 35; ++count) {
        for (int trial = 0; trial < 70; ++trial) {
            // Each span's own pixels, plus one past its end that must stay.
            std::vector<uint32_t> run(size_t(kSpans) * size_t(count + 1)), pixels(run.size());
            for (size_t i = 0; i < run.size(); ++i) {
                const uint32_t dest_alpha = translucent_dest && random() % 2 == 0 ? byte() : 0xFF;
                run[i] = pixels[i] = dest_alpha << 24 | (random() & 0xFFFFFF);
            }
            // Steps mostly up to a texel a pixel, some up to three or twenty, some across rows,
            // some along one row.
            const int32_t du_range = trial % 5 == 0 ? 0x140000 : trial % 3 == 0 ? 0x30000 : 0x10000;
            const int32_t dv_range = trial % 4 == 0 ? 0x20000 : 0x4000;
            uint32_t du = uint32_t(int32_t(random() % uint32_t(2 * du_range)) - du_range);
            uint32_t dv = trial % 7 == 1 ? 0 : uint32_t(int32_t(random() % uint32_t(2 * dv_range)) - dv_range);
            // The last trials step rightwards by one to two texels, along a row or drifting slowly.
            if (trial >= 40) {
                du = 0x10000 + random() % 0x10001;
                dv = trial % 2 == 0 ? 0 : uint32_t(int32_t(random() % 0x4001) - 0x2000);
            }
            // And the last of them by one texel or a little more, as sprites drawn a little
            // larger than their texture do.
            if (trial >= 60) du = 0x10000 + random() % 0x2001;
            PointSpan spans[kSpans];
            for (int k = 0; k < kSpans; ++k) {
                const size_t first = size_t(k) * size_t(count + 1);
                spans[k] = PointSpan{run.data() + first, count, uint32_t(random() % reach) - shift,
                                     uint32_t(random() % reach) - shift};
                // A coordinate of exactly 0 starts a texel lower than one just above it.
                if (trial % 6 == 2 && k == 0) spans[k].u = 0;
                if (trial % 6 == 2 && k == 1) spans[k].v = 0;
                for (int n = 0; n < count; ++n) {
                    const uint32_t u = spans[k].u + uint32_t(n) * du;
                    const uint32_t v = spans[k].v + uint32_t(n) * dv;
                    if constexpr (kBilinear) {
                        ComposePoint<Dest, true>(&pixels[first + size_t(n)], SampleBilinear(texture, int32_t(u), int32_t(v)));
                    } else {
                        ComposePoint<Dest>(&pixels[first + size_t(n)], SamplePoint(texture, u, v));
                    }
                }
            }
            run_kernel(spans, kSpans, du, dv, texture);
            ASSERT_EQ(run, pixels) << "count " << count << " trial " << trial << (weighed ? " weighed" : "");
        }
    }
}

template <class Dest, bool kBilinear>
void ExpectRunsMatchPixels(bool translucent_dest) {
    for (const int texture_size : {8, 40}) {
        // Each kernel, and those that take weighed texels also with them.
        std::vector<std::pair<WidePointSpans, bool>> kernels = {
            {kBilinear ? &BlendSpansBilinear<Dest> : &BlendSpansPoint<Dest>, false}};
        const WidePointRuns* const wides[] = {kBilinear ? Avx2BilinearRuns() : Avx2PointRuns(),
                                              kBilinear ? nullptr : Avx512PointRuns()};
        constexpr bool kArgb = std::is_same_v<Dest, DestArgb>;
        for (const WidePointRuns* wide : wides) {
            if (wide == nullptr) continue;
            kernels.emplace_back(kArgb ? wide->argb : wide->rgb888, false);
            if (kArgb && wide->takes_weighed) kernels.emplace_back(wide->argb, true);
        }
        // No lambda captures a structured binding under clang 14: the pair's parts are named.
        for (const auto& entry : kernels) {
            const WidePointSpans& kernel = entry.first;
            const bool weighed = entry.second;
            ExpectRunsMatchPixels<Dest, kBilinear>(translucent_dest, texture_size, weighed,
                                                   [&](const PointSpan* spans, int32_t span_count, uint32_t du,
                                                       uint32_t dv, const Fw::FillerTexture& texture) {
                                                       kernel(spans, span_count, du, dv, texture,
                                                              &ComposeTexels<Dest, kBilinear>, 0);
                                                   });
        }
    }
}

TEST(TrianglesBlendRuns, RunsOfFourAndEightPixelsMatchThePerPixelBlend) {
    ExpectRunsMatchPixels<DestArgb, false>(false);
    ExpectRunsMatchPixels<DestArgb, false>(true);
    ExpectRunsMatchPixels<DestRgb888, false>(true);
}

// Kernels given weighed texels draw over opaque pixels with them and over a translucent pixel
// with the plain texels, by the per-pixel rule: spans of opaque pixels with one translucent
// pixel at every place, from one group to the next, and steps that keep the texels in windows
// or send them to gathers, must leave every pixel as the per-pixel rule does.
TEST(TrianglesBlendRuns, WeighedRunsDrawATranslucentPixelWithItsPlainTexel) {
    std::mt19937 random(13);
    const uint32_t alphas[] = {0, 8, 9, 100, 239, 240, 255};
    std::vector<uint32_t> texels(48 * 48);
    for (uint32_t& texel : texels) texel = alphas[random() % std::size(alphas)] << 24 | (random() & 0xFFFFFF);
    std::vector<uint32_t> weighed_texels(texels.size());
    WeighTexels(texels.data(), weighed_texels.data(), texels.size());
    const Fw::FillerTexture texture{texels.data(), 48, uint32_t(texels.size()), weighed_texels.data()};
    std::vector<WidePointSpans> kernels;
    for (const WidePointRuns* wide : {Avx2PointRuns(), Avx512PointRuns()}) {
        if (wide != nullptr && wide->takes_weighed) kernels.push_back(wide->argb);
    }
    struct Steps {
        uint32_t du;
        uint32_t dv;
    };
    const Steps steps[] = {{0x10000, 0}, {0xA000, 0x1000}, {0x11000, uint32_t(-0x800)}, {0x30000, 0x8000}};
    for (const WidePointSpans kernel : kernels) {
        for (const Steps& step : steps) {
            for (int count = 1; count <= 40; ++count) {
                for (int translucent = 0; translucent < count; ++translucent) {
                    std::vector<uint32_t> run(size_t(count) + 1), pixels;
                    for (uint32_t& pixel : run) pixel = 0xFF000000u | (random() & 0xFFFFFF);
                    run[size_t(translucent)] = 0x80000000u | (random() & 0xFFFFFF);
                    pixels = run;
                    const PointSpan span{run.data(), count, 0x8000 + uint32_t(random() % 4) * 0x4000, 0x18000};
                    for (int n = 0; n < count; ++n)
                        ComposePoint<DestArgb>(&pixels[size_t(n)], SamplePoint(texture, span.u + uint32_t(n) * step.du,
                                                                               span.v + uint32_t(n) * step.dv));
                    kernel(&span, 1, step.du, step.dv, texture, &ComposeTexels<DestArgb, false>, 0);
                    ASSERT_EQ(run, pixels) << "count " << count << " translucent " << translucent << " du " << step.du;
                }
            }
        }
    }
}

// Textures wider or taller than 32767 texels, drawn where their coordinates pass column or row
// 32767 with steps of about a texel: spans through every wide kernel and whole triangles through
// every triangle kernel, given plain and weighed texels, leave every pixel as the per-pixel rule
// does.
TEST(TrianglesBlendRuns, TexturesPastTheSixteenBitRowsAndColumnsMatchThePerPixelBlend) {
    using triangles_test::Canvas;
    using triangles_test::Corner;
    std::mt19937 random(17);
    struct Size {
        int width;
        int height;
    };
    for (const Size size : {Size{40000, 2}, Size{2, 40000}}) {
        std::vector<uint32_t> texels(size_t(size.width) * size_t(size.height));
        for (uint32_t& texel : texels) texel = uint32_t(random());
        std::vector<uint32_t> weighed_texels(texels.size());
        WeighTexels(texels.data(), weighed_texels.data(), texels.size());
        const Fw::FillerTexture plain{texels.data(), size.width, uint32_t(texels.size())};
        Fw::FillerTexture weighed = plain;
        weighed.weighed = weighed_texels.data();
        const bool wide = size.width > size.height;
        // Where a pixel's texel lies: past 32767 along the long side, anywhere across the short one.
        auto along = [&] { return uint32_t(32700 + random() % 7000) << 16 | uint32_t(random() & 0xFFFF); };
        auto across = [&] { return uint32_t(random() % 2) << 16 | uint32_t(random() & 0xFFFF); };
        for (const Fw::FillerTexture* texture : {&plain, static_cast<const Fw::FillerTexture*>(&weighed)}) {
            for (const WidePointRuns* runs : {Avx2PointRuns(), Avx512PointRuns()}) {
                if (runs == nullptr || (texture->weighed != nullptr && !runs->takes_weighed)) continue;
                for (int trial = 0; trial < 40; ++trial) {
                    const int count = 1 + int(random() % 40);
                    const uint32_t step = 0x10000 + random() % 0x2000;
                    const uint32_t drift = random() % 0x800;
                    PointSpan span{nullptr, count, wide ? along() : across(), wide ? across() : along()};
                    // Along a row of the wide texture; nearly still on the narrow one, whose
                    // windows take its rows whole.
                    const uint32_t du = wide ? step : drift;
                    const uint32_t dv = wide ? drift : drift / 4;
                    std::vector<uint32_t> run(size_t(count) + 1);
                    for (uint32_t& pixel : run) pixel = 0xFF000000u | (random() & 0xFFFFFF);
                    std::vector<uint32_t> pixels = run;
                    for (int n = 0; n < count; ++n)
                        ComposePoint<DestArgb>(&pixels[size_t(n)],
                                               SamplePoint(plain, span.u + uint32_t(n) * du, span.v + uint32_t(n) * dv));
                    span.pixel = run.data();
                    runs->argb(&span, 1, du, dv, *texture, &ComposeTexels<DestArgb, false>, 0);
                    ASSERT_EQ(run, pixels) << size.width << "x" << size.height << " trial " << trial;
                }
            }
            for (const WideTriangleKernels* kernels : {Avx2TriangleRows(), Avx512TriangleRows()}) {
                if (kernels == nullptr) continue;
                for (int trial = 0; trial < 20; ++trial) {
                    Canvas<uint32_t> drawn(60, 50, 0xFF405060);
                    Canvas<uint32_t> expected = drawn;
                    // About a texel a pixel along the wide texture; a few rows of the narrow one.
                    const uint32_t u = wide ? along() : across(), v = wide ? across() : along();
                    const uint32_t across_u = wide ? 40 << 16 : 0x8000, down_v = wide ? 0x8000 : 0x30000;
                    Fw::FillerVertex corners[3] = {Corner(3, 2, 0, int32_t(u), int32_t(v)),
                                                   Corner(45, 6, 0, int32_t(u + across_u), int32_t(v)),
                                                   Corner(5, 44, 0, int32_t(u), int32_t(v + down_v))};
                    Fw::FillerVertex walked[3] = {corners[0], corners[1], corners[2]};
                    BlendTrianglePoint<DestArgb>(corners, drawn.bits(), drawn.pitch, *texture, kernels->argb);
                    WalkTriangle<uint32_t, WalkKind<false, true, false>>(
                        walked, expected.bits(), expected.pitch,
                        [&](uint32_t* pixel, const uint32_t* q) { ComposePoint<DestArgb>(pixel, SamplePoint(plain, q[kU], q[kV])); });
                    ASSERT_EQ(drawn.bytes, expected.bytes) << size.width << "x" << size.height << " triangle trial " << trial;
                }
            }
        }
    }
}

TEST(TrianglesBlendRuns, BilinearRunsMatchThePerPixelSampleAndBlend) {
    ExpectRunsMatchPixels<DestArgb, true>(false);
    ExpectRunsMatchPixels<DestArgb, true>(true);
    ExpectRunsMatchPixels<DestRgb888, true>(true);
}

// Runs draw() with the fillers' kernels kept to at most pixels at a time.
template <class Draw>
void DrawLimited(int pixels, Draw&& draw) {
    Fw::LimitBlendedRowPixels(pixels);
    Fw::InitTriangleFillers();
    draw();
    Fw::LimitBlendedRowPixels(16);
    Fw::InitTriangleFillers();
}

// The pixels drawn over: all opaque, about every other one translucent, or translucent and
// opaque patches a few groups of pixels wide, so that a triangle that starts on one kind goes
// on over the other.
enum class DestPixels { kOpaque, kSpeckled, kPatches };

// Whole triangles through the blended point-sampled filler, whose rows the widest kernel may
// compute itself, as drawn with each narrower kernel too, and through every row kernel the
// processor has, against the per-pixel walk and rule: shapes from slivers to a few hundred rows,
// both orientations, texel steps from a fraction to many texels a pixel, coordinates partly
// outside the texture, over each kind of DestPixels and padded rows.
template <class Dest>
void ExpectTrianglesMatchPixels(DestPixels dest_pixels, int texture_width, int texture_height, int pad) {
    using triangles_test::Canvas;
    std::mt19937 random(11);
    auto byte = [&] { return uint32_t(random() & 0xFF); };
    const uint32_t alphas[] = {0, 8, 9, 128, 239, 240, 255};
    std::vector<uint32_t> texels(size_t(texture_width) * size_t(texture_height));
    for (uint32_t& texel : texels) {
        const uint32_t alpha = random() % 3 == 0 ? byte() : alphas[random() % std::size(alphas)];
        texel = alpha << 24 | (random() & 0xFFFFFF);
    }
    const Fw::FillerTexture texture{texels.data(), texture_width, uint32_t(texels.size())};
    std::vector<uint32_t> weighed_texels(texels.size());
    WeighTexels(texels.data(), weighed_texels.data(), texels.size());
    Fw::FillerTexture weighed = texture;
    weighed.weighed = weighed_texels.data();
    constexpr int kWidth = 220;
    constexpr int kHeight = 200;
    Canvas<uint32_t> drawn(kWidth, kHeight, 0, pad);
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(drawn.bytes.data() + size_t(y) * size_t(drawn.pitch));
        for (int x = 0; x < kWidth; ++x) {
            const bool translucent = dest_pixels == DestPixels::kSpeckled ? random() % 2 == 0
                                     : dest_pixels == DestPixels::kPatches && (x / 24 + y / 20) % 2 == 0;
            const uint32_t alpha = translucent ? byte() : 0xFF;
            row[x] = alpha << 24 | (random() & 0xFFFFFF);
        }
    }
    Canvas<uint32_t> expected = drawn;
    // Each row kernel, and those that take weighed texels also with them.
    std::vector<std::tuple<WideRowRuns, const Fw::FillerTexture*, Canvas<uint32_t>>> kernels;
    constexpr bool kArgb = std::is_same_v<Dest, DestArgb>;
    for (const WidePointRuns* wide : {Avx2PointRuns(), Avx512PointRuns()}) {
        if (wide == nullptr) continue;
        kernels.emplace_back(kArgb ? wide->argb_rows : wide->rgb888_rows, &texture, drawn);
        if (kArgb && wide->takes_weighed) kernels.emplace_back(wide->argb_rows, &weighed, drawn);
    }
    // The fillers as processors with narrower kernels draw them, also given weighed texels.
    std::vector<std::tuple<int, const Fw::FillerTexture*, Canvas<uint32_t>>> limited;
    for (const int limit : {8, 4}) {
        limited.emplace_back(limit, &texture, drawn);
        if (kArgb) limited.emplace_back(limit, &weighed, drawn);
    }
    // The whole-triangle kernels, likewise.
    std::vector<std::tuple<WideTriangleRows, const Fw::FillerTexture*, Canvas<uint32_t>>> whole_kernels;
    for (const WideTriangleKernels* wide : {Avx2TriangleRows(), Avx512TriangleRows()}) {
        if (wide == nullptr) continue;
        whole_kernels.emplace_back(kArgb ? wide->argb : wide->rgb888, &texture, drawn);
        if (kArgb) whole_kernels.emplace_back(wide->argb, &weighed, drawn);
    }
    const double extents[] = {1.5, 4, 9, 17, 33, 64, 130, 199};
    for (int trial = 0; trial < 80; ++trial) {
        const double extent = extents[trial % std::size(extents)];
        auto coordinate = [&](double limit) { return double(random() % uint32_t(limit * 64)) / 64.0; };
        const double x = coordinate(kWidth - extent), y = coordinate(kHeight - extent);
        Fw::FillerVertex corners[3];
        for (Fw::FillerVertex& corner : corners) {
            // Texel coordinates mostly inside, some a texture's size outside on either side.
            const int32_t u = int32_t(random() % uint32_t(texture_width * 3 << 16)) - (texture_width << 16);
            const int32_t v = int32_t(random() % uint32_t(texture_height * 3 << 16)) - (texture_height << 16);
            corner = triangles_test::Corner(x + coordinate(extent), y + coordinate(extent), 0, u, v);
        }
        // Some triangles map the texture about once across, as sprites do: steps near a texel.
        if (trial % 3 == 0) {
            for (int k = 0; k < 3; ++k) {
                corners[k].u = int32_t(uint32_t(random() % 0x4000) + (k == 1 ? uint32_t(texture_width) << 16 : 0u));
                corners[k].v = int32_t(uint32_t(random() % 0x4000) + (k == 2 ? uint32_t(texture_height) << 16 : 0u));
            }
        }
        Fw::FillerVertex walked[3] = {corners[0], corners[1], corners[2]};
        for (auto& [kernel, with, canvas] : kernels) BlendRowsPoint<Dest>(corners, canvas.bits(), canvas.pitch, *with, kernel);
        for (auto& [kernel, with, canvas] : whole_kernels)
            BlendTrianglePoint<Dest>(corners, canvas.bits(), canvas.pitch, *with, kernel);
        for (auto& entry : limited) {
            const int limit = std::get<0>(entry);
            const Fw::FillerTexture* with = std::get<1>(entry);
            Canvas<uint32_t>& canvas = std::get<2>(entry);
            Fw::FillerVertex records[3] = {corners[0], corners[1], corners[2]};
            DrawLimited(limit, [&] { TexturedFiller<Dest, Fw::kFeatureBlended>(records, canvas.bits(), canvas.pitch, with, nullptr); });
        }
        TexturedFiller<Dest, Fw::kFeatureBlended>(corners, drawn.bits(), drawn.pitch, &texture, nullptr);
        WalkTriangle<uint32_t, WalkKind<false, true, false>>(
            walked, expected.bits(), expected.pitch,
            [&](uint32_t* pixel, const uint32_t* q) { ComposePoint<Dest>(pixel, SamplePoint(texture, q[kU], q[kV])); });
        ASSERT_EQ(drawn.bytes, expected.bytes) << "trial " << trial << " extent " << extent;
        for (size_t k = 0; k < kernels.size(); ++k)
            ASSERT_EQ(std::get<2>(kernels[k]).bytes, expected.bytes) << "row kernel " << k << " trial " << trial << " extent " << extent;
        for (const auto& [kernel, with, canvas] : whole_kernels)
            ASSERT_EQ(canvas.bytes, expected.bytes) << "triangle kernel" << (with->weighed ? " weighed" : "") << ", trial "
                                                    << trial << " extent " << extent;
        for (const auto& [limit, with, canvas] : limited)
            ASSERT_EQ(canvas.bytes, expected.bytes) << limit << " pixels at a time" << (with->weighed ? " weighed" : "")
                                                    << ", trial " << trial << " extent " << extent;
    }
}

// Triangles of every height up to a few blocks of sixteen rows, their middle corner on every row
// and at quarter-pixel offsets, pointing left and right, drawn whole by the widest kernel: every
// pixel as the per-pixel walk and rule leave it, whichever rows of a block lie on either side
// of the middle corner.
template <class Dest>
void ExpectMiddleCornersMatchPixels() {
    using triangles_test::Canvas;
    using triangles_test::Corner;
    std::mt19937 random(5);
    std::vector<uint32_t> texels(64 * 64);
    const uint32_t alphas[] = {0, 9, 128, 240, 255};
    for (uint32_t& texel : texels) texel = alphas[random() % std::size(alphas)] << 24 | (random() & 0xFFFFFF);
    const Fw::FillerTexture texture{texels.data(), 64, uint32_t(texels.size())};
    Canvas<uint32_t> drawn(80, 60, 0xFF102030);
    Canvas<uint32_t> expected = drawn;
    int drawn_triangles = 0;
    for (int height = 1; height <= 40; ++height) {
        for (int middle = 0; middle <= height; ++middle) {
            const double offset = double(random() % 4) / 4.0;
            const bool points_left = (height + middle) % 2 == 0;
            const double tip = points_left ? 2 + offset : 60 + offset;
            const double side = points_left ? 50 + offset : 10 + offset;
            Fw::FillerVertex corners[3] = {Corner(side, 3 + offset, 0, 0, 0),
                                           Corner(tip, 3 + middle + offset, 0, 64 << 16, 20 << 16),
                                           Corner(side + 7, 3 + height + offset, 0, 8 << 16, 64 << 16)};
            Fw::FillerVertex walked[3] = {corners[0], corners[1], corners[2]};
            TexturedFiller<Dest, Fw::kFeatureBlended>(corners, drawn.bits(), drawn.pitch, &texture, nullptr);
            WalkTriangle<uint32_t, WalkKind<false, true, false>>(
                walked, expected.bits(), expected.pitch,
                [&](uint32_t* pixel, const uint32_t* q) { ComposePoint<Dest>(pixel, SamplePoint(texture, q[kU], q[kV])); });
            ASSERT_EQ(drawn.bytes, expected.bytes) << "height " << height << " middle " << middle << " offset " << offset;
            ++drawn_triangles;
        }
    }
    EXPECT_EQ(drawn_triangles, 860);
}

TEST(TrianglesBlendRuns, TrianglesDrawnWholeMatchThePerPixelWalkOnBothSidesOfTheMiddleCorner) {
    ExpectMiddleCornersMatchPixels<DestArgb>();
    ExpectMiddleCornersMatchPixels<DestRgb888>();
    DrawLimited(8, [] {
        ExpectMiddleCornersMatchPixels<DestArgb>();
        ExpectMiddleCornersMatchPixels<DestRgb888>();
    });
}

// Strips of triangles of many sizes and positions, partly outside random clip rectangles, through
// the driver: the widest kernels draw every pixel as the four-pixel code does.
TEST(TrianglesBlendRuns, ClippedStripsMatchTheFourPixelCode) {
    std::mt19937 random(3);
    std::vector<uint32_t> texels(32 * 24);
    for (uint32_t& texel : texels) texel = uint32_t(random());
    Fw::ImageView texture{32, 24, 32 * 4, Fw::kFormatArgb8888, texels.data()};
    for (const int32_t format : {Fw::kFormatArgb8888, Fw::kFormatRgb888}) {
        triangles_test::Canvas<uint32_t> wide(150, 120, 0xFF405060);
        triangles_test::Canvas<uint32_t> narrow = wide;
        triangles_test::Canvas<uint32_t> eight = wide;
        for (int trial = 0; trial < 60; ++trial) {
            const float extent = float(2 + random() % 90);
            Fw::TriangleVertex strip[6];
            for (Fw::TriangleVertex& corner : strip) {
                corner = {float(random() % 1600) / 10.0f - 5.0f, float(random() % 1300) / 10.0f - 5.0f,
                          float(random() % 300) / 100.0f - 1.0f, float(random() % 300) / 100.0f - 1.0f, 0xFFFFFFFF};
                corner.x = strip[0].x + (corner.x - strip[0].x) * extent / 160.0f;
                corner.y = strip[0].y + (corner.y - strip[0].y) * extent / 130.0f;
            }
            const Fw::TriangleClipRect clip{int32_t(random() % 40), int32_t(random() % 30), int32_t(60 + random() % 90),
                                            int32_t(50 + random() % 70)};
            auto draw = [&](triangles_test::Canvas<uint32_t>& canvas) {
                Fw::RasterizeTriangles(strip, 6, &texture, Fw::DrawColor{}, 0, &clip, canvas.bits(), canvas.pitch,
                                       format, 0, 0);
            };
            draw(wide);
            DrawLimited(4, [&] { draw(narrow); });
            DrawLimited(8, [&] { draw(eight); });
            ASSERT_EQ(wide.bytes, narrow.bytes) << "format " << format << " trial " << trial;
            ASSERT_EQ(eight.bytes, narrow.bytes) << "eight pixels at a time, format " << format << " trial " << trial;
        }
    }
}

TEST(TrianglesBlendRuns, WholeTrianglesMatchThePerPixelWalkAndBlend) {
    for (const DestPixels dest_pixels : {DestPixels::kOpaque, DestPixels::kSpeckled, DestPixels::kPatches}) {
        for (const int pad : {0, 12}) {
            ExpectTrianglesMatchPixels<DestArgb>(dest_pixels, 64, 64, pad);
            ExpectTrianglesMatchPixels<DestArgb>(dest_pixels, 7, 5, pad);
            ExpectTrianglesMatchPixels<DestRgb888>(dest_pixels, 40, 40, pad);
        }
    }
}

}  // namespace
