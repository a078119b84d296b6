#include <gtest/gtest.h>

#include "framework/fakes.h"
#include "framework/fw_app_base.h"
#include "platform/virtual_keys.h"

namespace {

using fw_test::TestApp;
using platform::Message;

class WindowInput : public ::testing::Test {
protected:
    void SetUp() override {
        app.Init();
        ASSERT_TRUE(app.IsInitialised());
        window = app.GetMainWindow();
        app.widgets->calls.clear();
    }
    std::int64_t send(std::uint32_t message, std::uint64_t wparam = 0, std::int64_t lparam = 0) {
        return app.WindowProc(Message{window, message, wparam, lparam});
    }
    TestApp app;
    platform::WindowHandle window = 0;
};

TEST_F(WindowInput, TimersAndDisplayChangesAreCoalescedAndNothingFollowsAClose) {
    send(platform::WM_TIMER, 100);
    send(platform::WM_TIMER, 100);
    EXPECT_EQ(app.GetDeferredMessageCount(), 1u);
    send(platform::WM_DISPLAYCHANGE);
    send(platform::WM_TIMER, 100);
    send(platform::WM_SYSCOLORCHANGE);
    send(platform::WM_DISPLAYCHANGE);
    EXPECT_EQ(app.GetDeferredMessageCount(), 3u);
    send(platform::WM_CLOSE);
    send(platform::WM_KEYDOWN, 'A');
    send(platform::WM_CLOSE);
    EXPECT_EQ(app.GetDeferredMessageCount(), 4u);
    app.ProcessDeferredMessages(false);
    EXPECT_TRUE(app.IsShutDown());
    EXPECT_TRUE(app.widgets->only("key").empty());
}

TEST_F(WindowInput, AQuitIsRequestedWhileACloseOfTheMainWindowWaits) {
    EXPECT_FALSE(app.QuitRequested());
    // A close of another window is not the game's end.
    app.windows.post_message({window + 7, platform::WM_CLOSE, 0, 0});
    EXPECT_FALSE(app.QuitRequested());
    app.windows.queue.clear();
    // Not yet taken from the window system, then taken and waiting among the deferred ones.
    app.windows.post_message({window, platform::WM_CLOSE, 0, 0});
    EXPECT_TRUE(app.QuitRequested());
    app.windows.queue.clear();
    EXPECT_FALSE(app.QuitRequested());
    send(platform::WM_CLOSE);
    EXPECT_TRUE(app.QuitRequested());
    // Once the application shuts down, code may run to its end (saving, for one).
    app.ProcessDeferredMessages(false);
    ASSERT_TRUE(app.IsShutDown());
    EXPECT_FALSE(app.QuitRequested());
}

TEST_F(WindowInput, ClicksReachTheWidgetsWithTheirCounts) {
    const std::int64_t at = platform::make_lparam(100, 200);
    send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, at);
    send(platform::WM_LBUTTONUP, 0, at);
    send(platform::WM_LBUTTONDBLCLK, platform::MK_LBUTTON, at);
    send(platform::WM_LBUTTONUP, 0, at);
    send(platform::WM_RBUTTONDOWN, platform::MK_RBUTTON, at);
    send(platform::WM_RBUTTONUP, 0, at);
    send(platform::WM_MBUTTONDOWN, platform::MK_MBUTTON, at);
    send(platform::WM_MBUTTONUP, 0, at);
    app.ProcessDeferredMessages(false);
    std::vector<std::string> expected = {"down 1", "up 1", "down 2", "up 1", "down -1", "up -1", "down 3", "up 3"};
    std::vector<std::string> got;
    for (const auto& c : app.widgets->calls) {
        if (c.rfind("down", 0) == 0 || c.rfind("up", 0) == 0) got.push_back(c);
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(app.GetMouseX(), 100);
    EXPECT_EQ(app.GetMouseY(), 200);
}

TEST_F(WindowInput, RightDoubleClickHoldsTheButtonUntilItComesUp) {
    const std::int64_t at = platform::make_lparam(10, 10);
    send(platform::WM_RBUTTONDBLCLK, platform::MK_RBUTTON, at);
    app.ProcessDeferredMessages(false);
    EXPECT_EQ(app.widgets->only("down"), std::vector<std::string>{"down -2"});
    EXPECT_TRUE(app.widgets->only("up").empty());
    EXPECT_EQ(app.GetWidgetManager()->GetDownButtons(), Fw::WidgetManager::kRightButton);
    EXPECT_TRUE(app.windows.captured);
    send(platform::WM_RBUTTONUP, 0, at);
    app.ProcessDeferredMessages(false);
    EXPECT_EQ(app.widgets->only("up"), std::vector<std::string>{"up -1"});
    EXPECT_FALSE(app.windows.captured);
}

TEST_F(WindowInput, MousePositionsAreMappedIntoTheDrawingArea) {
    app.GetWidgetManager()->SetMouseRects(app.GetWidgetManager()->GetMouseDestRect(), Fw::Rect{0, 0, 1280, 960});  // a window twice... scaled by 1.25
    send(platform::WM_MOUSEMOVE, 0, platform::make_lparam(640, 480));
    send(platform::WM_MOUSEMOVE, 0, platform::make_lparam(-50, 5000));
    app.ProcessDeferredMessages(true);
    EXPECT_EQ(app.GetMouseX(), 320);
    EXPECT_EQ(app.GetMouseY(), 240);
    app.ProcessDeferredMessages(true);
    EXPECT_EQ(app.GetMouseX(), 0);
    EXPECT_EQ(app.GetMouseY(), 479);
}

TEST_F(WindowInput, AltF4GoesToTheDefaultProcedureOtherSystemKeysAreSwallowed) {
    send(platform::WM_SYSKEYDOWN, platform::VK_MENU);
    send(platform::WM_SYSKEYDOWN, 'X');
    EXPECT_TRUE(app.windows.queue.empty());
    send(platform::WM_SYSKEYDOWN, platform::VK_F4);
    ASSERT_EQ(app.windows.queue.size(), 1u);
    EXPECT_EQ(app.windows.queue.front().message, platform::WM_CLOSE);
    EXPECT_EQ(app.GetDeferredMessageCount(), 3u);
}

TEST_F(WindowInput, KeysAndCharactersReachTheWidgets) {
    send(platform::WM_KEYDOWN, 'A');
    send(platform::WM_CHAR, 'a');
    send(platform::WM_MOUSEWHEEL, static_cast<std::uint64_t>(static_cast<std::uint16_t>(-240)) << 16);
    app.ProcessDeferredMessages(false);
    EXPECT_EQ(app.widgets->calls, (std::vector<std::string>{"key 65", "char 97", "wheel -2"}));
    EXPECT_TRUE(app.IsKeyDown('A'));
    app.ClearKeysDown();
    EXPECT_FALSE(app.IsKeyDown('A'));
}

TEST_F(WindowInput, MinimisingSilencesSoundAndMusicUntilRestored) {
    ASSERT_EQ(app.GetMuteCount(), 0);
    send(platform::WM_SIZE, platform::SIZE_MINIMIZED, 0);
    app.ProcessDeferredMessages(false);
    EXPECT_TRUE(app.IsMinimised());
    EXPECT_FALSE(app.HasFocus());
    EXPECT_GT(app.GetMuteCount(), 0);
    send(platform::WM_SIZE, platform::SIZE_RESTORED, platform::make_lparam(640, 480));
    app.ProcessDeferredMessages(false);
    EXPECT_FALSE(app.IsMinimised());
    EXPECT_TRUE(app.HasFocus());
    EXPECT_EQ(app.GetMuteCount(), 0);
}

TEST_F(WindowInput, LosingTheForegroundReleasesHeldButtons) {
    send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::make_lparam(1, 1));
    send(platform::WM_ACTIVATEAPP, 0);
    app.ProcessDeferredMessages(false);
    EXPECT_FALSE(app.HasFocus());
    EXPECT_EQ(app.GetWidgetManager()->GetDownButtons(), 0);
    EXPECT_EQ(app.widgets->only("lost focus").size(), 1u);
    send(platform::WM_ACTIVATEAPP, 1);
    app.ProcessDeferredMessages(false);
    EXPECT_TRUE(app.HasFocus());
}

