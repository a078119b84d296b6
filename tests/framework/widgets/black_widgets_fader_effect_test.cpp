#include "framework/widgets/black_widgets_fader_effect.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "d3d/d3d.h"
#include "d3d/device.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/d3d_screen_image.h"

#include "framework/fakes.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/widgets/widget_manager.h"

namespace {

class Panel : public Fw::Widget {
public:
    Panel(int x, int width, Fw::Color color) : color(color) {
        mX = x;
        mWidth = width;
        mHeight = 4;
    }
    void Draw(Fw::Graphics* g) override {
        ++draws;
        g->SetColor(color);
        g->FillRect(0, 0, mWidth, mHeight);
    }
    Fw::Color color;
    int draws = 0;
};

struct FaderTest : ::testing::Test {
    fw_test::FakeHost app;
    Fw::WidgetManager manager{&app};
    Panel back{0, 8, Fw::Color(200, 200, 200)};
    Panel fader{4, 2, Fw::Color(0, 0, 250)};
    Fw::MemoryImage target;

    FaderTest() {
        app.width_ = 8;
        app.height_ = 4;
        manager.AddWidget(&back);
        manager.AddWidget(&fader);
        manager.SetWidgetsFader(&fader, std::make_shared<Fw::BlackWidgetsFaderEffect>());
        target.Create(8, 4);
    }
    ~FaderTest() override {
        manager.SetWidgetsFader(nullptr, nullptr);
        manager.RemoveWidget(&fader);
        manager.RemoveWidget(&back);
    }
    Fw::Color draw() {
        Fw::Graphics g(&target);
        manager.DrawWidgetsTo(&g);
        return target.get_pixel(0, 0);
    }
};

TEST_F(FaderTest, WhatLiesBehindTheFaderWidgetIsDarkened) {
    const Fw::Color behind = draw();
    EXPECT_NEAR(behind.mRed, 100, 2);
    EXPECT_EQ(behind.mRed, behind.mBlue);
    EXPECT_EQ(target.get_pixel(4, 0), Fw::Color(0, 0, 250, 255));
    // Every frame is captured afresh.
    EXPECT_EQ(draw(), behind);
}

// The target is kept across frames: the second frame must not show what the first captured,
// nor a capture of the old size after the application is resized.
TEST_F(FaderTest, TwoFramesInARowShowOnlyTheSecondCapture) {
    auto grey_frame = [this] {
        {
            Fw::Graphics g(&target);
            g.SetColor(Fw::Color(128, 128, 128));
            g.FillRect(0, 0, 8, 4);
        }
        draw();
    };
    grey_frame();
    back.color = Fw::Color(0, 200, 0);
    back.mWidth = 2;
    grey_frame();
    EXPECT_NEAR(target.get_pixel(0, 0).mGreen, 100, 2);
    EXPECT_EQ(target.get_pixel(0, 0).mRed, 0);
    EXPECT_EQ(target.get_pixel(2, 0), Fw::Color(64, 64, 64, 255));
    app.width_ = 3;
    grey_frame();
    EXPECT_NEAR(target.get_pixel(0, 0).mGreen, 100, 2);
    EXPECT_EQ(target.get_pixel(0, 0).mRed, 0);
    EXPECT_EQ(target.get_pixel(2, 0), Fw::Color(64, 64, 64, 255));
    EXPECT_EQ(target.get_pixel(3, 0), Fw::Color(128, 128, 128, 255));
}

TEST_F(FaderTest, AHiddenFaderWidgetDrawsAsWithoutTheEffect) {
    fader.SetVisible(false);
    EXPECT_EQ(draw(), Fw::Color(200, 200, 200, 255));
}

// ---- on the software device ------------------------------------------------------------

// Counts what the black effect captures.
class CountingFader : public Fw::BlackWidgetsFaderEffect {
public:
    void Capture(Fw::WidgetContainer* widget) override {
        ++captures;
        Fw::BlackWidgetsFaderEffect::Capture(widget);
    }
    int captures = 0;
};

struct SoftFaderTest : ::testing::Test {
    fw_test::WindowedHost host;
    Fw::D3DInterface* d3d = nullptr;
    Fw::WidgetManager manager{&host};
    Panel back{0, 8, Fw::Color(200, 100, 0)};
    Panel fader{4, 2, Fw::Color(0, 0, 250)};
    Panel holder{4, 4, Fw::Color(0, 0, 0, 0)};
    std::shared_ptr<CountingFader> effect = std::make_shared<CountingFader>();

    SoftFaderTest() {
        host.width_ = 8;
        host.height_ = 4;
        d3d = host.GetD3DInterface();
        EXPECT_TRUE(d3d->AttachWindow(1, false));
        manager.SetMouseRects(Fw::Rect{0, 0, 8, 4}, Fw::Rect{0, 0, 8, 4});
    }
    ~SoftFaderTest() override {
        manager.SetWidgetsFader(nullptr, nullptr);
        manager.RemoveAllWidgets();
        holder.RemoveAllWidgets();
    }
    // One frame over a grey screen; the back buffer's pixels, alpha dropped.
    std::vector<uint32_t> frame() {
        {
            Fw::Graphics g(d3d->GetScreenImage());
            g.SetColor(Fw::Color(128, 128, 128));
            g.FillRect(0, 0, 8, 4);
            manager.DrawWidgetsTo(&g);
        }
        std::shared_ptr<kolta::g::d3d::dev::Surface> buffer;
        EXPECT_GE(d3d->GetDevice()->device()->GetBackBuffer(0, 0, &buffer), 0);
        kolta::g::d3d::D3DLOCKED_RECT locked;
        EXPECT_GE(buffer->LockRect(&locked, nullptr, kolta::g::d3d::D3DLOCK_READONLY), 0);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                pixels.push_back(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) +
                                                                   size_t(y) * size_t(locked.Pitch))[x] &
                                 0xFFFFFFu);
        buffer->UnlockRect();
        return pixels;
    }
};

