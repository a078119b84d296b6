#include "framework/widgets/slider.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/fakes.h"
#include "framework/widgets/widget_manager.h"
#include "widget_fixtures.h"

namespace {

using widget_test::PaintLog;
using widget_test::Script;

class ValueListener : public Fw::SliderListener {
public:
    void SliderValueChanged(int id, double value) override { heard.push_back(value); }
    std::vector<double> heard;
};

struct SliderTest : ::testing::Test {
    fw_test::FakeHost host;
    Fw::WidgetManager manager{&host};
    ValueListener listener;
    std::shared_ptr<PaintLog> track = std::make_shared<PaintLog>(30, 8, "track");
    std::shared_ptr<PaintLog> thumb = std::make_shared<PaintLog>(20, 12, "thumb");
    Fw::Slider slider{track, thumb, 3, &listener};

    SliderTest() {
        manager.SetMouseRects(Fw::Rect{0, 0, 640, 480}, Fw::Rect{0, 0, 640, 480});
        slider.Resize(100, 50, 200, 20);
        manager.AddWidget(&slider);
    }
    ~SliderTest() override { manager.RemoveWidget(&slider); }
};

TEST_F(SliderTest, AClickOnTheTrackJumpsAndTheListenerHearsOnlyOnRelease) {
    manager.MouseMove(150, 60);
    manager.MouseDown(150, 60, 1);
    EXPECT_EQ(slider.mVal, 0.25);
    EXPECT_TRUE(listener.heard.empty());
    manager.MouseUp(150, 60, 1);
    EXPECT_EQ(listener.heard, (std::vector<double>{0.25}));
}

TEST_F(SliderTest, DraggingClampsAtBothEndsAndReportsOnlyChanges) {
    manager.MouseMove(105, 60);
    manager.MouseDown(105, 60, 1);
    EXPECT_TRUE(slider.mDragging);
    EXPECT_EQ(host.cursor_, 2);
    manager.MouseMove(190, 60);  // thumb left edge at 85 of 180
    manager.MouseMove(900, 60);
    manager.MouseMove(950, 60);
    manager.MouseMove(-50, 60);
    manager.MouseMove(-80, 60);
    manager.MouseUp(-80, 60, 1);
    EXPECT_EQ(listener.heard, (std::vector<double>{85.0 / 180, 1.0, 0.0, 0.0}));
    EXPECT_FALSE(slider.mDragging);
    EXPECT_EQ(host.cursor_, 0);
}

TEST_F(SliderTest, DrawsTheTrackFromThreeCellsAndTheThumbAtItsValue) {
    slider.Resize(0, 0, 45, 20);
    slider.SetValue(0.5);
    PaintLog screen(100, 40, "screen");
    Fw::Graphics g(&screen);
    slider.Draw(&g);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{
                                "blit track at (0,6) from (0,0) 10x8",
                                "blit track at (10,6) from (10,0) 10x8",
                                "blit track at (20,6) from (10,0) 10x8",
                                "blit track at (30,6) from (10,0) 5x8",
                                "blit track at (35,6) from (20,0) 10x8",
                                "blit thumb at (12,4) from (0,0) 20x12",
                            }));
}

}  // namespace