TEST_F(WindowInput, NotifyFromASecondInstanceRestoresTheWindow) {
    send(platform::WM_REGISTERED_NOTIFY, 0);
    send(platform::WM_REGISTERED_NOTIFY, 1);
    EXPECT_EQ(app.windows.restores, 1);
}

TEST(MainWindow, CentredWindowOrPreferredPositionPulledInsideTheWorkArea) {
    TestApp centred;
    centred.Init();
    ASSERT_EQ(centred.windows.created.size(), 1u);
    EXPECT_EQ(centred.windows.created[0].x, (1920 - 640) / 2);
    EXPECT_EQ(centred.windows.created[0].y, static_cast<int>((1040 - 480) * 0.382));

    TestApp off;
    off.preferred_x_ = 5000;
    off.preferred_y_ = -300;
    off.Init();
    ASSERT_EQ(off.windows.created.size(), 1u);
    EXPECT_EQ(off.windows.created[0].x, 1920 - 4 - 640);
    EXPECT_EQ(off.windows.created[0].y, 4);
}

TEST(MainWindow, FullScreenFailureRetriesInAWindowWithoutComplaint) {
    TestApp app;
    app.windowed_ = false;
    app.windows.fail_fullscreen = true;
    app.Init();
    EXPECT_FALSE(app.IsShutDown());
    EXPECT_TRUE(app.IsInitialised());
    EXPECT_TRUE(app.IsActuallyWindowed());
    EXPECT_TRUE(app.windows.boxes.empty());
    EXPECT_EQ(app.windows.created.size(), 2u);
}