TEST_F(SoftFaderTest, APixelBehindTheFaderWidgetShowsTheCapturedColourUnderHalfBlack) {
    manager.AddWidget(&back);
    manager.AddWidget(&fader);
    manager.SetWidgetsFader(&fader, effect);
    const auto pixels = frame();
    const uint32_t behind = pixels[0];
    EXPECT_NEAR(int(behind >> 16 & 0xFF), 100, 2);
    EXPECT_NEAR(int(behind >> 8 & 0xFF), 50, 2);
    EXPECT_EQ(behind & 0xFF, 0u);
    EXPECT_EQ(pixels[4], 0x0000FAu);
    EXPECT_EQ(effect->captures, 1);
    EXPECT_EQ(effect->mTarget, nullptr);
}

TEST_F(SoftFaderTest, TwoFramesInARowShowOnlyTheSecondCapture) {
    manager.AddWidget(&back);
    manager.AddWidget(&fader);
    manager.SetWidgetsFader(&fader, effect);
    frame();
    back.color = Fw::Color(0, 200, 0);
    back.mWidth = 2;
    const auto pixels = frame();
    EXPECT_EQ(effect->captures, 2);
    EXPECT_NEAR(int(pixels[0] >> 8 & 0xFF), 100, 2);
    EXPECT_EQ(pixels[0] & 0xFF00FFu, 0u);
    for (int shift : {0, 8, 16}) EXPECT_NEAR(int(pixels[2] >> shift & 0xFF), 64, 2);
    EXPECT_EQ(pixels[4], 0x0000FAu);
}

TEST_F(SoftFaderTest, WithTheFaderWidgetBackmostOnlyTheCoverIsDrawn) {
    manager.AddWidget(&fader);
    manager.AddWidget(&back);
    manager.SetWidgetsFader(&fader, effect);
    back.mWidth = 2;
    const auto pixels = frame();
    EXPECT_EQ(effect->captures, 0);
    EXPECT_EQ(pixels[0], 0xC86400u);       // the back panel, drawn after the fader widget
    EXPECT_NEAR(int(pixels[2] & 0xFF), 64, 2);  // the grey screen under the cover
    EXPECT_EQ(pixels[4], 0x0000FAu);
}

TEST_F(SoftFaderTest, AHiddenFaderWidgetOrAHiddenAncestorLeavesTheFrameAsWithoutTheEffect) {
    manager.AddWidget(&back);
    manager.AddWidget(&holder);
    holder.AddWidget(&fader);
    fader.mX = 0;
    fader.SetVisible(false);
    const auto plain = frame();
    manager.SetWidgetsFader(&fader, effect);
    EXPECT_EQ(frame(), plain);
    EXPECT_EQ(effect->captures, 0);
    fader.SetVisible(true);
    holder.SetVisible(false);
    const auto ancestor_hidden = frame();
    EXPECT_GT(effect->captures, 0);
    EXPECT_FALSE(effect->IsCapturing());
    EXPECT_EQ(effect->mTarget, nullptr);
    manager.SetWidgetsFader(nullptr, nullptr);
    EXPECT_EQ(ancestor_hidden, frame());
}

// A covered screen that keeps still is not drawn again for every frame; a mark under the
// fader widget, or a change found when it is drawn again now and then (as often as the
// application's loop looks for a change nothing marked), brings every frame back.
TEST_F(SoftFaderTest, ACoveredScreenThatKeepsStillIsDrawnAgainOnlyNowAndThen) {
    host.look_again_ms_ = 200;
    manager.AddWidget(&back);
    manager.AddWidget(&fader);
    manager.SetWidgetsFader(&fader, effect);
    const auto still = frame();
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            host.clock.now += 10;
            EXPECT_EQ(frame(), still);
        }
    };
    // 10 ms apart: drawn for every frame until the picture came out the same for 250 ms.
    frames(30);
    const int settled = back.draws;
    EXPECT_GE(settled, 25);
    EXPECT_LE(settled, 27);
    EXPECT_TRUE(effect->IsReusingTarget());
    // Then once in the loop's 200 ms.
    frames(100);
    EXPECT_GE(back.draws - settled, 4);
    EXPECT_LE(back.draws - settled, 6);
    // The fader widget's own marks are above the covered screen.
    const int before_marks = back.draws;
    fader.MarkDirty();
    host.clock.now += 10;
    frame();
    EXPECT_EQ(back.draws, before_marks);
    // A mark under the fader draws the covered screen in the next frame.
    back.MarkDirty();
    host.clock.now += 10;
    frame();
    EXPECT_EQ(back.draws, before_marks + 1);
    frames(30);
    // A change nothing marked shows within 200 ms, and every frame is drawn again after it.
    back.color = Fw::Color(0, 200, 0);
    int shown_after = -1;
    for (int ms = 10; ms <= 500 && shown_after < 0; ms += 10) {
        host.clock.now += 10;
        if (frame()[0] != still[0]) shown_after = ms;
    }
    EXPECT_GT(shown_after, 0);
    EXPECT_LE(shown_after, 200);
    const int after_change = back.draws;
    for (int i = 0; i < 10; ++i) {
        host.clock.now += 10;
        frame();
    }
    EXPECT_EQ(back.draws, after_change + 10);
}

}  // namespace
