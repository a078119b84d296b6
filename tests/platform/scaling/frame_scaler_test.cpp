#include "platform/scaling/frame_scaler.h"

#include "platform/scaling/frame_scaler_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Sizes {
    int frame_width, frame_height, picture_width, picture_height;
    platform::Rect shown;
};

class FrameScalerTest : public ::testing::TestWithParam<Sizes> {
protected:
    void SetUp() override {
        const Sizes sizes = GetParam();
        scaler.set_sizes(sizes.frame_width, sizes.frame_height, sizes.picture_width, sizes.picture_height);
        frame.resize(std::size_t(sizes.frame_width) * sizes.frame_height);
        // Every texel differs from its neighbours in every channel, with some alpha.
        for (std::size_t i = 0; i < frame.size(); ++i)
            frame[i] = std::uint32_t(i * 2654435761u) ^ 0x5A000000u;
    }

    std::vector<std::uint32_t> whole() {
        const Sizes sizes = GetParam();
        std::vector<std::uint32_t> picture(std::size_t(sizes.picture_width) * sizes.picture_height, 0x12345678u);
        scaler.draw(frame.data(), picture.data(), sizes.picture_width * 4,
                    platform::Rect{0, 0, sizes.picture_width, sizes.picture_height});
        return picture;
    }

    platform::FrameScaler scaler;
    std::vector<std::uint32_t> frame;
};

TEST_P(FrameScalerTest, TheFrameFillsItsPlaceWithItsAspectBetweenBlackBars) {
    const Sizes sizes = GetParam();
    const platform::Rect shown = scaler.shown();
    EXPECT_EQ(shown.left, sizes.shown.left);
    EXPECT_EQ(shown.top, sizes.shown.top);
    EXPECT_EQ(shown.right, sizes.shown.right);
    EXPECT_EQ(shown.bottom, sizes.shown.bottom);
    const std::vector<std::uint32_t> picture = whole();
    for (int y = 0; y < sizes.picture_height; ++y) {
        for (int x = 0; x < sizes.picture_width; ++x) {
            const std::uint32_t p = picture[std::size_t(y) * sizes.picture_width + x];
            const bool inside = x >= shown.left && x < shown.right && y >= shown.top && y < shown.bottom;
            ASSERT_EQ(p >> 24, 0xFFu) << x << "," << y;
            if (!inside) {
                ASSERT_EQ(p, 0xFF000000u) << x << "," << y;
            }
        }
    }
    // Grown or kept, the frame's corner texels are the picture's corner pixels.
    if (shown.width() < sizes.frame_width) return;
    const auto at = [&](int x, int y) { return picture[std::size_t(y) * sizes.picture_width + x] & 0xFFFFFFu; };
    const auto texel = [&](int x, int y) { return frame[std::size_t(y) * sizes.frame_width + x] & 0xFFFFFFu; };
    EXPECT_EQ(at(shown.left, shown.top), texel(0, 0));
    EXPECT_EQ(at(shown.right - 1, shown.bottom - 1), texel(sizes.frame_width - 1, sizes.frame_height - 1));
}

TEST_P(FrameScalerTest, AChangedRectangleRedrawnAloneGivesTheWholePicturesPixels) {
    const Sizes sizes = GetParam();
    std::vector<std::uint32_t> picture = whole();
    // Rectangles of the frame changed: a pixel, a strip along an edge, a corner, a block.
    const platform::Rect changes[] = {
        {37, 41, 38, 42},
        {0, 5, sizes.frame_width, 9},
        {sizes.frame_width - 3, sizes.frame_height - 2, sizes.frame_width, sizes.frame_height},
        {100, 60, 233, 171},
    };
    for (const platform::Rect& change : changes) {
        for (int y = change.top; y < change.bottom; ++y) {
            for (int x = change.left; x < change.right; ++x) frame[std::size_t(y) * sizes.frame_width + x] ^= 0x00FFFFFFu;
        }
        const platform::Rect area = scaler.picture_rect(change);
        ASSERT_GT(area.width(), 0);
        scaler.draw(frame.data(), picture.data(), sizes.picture_width * 4, area);
        const std::vector<std::uint32_t> expected = whole();
        for (std::size_t i = 0; i < picture.size(); ++i) {
            ASSERT_EQ(picture[i], expected[i]) << "pixel " << i % sizes.picture_width << ","
                                               << i / sizes.picture_width << " after " << change.left << ","
                                               << change.top;
        }
    }
}

