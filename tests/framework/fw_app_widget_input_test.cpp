#include <gtest/gtest.h>

#include "framework/fakes.h"
#include "framework/fw_app_base.h"
#include "framework/widgets/widget_fixtures.h"
#include "platform/virtual_keys.h"

namespace {

using namespace widget_test;

// The application's window is the root of the widget tree: window messages reach the
// widgets through the application's manager.
class AppWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        app.Init();
        ASSERT_TRUE(app.IsInitialised());
        window = app.GetMainWindow();
        app.GetWidgetManager()->AddWidget(&button);
        button.mWantsFocus = true;
    }
    void TearDown() override { app.GetWidgetManager()->RemoveWidget(&button); }
    void send(std::uint32_t message, std::uint64_t wparam = 0, std::int64_t lparam = 0) {
        app.WindowProc(platform::Message{window, message, wparam, lparam});
    }
    Script script;
    fw_test::TestApp app;
    ScriptWidget button{"button", &script, 100, 100, 80, 30};
    platform::WindowHandle window = 0;
};

TEST_F(AppWidgets, WindowMessagesReachTheWidgetUnderTheCursorAndTheFocus) {
    send(platform::WM_MOUSEMOVE, 0, platform::make_lparam(110, 120));
    send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::make_lparam(110, 120));
    send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, platform::make_lparam(300, 300));
    send(platform::WM_LBUTTONUP, 0, platform::make_lparam(300, 300));
    send(platform::WM_KEYDOWN, 'A');
    send(platform::WM_CHAR, 'a');
    send(platform::WM_KEYUP, 'A');
    app.ProcessDeferredMessages(false);
    EXPECT_EQ(only(script, {"button"}),
              (Script{"button enter", "button move(10,20)", "button gotfocus", "button down(10,20) b0 c1",
                      "button drag(200,200)", "button leave", "button drag(200,200)",
                      "button up(200,200) b0 c1", "button keydown 65",
                      "button char 97", "button keyup 65"}));
    EXPECT_EQ(app.GetWidgetManager()->GetDownButtons(), 0);
}

TEST_F(AppWidgets, TheUpdateLoopUpdatesTheTree) {
    app.UpdateFrames();
    app.UpdateFrames();
    EXPECT_EQ(only(script, {"button update"}).size(), 2u);
}

}  // namespace
