#include "framework/widgets/dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "framework/fakes.h"
#include "framework/widgets/button_widget.h"
#include "framework/widgets/widget_manager.h"
#include "widget_fixtures.h"

namespace {

using widget_test::FixedFont;
using widget_test::PaintLog;
using widget_test::Script;

class ScriptDialogListener : public Fw::DialogListener {
public:
    void DialogButtonPress(int dialog_id, int button_id) override {
        script.push_back("press " + std::to_string(dialog_id) + " " + std::to_string(button_id));
    }
    void DialogButtonDepress(int dialog_id, int button_id) override {
        script.push_back("depress " + std::to_string(dialog_id) + " " + std::to_string(button_id));
    }
    Script script;
};

struct DialogTest : ::testing::Test {
    fw_test::FakeHost host;
    Fw::WidgetManager manager{&host};
    ScriptDialogListener listener;
    Script drawn;
    std::shared_ptr<FixedFont> font = std::make_shared<FixedFont>(&drawn);

    DialogTest() {
        host.dialog_listener_ = &listener;
        manager.SetMouseRects(Fw::Rect{0, 0, 640, 480}, Fw::Rect{0, 0, 640, 480});
    }
    std::unique_ptr<Fw::Dialog> make(int mode, std::shared_ptr<Fw::Image> button_image = nullptr) {
        auto dialog = std::make_unique<Fw::Dialog>(nullptr, button_image, 7, true, L"Header", L"Some lines",
                                                   L"Footer", mode);
        dialog->SetHeaderFont(font);
        dialog->SetLinesFont(font);
        dialog->SetButtonFont(font);
        dialog->Resize(100, 100, 300, 200);
        return dialog;
    }
    Script draw(Fw::Dialog& dialog) {
        drawn.clear();
        PaintLog screen(640, 480, "screen");
        Fw::Graphics g(&screen);
        dialog.Draw(&g);
        return drawn;
    }
    std::vector<Fw::Widget*> order() const { return {manager.mWidgets.begin(), manager.mWidgets.end()}; }
};

TEST_F(DialogTest, ButtonModesMakeTheirButtons) {
    struct Case {
        int mode;
        const wchar_t* yes;
        const wchar_t* no;
    };
    const Case cases[] = {{0, nullptr, nullptr}, {1, L"YES", L"NO"}, {2, L"OK", L"CANCEL"}, {3, L"Footer", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto dialog = make(c.mode);
        ASSERT_EQ(dialog->mYesButton != nullptr, c.yes != nullptr);
        ASSERT_EQ(dialog->mNoButton != nullptr, c.no != nullptr);
        if (c.yes) {
            EXPECT_EQ(dialog->mYesButton->mLabel, c.yes);
            EXPECT_EQ(dialog->mYesButton->mId, 1000);
        }
        if (c.no) {
            EXPECT_EQ(dialog->mNoButton->mLabel, c.no);
            EXPECT_EQ(dialog->mNoButton->mId, 1001);
        }
    }
}

TEST_F(DialogTest, ModeThreeShowsOneFullWidthFooterButtonAndNoFooterLine) {
    auto dialog = make(3);
    EXPECT_EQ(dialog->mYesButton->GetRect(), (Fw::Rect{124, 100 + 200 - 24 - 24, 252, 24}));
    const Script footer_mode = draw(*dialog);
    EXPECT_TRUE(std::none_of(footer_mode.begin(), footer_mode.end(),
                             [](const std::string& s) { return s.find("Footer") != std::string::npos; }));
    auto two_buttons = make(1);
    const Script yes_no = draw(*two_buttons);
    EXPECT_TRUE(std::any_of(yes_no.begin(), yes_no.end(),
                            [](const std::string& s) { return s.find("Footer") != std::string::npos; }));
    // Two buttons share the width: (300 - 48 - 8) / 2 each, 8 apart.
    EXPECT_EQ(two_buttons->mYesButton->GetRect(), (Fw::Rect{124, 252, 122, 24}));
    EXPECT_EQ(two_buttons->mNoButton->GetRect(), (Fw::Rect{254, 252, 122, 24}));
}

TEST_F(DialogTest, PreferredHeightAddsHeaderLinesFooterAndButtons) {
    auto dialog = make(1);
    // 48 insets + header 12 + 10 + one line of 12 + 8 + footer 12 + 8 + 24 + 8.
    EXPECT_EQ(dialog->GetPreferredHeight(300), 48 + 12 + 10 + 12 + 8 + 12 + 8 + 24 + 8);
    auto footer_button = make(3);
    EXPECT_EQ(footer_button->GetPreferredHeight(300), 48 + 12 + 10 + 12 + 8 + 24 + 8);
}

TEST_F(DialogTest, DraggingStopsEightPixelsBeyondTheScreenEdge) {
    auto dialog = make(1);
    manager.AddWidget(dialog.get());
    manager.MouseMove(150, 150);
    manager.MouseDown(150, 150, 1);
    EXPECT_EQ(host.cursor_, 2);
    manager.MouseMove(-400, -400);
    EXPECT_EQ(dialog->GetRect(), (Fw::Rect{-8, -8, 300, 200}));
    // The buttons follow.
    EXPECT_EQ(dialog->mYesButton->mX, -8 + 24);
    manager.MouseMove(2000, 2000);
    EXPECT_EQ(dialog->GetRect(), (Fw::Rect{640 - 300 + 8, 480 - 200 + 8, 300, 200}));
    manager.MouseUp(2000, 2000, 1);
    EXPECT_FALSE(dialog->mDragging);
    EXPECT_EQ(host.cursor_, 0);
    manager.RemoveWidget(dialog.get());
}

TEST_F(DialogTest, TheButtonsStayDirectlyInFrontOfTheDialog) {
    auto dialog = make(1);
    widget_test::ScriptWidget other("other", &drawn, 0, 0, 10, 10);
    manager.AddWidget(dialog.get());
    EXPECT_EQ(order(), (std::vector<Fw::Widget*>{dialog.get(), dialog->mYesButton, dialog->mNoButton}));
    manager.AddWidget(&other);
    manager.BringToFront(dialog.get());
    const auto now = order();
    ASSERT_EQ(now.size(), 4u);
    EXPECT_EQ(now[0], &other);
    EXPECT_EQ(now[1], dialog.get());
    EXPECT_EQ((std::vector<Fw::Widget*>{now[2], now[3]}),
              (std::vector<Fw::Widget*>{dialog->mNoButton, dialog->mYesButton}));
    manager.RemoveWidget(&other);
    manager.RemoveWidget(dialog.get());
    EXPECT_TRUE(manager.mWidgets.empty());
}

TEST_F(DialogTest, ButtonsReportToTheListenerAndSetTheResult) {
    auto dialog = make(1);
    manager.AddWidget(dialog.get());
    const Fw::Rect no = dialog->mNoButton->GetRect();
    manager.MouseMove(no.mX + 5, no.mY + 5);
    manager.MouseDown(no.mX + 5, no.mY + 5, 1);
    manager.MouseUp(no.mX + 5, no.mY + 5, 1);
    EXPECT_EQ(listener.script, (Script{"press 7 1001", "depress 7 1001"}));
    EXPECT_EQ(dialog->mResult, 1001);
    manager.RemoveWidget(dialog.get());
}

TEST_F(DialogTest, WaitForResultEndsOnAButtonOrWhenTheDialogGoesAway) {
    struct Case {
        const char* name;
        int outcome;  // 0 the yes button, 1 removed, 2 removed and deleted
        int expected;
        bool killed;
    };
    const Case cases[] = {
        {"first button", 0, 1000, true},
        {"removed", 1, Fw::Dialog::kNoResult, true},
        {"deleted", 2, Fw::Dialog::kNoResult, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.killed_dialogs_.clear();
        host.steps_ = 0;
        auto owned = make(1);
        Fw::Dialog* dialog = owned.get();
        manager.AddWidget(dialog);
        host.on_step = [&] {
            if (host.steps_ < 3) return true;
            if (c.outcome == 0) {
                const Fw::Rect yes = dialog->mYesButton->GetRect();
                manager.MouseMove(yes.mX + 3, yes.mY + 3);
                manager.MouseDown(yes.mX + 3, yes.mY + 3, 1);
                manager.MouseUp(yes.mX + 3, yes.mY + 3, 1);
            } else {
                manager.RemoveWidget(dialog);
                if (c.outcome == 2) owned.reset();
            }
            return true;
        };
        EXPECT_EQ(dialog->WaitForResult(true), c.expected);
        EXPECT_EQ(host.steps_, 3);
        EXPECT_EQ(host.killed_dialogs_, c.killed ? std::vector<int>{7} : std::vector<int>{});
        if (owned) manager.RemoveWidget(dialog);
        host.on_step = nullptr;
    }
}

TEST_F(DialogTest, ADialogWithoutAButtonImageBlackensOnlyItsOwnButtonLabels) {
    auto plain = make(1);
    EXPECT_EQ(plain->mYesButton->GetColor(Fw::ButtonWidget::COLOR_LABEL), Fw::Color(0, 0, 0));
    EXPECT_EQ(plain->mNoButton->GetColor(Fw::ButtonWidget::COLOR_LABEL_HILITE), Fw::Color(0, 0, 0));
    auto skinned = make(1, std::make_shared<PaintLog>(30, 30, "buttons"));
    EXPECT_EQ(skinned->mYesButton->GetColor(Fw::ButtonWidget::COLOR_LABEL), Fw::Color(255, 255, 255));
    EXPECT_EQ(skinned->mButtonHeight, 30);
    skinned->SetColor(Fw::Dialog::COLOR_BUTTON_TEXT_HILITE, Fw::Color(1, 2, 3));
    EXPECT_EQ(skinned->mNoButton->GetColor(Fw::ButtonWidget::COLOR_LABEL_HILITE), Fw::Color(1, 2, 3));
}

TEST_F(DialogTest, DrawsAPanelWithAShadowWithoutAComponentImage) {
    auto dialog = make(0);
    dialog->Resize(0, 0, 100, 80);
    PaintLog screen(640, 480, "screen");
    Fw::Graphics g(&screen);
    dialog->Draw(&g);
    EXPECT_EQ(std::vector<std::string>(screen.calls.begin(), screen.calls.begin() + 4),
              (std::vector<std::string>{"rect (12,12) 75x55 #255,255,255", "fill (13,13) 74x54 #80,80,80",
                                        "fill (88,24) 12x44 #0,0,0/128", "fill (24,68) 76x12 #0,0,0/128"}));
}

}  // namespace