TEST_P(FrameScalerTest, ThePointerOverThePictureLandsOnTheFramesPoint) {
    const Sizes sizes = GetParam();
    const platform::Rect shown = scaler.shown();
    int x = 0, y = 0;
    scaler.to_frame(shown.left, shown.top, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    scaler.to_frame(shown.right - 1, shown.bottom - 1, x, y);
    EXPECT_NEAR(x, sizes.frame_width - 1, 1);
    EXPECT_NEAR(y, sizes.frame_height - 1, 1);
    // Over the bar beside or above the frame: outside it.
    scaler.to_frame(0, 0, x, y);
    EXPECT_TRUE(x <= 0 && y <= 0);
    scaler.to_frame((shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2, x, y);
    EXPECT_NEAR(x, sizes.frame_width / 2, 1);
    EXPECT_NEAR(y, sizes.frame_height / 2, 1);
}

TEST_P(FrameScalerTest, ThePixelsOfTheBarsNextToThePictureLieOutsideTheFrame) {
    const Sizes sizes = GetParam();
    const platform::Rect shown = scaler.shown();
    const int middle_x = (shown.left + shown.right) / 2, middle_y = (shown.top + shown.bottom) / 2;
    int x = 0, y = 0;
    if (shown.left > 0) {
        scaler.to_frame(shown.left - 1, middle_y, x, y);
        EXPECT_LT(x, 0);
    }
    if (shown.right < sizes.picture_width) {
        scaler.to_frame(shown.right, middle_y, x, y);
        EXPECT_GE(x, sizes.frame_width);
    }
    if (shown.top > 0) {
        scaler.to_frame(middle_x, shown.top - 1, x, y);
        EXPECT_LT(y, 0);
    }
    if (shown.bottom < sizes.picture_height) {
        scaler.to_frame(middle_x, shown.bottom, x, y);
        EXPECT_GE(y, sizes.frame_height);
    }
    // The picture's edge pixels stay on the frame's edge texels.
    scaler.to_frame(shown.left, shown.top, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    scaler.to_frame(shown.right - 1, shown.bottom - 1, x, y);
    EXPECT_LT(x, sizes.frame_width);
    EXPECT_LT(y, sizes.frame_height);
}

INSTANTIATE_TEST_SUITE_P(Desktops, FrameScalerTest,
                         ::testing::Values(Sizes{256, 192, 480, 270, {60, 0, 420, 270}},
                                           Sizes{256, 192, 320, 256, {0, 8, 320, 248}},
                                           Sizes{256, 192, 342, 192, {43, 0, 299, 192}},
                                           Sizes{256, 192, 200, 150, {0, 0, 200, 150}},
                                           Sizes{1024, 768, 1920, 1080, {240, 0, 1680, 1080}}),
                         [](const ::testing::TestParamInfo<Sizes>& info) {
                             return std::to_string(info.param.picture_width) + "x" +
                                    std::to_string(info.param.picture_height) + "from" +
                                    std::to_string(info.param.frame_width);
                         });

TEST(FrameScaler, NothingIsDrawnForAnEmptyFrame) {
    platform::FrameScaler scaler;
    scaler.set_sizes(0, 0, 4, 4);
    EXPECT_EQ(scaler.shown().width(), 0);
    EXPECT_EQ(scaler.picture_rect(platform::Rect{0, 0, 4, 4}).width(), 0);
    std::vector<std::uint32_t> picture(16, 7u);
    scaler.draw(nullptr, picture.data(), 16, platform::Rect{0, 0, 4, 4});
    for (std::uint32_t p : picture) EXPECT_EQ(p, 0xFF000000u);
}

}  // namespace

// The row kernels against the plain per-pixel sums, over every count up to a few vectors
// (each kernel's tail) and over a row whose last pixels take the last texel alone.
std::uint32_t reference_mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= ((((a >> shift) & 255u) * (256 - w) + ((b >> shift) & 255u) * w) >> 8) << shift;
    return out;
}

TEST(FrameScalerRows, EveryKernelGivesThePlainSumsPixels) {
    std::vector<const platform::FrameScalerRows*> kernels{&platform::plain_frame_scaler_rows()};
    if (const platform::FrameScalerRows* wide = platform::avx2_frame_scaler_rows()) kernels.push_back(wide);
    std::uint32_t seed = 12345;
    const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    constexpr int kWidth = 29;
    // Noise, and runs of a few colours as flat pictures have (some pixels' texels alike,
    // some rows' stretches alike).
    const std::uint32_t colours[3] = {next(), next(), next()};
    for (const bool runs : {false, true}) {
        std::vector<std::uint32_t> source(kWidth), other(64);
        for (int i = 0; i < kWidth; ++i) source[i] = runs ? colours[(i / 3) % 2] : next();
        for (int i = 0; i < 64; ++i) other[i] = runs ? colours[(i / 7) % 3] : next();
        for (int count = 0; count <= 40; ++count) {
            // Pixels spread over the row, the last ones on the last texel with no weight.
            std::vector<int> first(count);
            std::vector<std::uint32_t> pairs(count), expected(count);
            for (int i = 0; i < count; ++i) {
                first[i] = std::min(i * (kWidth - 1) / std::max(count - 3, 1), kWidth - 1);
                const std::uint32_t w = first[i] == kWidth - 1 ? 0 : (i % 5 == 0 ? 0 : next() % 256);
                pairs[i] = (w << 16) | (256 - w);
                expected[i] = w == 0 ? source[first[i]] : reference_mix(source[first[i]], source[first[i] + 1], w);
            }
            for (const platform::FrameScalerRows* kernel : kernels) {
                std::vector<std::uint32_t> out(count + 1, 0x5555AAAAu);
                kernel->scale(source.data(), out.data(), first.data(), pairs.data(), count, kWidth);
                for (int i = 0; i < count; ++i) ASSERT_EQ(out[i], expected[i]) << "scale, " << count << " pixels, at " << i;
                ASSERT_EQ(out[count], 0x5555AAAAu) << "scale wrote past " << count << " pixels";
                for (std::uint32_t w : {0u, 1u, 77u, 128u, 255u}) {
                    std::fill(out.begin(), out.end(), 0x5555AAAAu);
                    kernel->mix(other.data(), other.data() + 24, w, out.data(), count);
                    for (int i = 0; i < count; ++i)
                        ASSERT_EQ(out[i], reference_mix(other[i], other[i + 24], w) | 0xFF000000u)
                            << "mix by " << w << ", " << count << " pixels, at " << i;
                    ASSERT_EQ(out[count], 0x5555AAAAu) << "mix wrote past " << count << " pixels";
                }
            }
        }
    }
}

// A long row is written past the cache from its first aligned pixel on: the same pixels at
// every alignment of its start, nothing written before or after it.
TEST(FrameScalerRows, ALongRowMixesAlikeAtEveryAlignment) {
    std::vector<const platform::FrameScalerRows*> kernels{&platform::plain_frame_scaler_rows()};
    if (const platform::FrameScalerRows* wide = platform::avx2_frame_scaler_rows()) kernels.push_back(wide);
    constexpr int kLong = platform::kStreamedRow + 13;
    std::uint32_t seed = 777;
    std::vector<std::uint32_t> upper(kLong), lower(kLong);
    for (auto& p : upper) p = seed = seed * 1664525u + 1013904223u;
    for (auto& p : lower) p = seed = seed * 1664525u + 1013904223u;
    // 32-byte aligned storage with room for every start and a guard after.
    alignas(32) static std::uint32_t out[kLong + 16];
    for (const platform::FrameScalerRows* kernel : kernels) {
        for (int start = 0; start < 8; ++start) {
            for (int count : {platform::kStreamedRow - 1, platform::kStreamedRow, platform::kStreamedRow + 5, kLong}) {
                for (std::uint32_t w : {0u, 93u}) {
                    std::fill(std::begin(out), std::end(out), 0x5555AAAAu);
                    kernel->mix(upper.data(), lower.data(), w, out + start, count);
                    for (int i = 0; i < start; ++i) ASSERT_EQ(out[i], 0x5555AAAAu) << "mix wrote before its row";
                    for (int i = 0; i < count; ++i)
                        ASSERT_EQ(out[start + i], reference_mix(upper[i], lower[i], w) | 0xFF000000u)
                            << "mix by " << w << " from " << start << ", " << count << " pixels, at " << i;
                    for (int i = start + count; i < kLong + 16; ++i)
                        ASSERT_EQ(out[i], 0x5555AAAAu) << "mix wrote past " << count << " pixels";
                }
            }
        }
    }
}
