#include "kolta/fw/gui/drawing/utils.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/fw_app_base.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"

namespace {

using namespace kolta::fw;

// Opaque white modulating a picture may lose one step per channel in the blend.
bool near(uint32_t actual, uint32_t expected) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
        if (a < e - 1 || a > e + 1) return false;
    }
    return true;
}

std::shared_ptr<Fw::MemoryImage> filled(int width, int height, uint32_t argb) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(width, height);
    uint32_t* bits = image->GetBits();
    for (int i = 0; i < width * height; ++i) bits[i] = argb;
    image->OnBitsChanged();
    return image;
}

TEST(GuiUtils, RoundUpToPowerOfTwo) {
    const std::pair<uint32_t, uint32_t> cases[] = {
        {768, 1024}, {1024, 1024}, {1025, 2048}, {0, 1}, {1, 1}, {3, 4}, {0x80000000u, 0x80000000u},
        {0x80000001u, 0x80000001u},
    };
    for (const auto& [in, out] : cases) {
        uint32_t value = in;
        round_up_to_power_of_two(value);
        EXPECT_EQ(value, out) << in;
    }
}

TEST(GuiUtils, FitSizeCentered) {
    struct Case {
        int container_w, container_h, w, h;
        int out_w, out_h, x, y;
    };
    const Case cases[] = {
        {200, 200, 100, 50, 200, 100, 0, 50},
        {100, 50, 200, 200, 50, 50, 25, 0},
        // A zero side scales by the other; a size with none stays, centred.
        {200, 200, 0, 50, 0, 200, 100, 0},
        {200, 100, 0, 0, 0, 0, 100, 50},
    };
    for (const Case& c : cases) {
        int w = c.w, h = c.h;
        kolta::math::Point2<int> offset;
        fit_size_centered(c.container_w, c.container_h, w, h, offset);
        EXPECT_EQ(w, c.out_w);
        EXPECT_EQ(h, c.out_h);
        EXPECT_EQ(offset, kolta::math::Point2<int>(c.x, c.y));
    }
    float fw = 100, fh = 50;
    kolta::math::Point2<float> offset;
    fit_size_centered(300.0f, 300.0f, fw, fh, offset);
    EXPECT_FLOAT_EQ(fw, 300);
    EXPECT_FLOAT_EQ(offset.y, 75);
}

TEST(GuiUtils, RectanglesRandomAndPaths) {
    EXPECT_EQ(rect_intersection({0, 0, 10, 10}, {5, 5, 20, 20}), (EdgeRect{5, 5, 10, 10}));
    EXPECT_EQ(rect_intersection({0, 0, 10, 10}, {20, 30, 40, 50}), (EdgeRect{20, 30, 20, 30}));
    EXPECT_EQ(random_in_range(1, 1), 1);
    EXPECT_EQ(random_in_range(2, 1), 2);
    for (int i = 0; i < 50; ++i) {
        const float value = random_in_range(0, 1);
        EXPECT_FLOAT_EQ(std::round(value * 100) / 100, value);
    }
    EXPECT_EQ(path_folder("a/b\\c.png"), "a/b\\");
    EXPECT_EQ(path_file_name("a/b\\c.png"), "c.png");
    EXPECT_EQ(path_stem("a/b\\c.png"), "c");
    EXPECT_EQ(path_folder("c.png"), "");
    EXPECT_EQ(path_stem("a.b/c"), "c");
    EXPECT_EQ(alpha_color(-1), Fw::Color(255, 255, 255, 0));
    EXPECT_EQ(alpha_color(0.5f), Fw::Color(255, 255, 255, 128));
}

