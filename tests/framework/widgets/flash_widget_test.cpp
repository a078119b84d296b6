#include "framework/widgets/flash_widget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/fakes.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/widgets/widget_listeners.h"
#include "framework/widgets/widget_manager.h"
#include "platform/win_messages.h"

namespace {

using fw_test::FakeHost;

// A control that records what the widget asks of it and plays until told otherwise.
class RecordingControl : public Fw::FlashControl {
public:
    explicit RecordingControl(std::vector<std::string>* log) : log_(log) {}
    void SetMovie(const std::string& path) override { log_->push_back("movie " + path); }
    bool Play() override {
        log_->push_back("play");
        playing = true;
        return play_result;
    }
    void StopPlay() override {
        log_->push_back("stop");
        playing = false;
    }
    bool IsPlaying() override { return playing; }
    void OnWindowMessage(std::uint32_t message, std::uint64_t wparam, std::int64_t lparam) override {
        log_->push_back("message " + std::to_string(message) + " " + std::to_string(wparam) + " " +
                        std::to_string(lparam & 0xFFFF) + "," + std::to_string((lparam >> 16) & 0xFFFF));
    }
    bool ShowsNonArrowCursor() override { return hand; }

    bool playing = false;
    bool play_result = true;
    bool hand = false;

private:
    std::vector<std::string>* log_;
};

class EndListener : public Fw::FlashListener {
public:
    void FlashAnimEnded(int id) override { ended.push_back(id); }
    std::vector<int> ended;
};

class FlashWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto control = std::make_unique<RecordingControl>(&log);
        control_ = control.get();
        widget.SetControl(std::move(control));
        widget.Resize(10, 20, 100, 50);
    }
    FakeHost host;
    EndListener listener;
    Fw::FlashWidget widget{7, &listener};
    RecordingControl* control_ = nullptr;
    std::vector<std::string> log;
};

TEST_F(FlashWidgetTest, PausesNestAndOnlyTheLastResumePlays) {
    ASSERT_TRUE(widget.StartAnimation("/movies/logo.swf"));
    EXPECT_EQ(widget.GetState(), Fw::FlashWidget::STATE_PLAYING);
    log.clear();
    widget.PauseAnimation();
    widget.PauseAnimation();
    widget.ResumeAnimation();
    EXPECT_EQ(widget.GetState(), Fw::FlashWidget::STATE_IDLE);
    EXPECT_EQ(log, std::vector<std::string>{"stop"});
    widget.ResumeAnimation();
    EXPECT_EQ(widget.GetState(), Fw::FlashWidget::STATE_PLAYING);
    EXPECT_EQ(log, (std::vector<std::string>{"stop", "play"}));
}

TEST_F(FlashWidgetTest, TheEndIsReportedOnceWhenTheControlStops) {
    widget.StartAnimation("/movies/logo.swf");
    widget.Update();
    EXPECT_TRUE(listener.ended.empty());
    control_->playing = false;
    widget.Update();
    widget.Update();
    EXPECT_EQ(listener.ended, std::vector<int>{7});
    EXPECT_EQ(widget.GetState(), Fw::FlashWidget::STATE_ENDED);
    // An ended movie is neither paused nor resumed.
    widget.PauseAnimation();
    widget.ResumeAnimation();
    EXPECT_EQ(widget.GetState(), Fw::FlashWidget::STATE_ENDED);
}

TEST_F(FlashWidgetTest, AnInactiveApplicationPausesTheMovieAndNoEndIsReported) {
    widget.StartAnimation("/movies/logo.swf");
    host.app_active_ = false;
    widget.Update();
    EXPECT_TRUE(widget.IsPausedForInactivity());
    EXPECT_EQ(widget.GetPauseCount(), 1);
    EXPECT_FALSE(control_->playing);
    widget.Update();
    EXPECT_TRUE(listener.ended.empty());
    host.app_active_ = true;
    widget.Update();
    EXPECT_EQ(widget.GetPauseCount(), 0);
    EXPECT_TRUE(control_->playing);
    EXPECT_TRUE(listener.ended.empty());
}

TEST_F(FlashWidgetTest, OnlyTheLeftButtonReachesTheControlAtScreenPositions) {
    log.clear();
    widget.MouseDown(5, 6, -1, 1);
    widget.MouseUp(5, 6, -1, 1);
    EXPECT_TRUE(log.empty());
    widget.MouseDown(5, 6, 0, 1);
    widget.MouseUp(5, 6, 0, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"message " + std::to_string(platform::WM_LBUTTONDOWN) + " 1 15,26",
                                             "message " + std::to_string(platform::WM_LBUTTONUP) + " 0 15,26"}));
}

TEST_F(FlashWidgetTest, TheCursorFollowsTheControl) {
    control_->hand = true;
    widget.CheckCursor();
    EXPECT_TRUE(widget.IsHandCursorShown());
    EXPECT_EQ(host.cursor_, 1);
    widget.MouseLeave();
    EXPECT_FALSE(widget.IsHandCursorShown());
    EXPECT_EQ(host.cursor_, 0);
}

TEST_F(FlashWidgetTest, ARefusedPlayFailsTheStart) {
    control_->play_result = false;
    EXPECT_FALSE(widget.StartAnimation("logo.swf"));
    EXPECT_EQ(widget.GetState(), Fw::FlashWidget::STATE_IDLE);
}

TEST(FlashWidget, WithoutAPlayerTheMovieEndsOnTheFirstUpdate) {
    FakeHost host;
    EndListener listener;
    Fw::FlashWidget widget(3, &listener);
    ASSERT_TRUE(widget.StartAnimation("logo.swf"));
    EXPECT_EQ(widget.GetMoviePath().front(), '/');
    widget.Update();
    EXPECT_EQ(listener.ended, std::vector<int>{3});
}

TEST(FlashWidget, DrawFlashFillsTheBackgroundUnlessTransparent) {
    FakeHost host;
    Fw::FlashWidget widget(1, nullptr);
    widget.Resize(0, 0, 4, 4);
    Fw::MemoryImage target;
    target.Create(8, 8);
    Fw::Graphics g(&target);
    widget.DrawFlash(&g);
    EXPECT_EQ(target.get_pixel(1, 1).mAlpha, 0);
    widget.mBackgroundColor = Fw::Color(255, 0, 0, 255);
    widget.DrawFlash(&g);
    EXPECT_EQ(target.get_pixel(1, 1).mRed, 255);
    EXPECT_EQ(target.get_pixel(5, 5).mAlpha, 0);
}

}  // namespace
