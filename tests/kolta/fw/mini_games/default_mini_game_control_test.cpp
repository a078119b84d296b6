#include "kolta/fw/mini_games/default_mini_game_control.h"

#include <gtest/gtest.h>

#include "framework/fakes.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/fw/mini_games/fakes.h"

namespace {

using kolta::fw::mini_games::DefaultMiniGameControl;

struct DefaultMiniGameControlTest : ::testing::Test {
    DefaultMiniGameControlTest() {
        app.width_ = 1024;
        app.height_ = 768;
    }
    void click(kolta::fw::WinPushButton& button, int x, int y) {
        input.set_cursor_position({x, y});
        button.process_event(kolta::fw::SelectPressEvent(input));
        button.process_event(kolta::fw::SelectReleaseEvent(input));
    }

    fw_test::TestApp app;
    kolta::fw::Input input;
    std::shared_ptr<mini_games_fakes::RecordingCallback> callback = std::make_shared<mini_games_fakes::RecordingCallback>();
    DefaultMiniGameControl control{"pipes_1"};
};

TEST_F(DefaultMiniGameControlTest, ButtonsStandUnderTheSquareAndReportOnlyTheirFlag) {
    control.set_callback(callback);
    EXPECT_EQ(control.get_dimensions(), (kolta::math::Dimensions2<int>{1024, 768}));
    EXPECT_EQ(control.complete_button().get_position(), (kolta::math::Point2<int>{462, 468}));
    EXPECT_EQ(control.leave_button().get_position(), (kolta::math::Point2<int>{462, 503}));
    EXPECT_EQ(control.complete_button().get_dimensions(), (kolta::math::Dimensions2<int>{100, 30}));
    EXPECT_EQ(control.leave_button().get_dimensions(), (kolta::math::Dimensions2<int>{100, 30}));
    EXPECT_EQ(control.complete_button().get_parent(), &control);
    EXPECT_EQ(control.complete_button().get_caption(), "Complete");
    EXPECT_EQ(control.leave_button().get_caption(), "Leave");

    click(control.complete_button(), 470, 480);
    EXPECT_EQ(callback->calls, (std::vector<std::string>{"set_complete(true)"}));
    callback->calls.clear();
    click(control.leave_button(), 561, 532);
    EXPECT_EQ(callback->calls, (std::vector<std::string>{"set_leave(true)"}));
}

TEST_F(DefaultMiniGameControlTest, DrawsTheDimmedBackdropTheSquareAndTheCaption) {
    control.set_callback(callback);
    EXPECT_EQ(control.caption(), "MiniGame: pipes_1");
    Fw::MemoryImage target(nullptr);
    target.Create(1024, 768);
    Fw::Graphics g(&target);
    control.on_draw(&g);
    const Fw::Color corner = target.get_pixel(5, 5);
    EXPECT_EQ(corner.mRed, 0);
    EXPECT_EQ(corner.mGreen, 0);
    EXPECT_EQ(corner.mBlue, 0);
    EXPECT_GT(corner.mAlpha, 0) << "the backdrop dims the scene";
    EXPECT_EQ(target.get_pixel(262 + 2, 134 + 2), Fw::Color(100, 100, 255));
    EXPECT_EQ(target.get_pixel(261, 134 + 2), corner) << "the square is 500 wide and centred";
}

}  // namespace
