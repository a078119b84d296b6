#include "framework/widgets/black_widgets_fader_effect.h"

#include <gtest/gtest.h>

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
        g->SetColor(color);
        g->FillRect(0, 0, mWidth, mHeight);
    }
    Fw::Color color;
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

TEST_F(FaderTest, AHiddenFaderWidgetDrawsAsWithoutTheEffect) {
    fader.SetVisible(false);
    EXPECT_EQ(draw(), Fw::Color(200, 200, 200, 255));
}

}  // namespace