TEST(GuiUtils, AlphaDrawsClipTruncateAndSkip) {
    auto target = filled(8, 8, 0xFF000000u);
    auto dot = filled(4, 4, 0xFFFFFFFFu);
    Fw::Graphics g(target.get());
    draw_image_alpha(dot.get(), &g, 0, 0, 0.0f);
    draw_image_alpha(dot.get(), &g, 0, 0, -1.0f);
    EXPECT_EQ(target->GetBits()[0], 0xFF000000u);
    // Alpha above 1 is opaque; -0.6 after the translation rounds to 0, not -1.
    g.TranslateF(-0.6f, 0);
    draw_image_alpha(dot.get(), &g, 0, 0, 2.0f);
    EXPECT_TRUE(near(target->GetBits()[0], 0xFFFFFFFFu));
    EXPECT_TRUE(near(target->GetBits()[3], 0xFFFFFFFFu));
    EXPECT_EQ(target->GetBits()[4], 0xFF000000u);
    // Clipped to the destination even beyond a larger clip.
    g.SetClip(0, 0, 100, 100);
    draw_image_alpha(dot.get(), &g, 6, 6, 1.0f);
    EXPECT_TRUE(near(target->GetBits()[7 * 8 + 7], 0xFFFFFFFFu));
    draw_image(nullptr, &g, 0, 0);
    draw_image(dot, nullptr, 0, 0);
}

TEST(GuiUtils, ScaledDrawsStretch) {
    auto target = filled(8, 8, 0xFF000000u);
    auto dot = filled(2, 2, 0xFFFF0000u);
    Fw::Graphics g(target.get());
    draw_image_alpha_scaled(dot.get(), &g, 0, 0, 1.0f, 2.0f);
    EXPECT_TRUE(near(target->GetBits()[3 * 8 + 3], 0xFFFF0000u));
    EXPECT_EQ(target->GetBits()[4 * 8 + 4], 0xFF000000u);
    draw_image_alpha_scaled(dot.get(), &g, 4, 4, 1.0f, 0.0f);
    EXPECT_EQ(target->GetBits()[4 * 8 + 4], 0xFF000000u);
}

TEST(GuiUtils, HsiRoundTripAndGuards) {
    const double rgb[3] = {200, 100, 50};
    double hsi[3];
    rgb_to_hsi(hsi, rgb);
    double back[3];
    hsi_to_rgb(back, hsi);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], rgb[i], 1e-3);
    const double black[3] = {0, 0, 0};
    rgb_to_hsi(hsi, black);
    EXPECT_EQ(hsi[0], 0);
    EXPECT_EQ(hsi[1], 0);
    EXPECT_EQ(hsi[2], 0);
    const double grey[3] = {90, 90, 90};
    rgb_to_hsi(hsi, grey);
    EXPECT_EQ(hsi[0], 0);
    EXPECT_FALSE(std::isnan(hsi[1]));
}

TEST(GuiUtils, AdjustImageHsi) {
    auto source = filled(3, 1, 0xFF804020u);
    uint32_t* bits = source->GetBits();
    bits[1] = 0x00123456u;  // transparent: copied bit for bit
    bits[2] = 0x80000000u;  // black: stays black with its alpha
    source->OnBitsChanged();
    auto same = adjust_image_hsi(*source, 0, 0, 0);
    const uint32_t* out = same->GetBits();
    EXPECT_EQ(out[1], 0x00123456u);
    EXPECT_EQ(out[2], 0x80000000u);
    EXPECT_EQ(out[0] >> 24, 0xFFu);
    EXPECT_NEAR(double((out[0] >> 16) & 0xFF), 0x80, 1);
    EXPECT_NEAR(double((out[0] >> 8) & 0xFF), 0x40, 1);
    EXPECT_NEAR(double(out[0] & 0xFF), 0x20, 1);
    auto darker = adjust_image_hsi(*source, 0, 0, -300);
    EXPECT_EQ(darker->GetBits()[0], 0xFF000000u);
}

TEST(GuiUtils, CapturingTheScreenNeedsTheApplicationsSize) {
    Fw::FwAppBase app;
    app.width_ = 1024;
    app.height_ = 768;
    Fw::MemoryImage wrong;
    wrong.Create(800, 600);
    try {
        capture_screen(wrong);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Attempt to capture the screen in the invalid size of the image");
    }
    Fw::MemoryImage right;
    right.Create(1024, 768);
    EXPECT_NO_THROW(capture_screen(right));
}

}  // namespace