TEST(MainWindow, NoDeviceInEitherModeShowsTheMessageOnceAndShutsDown) {
    TestApp app;
    app.windowed_ = false;
    app.windows.fail_all = true;
    app.Init();
    EXPECT_TRUE(app.IsShutDown());
    EXPECT_FALSE(app.IsInitialised());
    ASSERT_EQ(app.windows.boxes.size(), 1u);
    EXPECT_EQ(app.windows.boxes[0], "You need 3D Acceleration: This application requires 3D Acceleration to run.");
}

TEST(MainWindow, WindowedFailureShowsTheMessageAtOnce) {
    TestApp app;
    app.windows.fail_all = true;
    app.Init();
    EXPECT_TRUE(app.IsShutDown());
    EXPECT_EQ(app.windows.created.size(), 1u);
    EXPECT_EQ(app.windows.boxes.size(), 1u);
}

TEST(MainWindow, CursorsFollowTheCursorNumber) {
    TestApp app;
    app.Init();
    app.WindowProc(Message{app.GetMainWindow(), platform::WM_MOUSEMOVE, 0, platform::make_lparam(3, 3)});
    app.ProcessDeferredMessages(false);
    ASSERT_TRUE(app.IsMouseInside());
    const std::pair<int, platform::SystemCursor> cases[] = {
        {1, platform::SystemCursor::Hand}, {3, platform::SystemCursor::IBeam}, {10, platform::SystemCursor::Wait},
        {11, platform::SystemCursor::None}, {0, platform::SystemCursor::Arrow}, {42, platform::SystemCursor::Arrow},
    };
    for (const auto& [number, cursor] : cases) {
        app.SetCursor(number);
        EXPECT_EQ(app.windows.cursor, cursor) << number;
    }
}

// A second instance is a failed start, not a silent one.
TEST(SingleInstance, ASecondInstanceEndsWithAFailureCode) {
    TestApp first;
    first.Init();
    TestApp second;
    second.product_name_ = first.product_name_;
    try {
        second.Init();
        FAIL() << "the second instance went on";
    } catch (const Fw::ProcessExit& exit) {
        EXPECT_EQ(exit.code, Fw::kSecondInstanceExitCode);
    }
}

}  // namespace

namespace {

TEST(ScreenSaver, SmallMouseJitterIsIgnoredMoreMovesOrAKeyEndIt) {
    fw_test::TestApp app;
    app.HandleCommandLineParam("-screensaver", "");
    app.Init();
    auto w = app.GetMainWindow();
    for (int i = 0; i < 4; ++i) app.WindowProc({w, platform::WM_MOUSEMOVE, 0, platform::make_lparam(10 + i, 10)});
    EXPECT_TRUE(app.windows.queue.empty());
    EXPECT_EQ(app.GetDeferredMessageCount(), 0u);
    app.WindowProc({w, platform::WM_MOUSEMOVE, 0, platform::make_lparam(50, 50)});
    ASSERT_EQ(app.windows.queue.size(), 1u);
    EXPECT_EQ(app.windows.queue.front().message, platform::WM_CLOSE);

    fw_test::TestApp keyed;
    keyed.HandleCommandLineParam("-screensaver", "");
    keyed.Init();
    keyed.WindowProc({keyed.GetMainWindow(), platform::WM_ACTIVATEAPP, 1, 0});
    EXPECT_TRUE(keyed.windows.queue.empty());
    keyed.WindowProc({keyed.GetMainWindow(), platform::WM_KEYDOWN, 'A', 0});
    ASSERT_EQ(keyed.windows.queue.size(), 1u);
    EXPECT_EQ(keyed.windows.queue.front().message, platform::WM_CLOSE);
    EXPECT_EQ(keyed.GetCursor(), 11);
}

}  // namespace
