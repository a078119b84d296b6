#include "framework/widgets/button_widget.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/fakes.h"
#include "framework/widgets/widget_manager.h"
#include "widget_fixtures.h"

namespace {

using widget_test::FixedFont;
using widget_test::PaintLog;
using widget_test::Script;

class ScriptListener : public Fw::ButtonListener {
public:
    explicit ScriptListener(Script* script) : script(script) {}
    void ButtonPress(int id) override { script->push_back("press " + std::to_string(id)); }
    void ButtonDepress(int id) override { script->push_back("depress " + std::to_string(id)); }
    void ButtonDownTick(int id) override { script->push_back("tick " + std::to_string(id)); }
    Script* script;
};

struct ButtonTest : ::testing::Test {
    fw_test::FakeHost host;
    Fw::WidgetManager manager{&host};
    Script script;
    ScriptListener listener{&script};
    Fw::ButtonWidget button{7, &listener};

    ButtonTest() {
        manager.SetMouseRects(Fw::Rect{0, 0, 640, 480}, Fw::Rect{0, 0, 640, 480});
        button.Resize(100, 100, 80, 20);
        manager.AddWidget(&button);
    }
    ~ButtonTest() override { manager.RemoveWidget(&button); }
};

TEST_F(ButtonTest, OnlyAReleaseOverTheButtonWithTheApplicationFocusCompletesAClick) {
    struct Case {
        const char* name;
        int release_x;
        bool app_focus;
        bool depressed;
    };
    const Case cases[] = {
        {"release over it", 120, true, true},
        {"release after moving off", 300, true, false},
        {"release without the application's focus", 120, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        manager.mHasFocus = true;
        manager.MouseMove(110, 105);
        manager.MouseDown(110, 105, 1);
        manager.MouseMove(c.release_x, 105);
        manager.mHasFocus = c.app_focus;
        manager.MouseUp(c.release_x, 105, 1);
        Script expected = {"press 7"};
        if (c.depressed) expected.push_back("depress 7");
        EXPECT_EQ(script, expected);
        manager.mHasFocus = true;
        manager.MouseMove(0, 0);
    }
}

TEST_F(ButtonTest, TicksOnlyWhileHeldWithTheCursorOverIt) {
    manager.MouseMove(110, 105);
    manager.MouseDown(110, 105, 1);
    manager.UpdateFrame();
    manager.MouseMove(300, 105);
    manager.UpdateFrame();
    EXPECT_EQ(script, (Script{"press 7", "tick 7"}));
    manager.MouseUp(300, 105, 1);
}

TEST_F(ButtonTest, OverAlphaFadesInOverTenFramesAndDropsAtOnceWithoutASpeed) {
    button.mOverAlphaFadeInSpeed = 0.1;
    manager.MouseMove(110, 105);
    for (int frame = 1; frame <= 9; ++frame) manager.UpdateFrame();
    EXPECT_LT(button.mOverAlpha, 1.0);
    manager.UpdateFrame();
    EXPECT_EQ(button.mOverAlpha, 1.0);
    manager.MouseMove(300, 105);
    EXPECT_EQ(button.mOverAlpha, 0.0);
}

TEST_F(ButtonTest, OverAlphaFadesOutFromFullAfterLeaving) {
    button.mOverAlphaSpeed = 0.25;
    manager.MouseMove(110, 105);
    manager.MouseMove(300, 105);
    EXPECT_EQ(button.mOverAlpha, 1.0);
    for (int frame = 0; frame < 4; ++frame) manager.UpdateFrame();
    EXPECT_EQ(button.mOverAlpha, 0.0);
}

// Drawing on a recording destination, the button at the origin.
struct ButtonDrawTest : ::testing::Test {
    fw_test::FakeHost host;
    Script script;
    ScriptListener listener{&script};
    Fw::ButtonWidget button{1, &listener};
    PaintLog screen{200, 100, "screen"};
    std::shared_ptr<PaintLog> sheet = std::make_shared<PaintLog>(80, 60, "sheet");

    ButtonDrawTest() { button.Resize(0, 0, 40, 20); }
    std::vector<std::string> draw() {
        screen.calls.clear();
        Fw::Graphics g(&screen);
        button.Draw(&g);
        return screen.calls;
    }
};

TEST_F(ButtonDrawTest, BevelStripsFollowThePressedState) {
    const std::vector<std::string> up = {
        "fill (0,0) 40x20 #212,212,212",  "fill (0,0) 39x1 #255,255,255", "fill (0,0) 1x19 #255,255,255",
        "fill (0,19) 40x1 #0,0,0",         "fill (39,0) 1x20 #0,0,0",      "fill (1,18) 38x1 #132,132,132",
        "fill (38,1) 1x18 #132,132,132",
    };
    const std::vector<std::string> pressed = {
        "fill (0,0) 40x20 #212,212,212",  "fill (0,0) 39x1 #0,0,0",         "fill (0,0) 1x19 #0,0,0",
        "fill (0,19) 40x1 #255,255,255",  "fill (39,0) 1x20 #255,255,255", "fill (1,1) 37x1 #132,132,132",
        "fill (1,1) 1x17 #132,132,132",
    };
    struct Case {
        const char* name;
        bool inverted;
        bool held;
        const std::vector<std::string>* expected;
    };
    const Case cases[] = {
        {"up", false, false, &up},
        {"held over it", false, true, &pressed},
        {"inverted, up", true, false, &pressed},
        {"inverted, held", true, true, &up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button.mInverted = c.inverted;
        button.mIsDown = button.mIsOver = c.held;
        EXPECT_EQ(draw(), *c.expected);
    }
    button.mFrameNoDraw = true;
    EXPECT_TRUE(draw().empty());
}

TEST_F(ButtonDrawTest, AnEmptyLabelMakesNoFont) {
    draw();
    EXPECT_EQ(button.mFont, nullptr);
}

TEST_F(ButtonDrawTest, TheLabelIsCentredAndShiftsWhenPressed) {
    Script drawn;
    button.mLabel = L"OK";
    button.SetFont(std::make_shared<FixedFont>(&drawn));
    button.mColors[Fw::ButtonWidget::COLOR_LABEL_HILITE] = Fw::Color(9, 9, 9);
    draw();
    button.mIsDown = button.mIsOver = true;
    draw();
    // x = (40 - 12) / 2, y = (10 + (20 - 10 / 6 - 1)) / 2
    EXPECT_EQ(drawn, (Script{"text \"OK\" at (14,14) #0,0,0", "text \"OK\" at (15,15) #9,9,9"}));
}

TEST_F(ButtonDrawTest, OnlyANormalCellDrawsThatCellForEveryStateShiftedWhenPressed) {
    button.mButtonImage = sheet;
    button.mNormalRect = Fw::Rect{40, 20, 40, 20};
    const std::string at_origin = "blit sheet at (0,0) from (40,20) 40x20";
    EXPECT_EQ(draw(), (std::vector<std::string>{at_origin}));
    button.mIsOver = true;
    EXPECT_EQ(draw(), (std::vector<std::string>{at_origin}));
    button.mIsDown = true;
    EXPECT_EQ(draw(), (std::vector<std::string>{"blit sheet at (1,1) from (40,20) 40x20"}));
}

TEST_F(ButtonDrawTest, TheOverCellIsLaidOnTheNormalOneWithItsAlpha) {
    button.mButtonImage = sheet;
    button.mNormalRect = Fw::Rect{0, 0, 40, 20};
    button.mOverRect = Fw::Rect{40, 0, 40, 20};
    button.mOverAlpha = 0.5;
    EXPECT_EQ(draw(), (std::vector<std::string>{"blit sheet at (0,0) from (0,0) 40x20",
                                                "blit sheet at (0,0) from (40,0) 40x20 #255,255,255/127"}));
    button.mOverAlpha = 0;
    button.mDisabled = true;
    button.mDisabledRect = Fw::Rect{0, 20, 40, 20};
    EXPECT_EQ(draw(), (std::vector<std::string>{"blit sheet at (0,0) from (0,20) 40x20"}));
}

TEST_F(ButtonDrawTest, DialogButtonDrawsItsComponentImageAsABoxAndShiftsWhenPressed) {
    Script drawn;
    auto component = std::make_shared<PaintLog>(9, 9, "box");
    Fw::DialogButton dialog_button(component, 1000, &listener);
    dialog_button.Resize(0, 0, 9, 9);
    dialog_button.mLabel = L"YES";
    dialog_button.SetFont(std::make_shared<FixedFont>(&drawn));
    EXPECT_TRUE(dialog_button.mDoFinger);
    Fw::Graphics g(&screen);
    dialog_button.mIsDown = dialog_button.mIsOver = true;
    dialog_button.Draw(&g);
    ASSERT_FALSE(screen.calls.empty());
    EXPECT_EQ(screen.calls.front(), "blit box at (1,1) from (0,0) 3x3");
    // x = 1 + (9 - 18) / 2, y = 1 + (10 + 9 - 1 - 0 - 1) / 2; white labels by default.
    EXPECT_EQ(drawn, (Script{"text \"YES\" at (-3,9) #255,255,255"}));
    EXPECT_EQ(g.mTransX, 0.0f);
}

}  // namespace
