#include "verdane/samples/test_screen/widgets_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/fakes.h"
#include "framework/widgets/button_widget.h"
#include "framework/widgets/dialog.h"
#include "framework/widgets/edit_widget.h"
#include "framework/widgets/slider.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/fakes.h"
#include "kolta/fw/gui/controls/edit_controls.h"
#include "kolta/log_channels.h"
#include "platform/virtual_keys.h"

namespace {

using kolta::verdane::WidgetsPanel;

struct WidgetsPanelTest : ::testing::Test {
    fw_test::FakeHost host;
    Fw::WidgetManager manager{&host};
    WidgetsPanel panel{{}};
    kolta::testing::CapturedLog log{"widgets_panel_log.txt"};

    WidgetsPanelTest() {
        manager.SetMouseRects(Fw::Rect{0, 0, 1024, 768}, Fw::Rect{0, 0, 1024, 768});
        panel.Resize(320, 240, 320, 240);
        manager.AddWidget(&panel);
    }
    ~WidgetsPanelTest() override { manager.RemoveWidget(&panel); }

    // A click in the middle of a widget, wherever it sits in the tree.
    void click(Fw::Widget* widget) {
        const Fw::Point p = widget->GetAbsolutePosition();
        const int x = p.mX + widget->mWidth / 2, y = p.mY + widget->mHeight / 2;
        manager.MouseMove(x, y);
        manager.MouseDown(x, y, 1);
        manager.MouseUp(x, y, 1);
    }
    std::string logged() {
        log.stream().flush();
        return log.text();
    }
};

TEST_F(WidgetsPanelTest, ButtonSliderAndEditFieldReportToTheLog) {
    {
        kolta::testing::ChannelCapture capture(kolta::channels::information(), log.stream());
        click(panel.press_button());
        click(panel.slider());
        panel.edit()->SetText(L"", true);
        click(panel.edit());
        manager.KeyChar(L'x');
        manager.KeyDown(platform::VK_RETURN);
        panel.name_box()->SetText(L"", true);
        click(panel.name_box());
        for (wchar_t ch : std::wstring(L"h4y")) manager.KeyChar(ch);
        manager.KeyDown(platform::VK_RETURN);
        click(panel.volume_bar());
    }
    const std::string text = logged();
    EXPECT_NE(text.find("Widgets panel: name \"hy\" entered"), std::string::npos) << text;
    EXPECT_NE(text.find("Widgets panel: volume at 50%"), std::string::npos) << text;
    EXPECT_NE(text.find("Widgets panel: button 1 clicked"), std::string::npos) << text;
    EXPECT_NE(text.find("Widgets panel: slider at 0.50"), std::string::npos) << text;
    EXPECT_NE(text.find("Widgets panel: text \"x\" entered"), std::string::npos) << text;
}

TEST_F(WidgetsPanelTest, TheQuestionIsAModalDialogOverADarkenedScreenAndItsAnswerIsLogged) {
    {
        kolta::testing::ChannelCapture capture(kolta::channels::information(), log.stream());
        click(panel.ask_button());
        Fw::Dialog* dialog = panel.dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(manager.mBaseModalWidget, dialog);
        EXPECT_EQ(manager.mFaderWidget, dialog);
        EXPECT_NE(manager.mFaderEffect, nullptr);
        // The panel's buttons lie below the modal dialog now.
        click(panel.press_button());
        click(dialog->mNoButton);
        manager.UpdateFrame();
    }
    EXPECT_EQ(panel.dialog(), nullptr);
    EXPECT_EQ(manager.mBaseModalWidget, nullptr);
    EXPECT_EQ(manager.mFaderEffect, nullptr);
    EXPECT_EQ(manager.mWidgets.size(), 1u);
    const std::string text = logged();
    EXPECT_EQ(text.find("button 1 clicked"), std::string::npos) << text;
    EXPECT_NE(text.find("Widgets panel: dialog 7 answered NO (button 1001)"), std::string::npos) << text;
}

}  // namespace
