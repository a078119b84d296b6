#include <gtest/gtest.h>

#include "framework/fakes.h"
#include "framework/widgets/widget_fixtures.h"
#include "kolta/fakes.h"
#include "kolta/log_channels.h"
#include "platform/virtual_keys.h"

namespace {

using namespace widget_test;

// Two side-by-side widgets A (0..50) and B (50..100), and the input processor.
struct RoutingSetup {
    Script script;
    Fw::WidgetManager manager{nullptr};
    ScriptWidget a{"A", &script, 0, 0, 50, 50};
    ScriptWidget b{"B", &script, 50, 0, 50, 50};

    RoutingSetup() {
        manager.SetMouseRects(Fw::Rect{0, 0, 200, 100}, Fw::Rect{0, 0, 200, 100});
        manager.SetInputProcessor(std::make_shared<ScriptProcessor>(&script));
        manager.AddWidget(&a);
        manager.AddWidget(&b);
        script.clear();
    }
    ~RoutingSetup() { manager.RemoveAllWidgets(); }
};

struct Routing : ::testing::Test, RoutingSetup {};

TEST_F(Routing, EnterMoveAndLeaveFollowTheCursor) {
    manager.MouseMove(10, 10);
    manager.MouseMove(12, 10);
    manager.MouseMove(12, 10);  // no change: no move
    manager.MouseMove(60, 5);
    manager.MouseExit(60, 5);
    EXPECT_EQ(only(script, {"A", "B"}),
              (Script{"A enter", "A move(10,10)", "A move(12,10)", "A leave", "B enter", "B move(10,5)", "B leave"}));
    EXPECT_EQ(only(script, {"ip"}).size(), 4u);
}

TEST_F(Routing, APressOnADisabledWidgetReachesNoWidgetButTheProcessor) {
    ScriptWidget cover("C", &script, 0, 0, 50, 50);
    manager.AddWidget(&cover);
    cover.SetDisabled(true);
    script.clear();
    manager.MouseMove(10, 10);
    manager.MouseDown(10, 10, 1);
    manager.MouseUp(10, 10, 1);
    EXPECT_EQ(only(script, {"A", "C"}), Script{});
    EXPECT_EQ(only(script, {"ip down", "ip up"}), (Script{"ip down(10,10) 1", "ip up(10,10) 1"}));
    manager.RemoveWidget(&cover);
}

TEST_F(Routing, TheCaptureWidgetKeepsPressesUntilAllButtonsAreUp) {
    manager.MouseMove(10, 10);
    manager.MouseDown(10, 10, 1);
    manager.MouseMove(60, 10);
    manager.MouseDown(60, 10, -1);
    manager.MouseUp(60, 10, 1);
    EXPECT_EQ(manager.mLastDownWidget, &a);
    manager.MouseUp(60, 10, -1);
    EXPECT_EQ(manager.mLastDownWidget, nullptr);
    EXPECT_EQ(only(script, {"A down", "A up", "A drag", "B down", "B up"}),
              (Script{"A down(10,10) b0 c1", "A drag(60,10)", "A down(60,10) b1 c1", "A up(60,10) b0 c1",
                      "A up(60,10) b1 c1"}));
    EXPECT_EQ(manager.GetDownButtons(), 0);
}

TEST_F(Routing, WhileAButtonIsHeldOnlyTheCaptureWidgetCanBeOver) {
    manager.MouseMove(10, 10);
    manager.MouseDown(10, 10, 1);
    manager.MouseMove(60, 10);
    EXPECT_EQ(manager.mOverWidget, nullptr);
    manager.MouseMove(20, 10);
    EXPECT_EQ(manager.mOverWidget, &a);
    EXPECT_EQ(only(script, {"A enter", "A leave", "B enter"}), (Script{"A enter", "A leave", "A enter"}));
    manager.MouseUp(20, 10, 1);
}

TEST_F(Routing, AModalWidgetTakesMouseAndFocusFromWhatLiesBehindAndGivesThemBack) {
    ScriptWidget dialog("D", &script, 100, 0, 50, 50);
    manager.AddWidget(&dialog);
    a.mWantsFocus = true;
    manager.MouseMove(10, 10);
    manager.MouseDown(10, 10, 1);  // A: capture, over and focus
    EXPECT_EQ(manager.mFocusWidget, &a);
    script.clear();
    manager.AddBaseModal(&dialog);
    EXPECT_EQ(only(script, {"A"}), (Script{"A leave", "A up(10,10) b0 c1", "A lostfocus"}));
    EXPECT_EQ(manager.mLastDownWidget, nullptr);
    EXPECT_EQ(manager.mFocusWidget, nullptr);
    script.clear();
    manager.MouseUp(10, 10, 1);
    manager.MouseMove(60, 10);
    manager.MouseDown(60, 10, 1);
    manager.MouseUp(60, 10, 1);
    EXPECT_EQ(only(script, {"A", "B"}), Script{});
    // The screens under the widgets are behind the dialog too: the press stays away from
    // them, the releases reach them.
    EXPECT_EQ(only(script, {"ip down", "ip up"}), (Script{"ip up(10,10) 1", "ip up(60,10) 1"}));
    manager.MouseMove(110, 10);
    EXPECT_EQ(manager.mOverWidget, &dialog);

    ScriptWidget other("O", &script);
    manager.RemoveBaseModal(&other);  // not the newest: nothing
    EXPECT_EQ(manager.mBaseModalWidget, &dialog);
    script.clear();
    manager.RemoveBaseModal(&dialog);
    EXPECT_EQ(manager.mBaseModalWidget, nullptr);
    EXPECT_EQ(manager.mFocusWidget, &a);
    EXPECT_EQ(only(script, {"A"}), Script{"A gotfocus"});
    manager.MouseMove(60, 10);
    EXPECT_EQ(manager.mOverWidget, &b);
    manager.RemoveWidget(&dialog);
}

// A crash report or a patch message in front of the menu: what the player types and
// clicks there must not also press the menu's buttons or keys underneath.
TEST_F(Routing, TheScreensTakeNoPressKeyOrWheelWhileAModalWidgetIsShown) {
    ScriptWidget dialog("D", &script, 100, 0, 50, 50);
    manager.AddWidget(&dialog);
    const auto play = [this] {
        script.clear();
        manager.MouseMove(110, 10);
        manager.MouseDown(110, 10, 1);
        manager.MouseUp(110, 10, 1);
        manager.MouseWheel(1);
        manager.MouseHover(110, 10);
        manager.KeyDown(platform::VK_ESCAPE);
        manager.KeyChar(L'a');
        manager.KeyUp(platform::VK_ESCAPE);
        return only(script, {"ip"});
    };
    manager.AddBaseModal(&dialog);
    EXPECT_EQ(play(), (Script{"ip up(110,10) 1", "ip keyup " + std::to_string(platform::VK_ESCAPE)}));
    EXPECT_EQ(only(script, {"D down", "D up"}), (Script{"D down(10,10) b0 c1", "D up(10,10) b0 c1"}));
    manager.RemoveBaseModal(&dialog);
    EXPECT_EQ(play().size(), 8u);
    manager.RemoveWidget(&dialog);
}

TEST_F(Routing, NestedModalsUnwindOneAtATime) {
    ScriptWidget d1("D1", &script, 100, 0, 20, 20), d2("D2", &script, 120, 0, 20, 20);
    manager.AddWidget(&d1);
    manager.AddWidget(&d2);
    manager.SetFocus(&a);
    manager.AddBaseModal(&d1);
    manager.SetFocus(&d1);
    manager.AddBaseModal(&d2);
    EXPECT_EQ(manager.mFocusWidget, nullptr);  // d1 lies below d2
    manager.RemoveBaseModal(&d2);
    EXPECT_EQ(manager.mBaseModalWidget, &d1);
    EXPECT_EQ(manager.mFocusWidget, &d1);
    manager.RemoveBaseModal(&d1);
    EXPECT_EQ(manager.mBaseModalWidget, nullptr);
    EXPECT_EQ(manager.mFocusWidget, &d1);  // something has the focus: nothing is restored
    manager.RemoveWidget(&d1);
    manager.RemoveWidget(&d2);
}

TEST_F(Routing, TabMovesTheFocusAndCtrlTabGoesOnlyToTheDefaultTabWidget) {
    ScriptWidget c("C", &script);
    manager.AddWidget(&c);
    a.mTabNext = &b;
    a.mTabPrev = &c;
    manager.SetFocus(&a);
    manager.KeyDown(platform::VK_TAB);
    EXPECT_EQ(manager.mFocusWidget, &b);
    manager.SetFocus(&a);
    manager.KeyDown(platform::VK_SHIFT);
    manager.KeyDown(platform::VK_TAB);
    EXPECT_EQ(manager.mFocusWidget, &c);
    manager.KeyUp(platform::VK_SHIFT);
    manager.KeyUp(platform::VK_TAB);

    manager.mDefaultTab = &b;
    script.clear();
    manager.KeyDown(platform::VK_CONTROL);
    manager.KeyChar(L'\t');
    manager.KeyUp(platform::VK_TAB);
    EXPECT_EQ(only(script, {"B char", "C char", "ip char", "C keyup 9", "ip keyup 9"}), Script{"B char 9"});
    manager.RemoveWidget(&c);
}

TEST_F(Routing, LosingTheFocusReleasesHeldKeysInAscendingOrder) {
    manager.SetFocus(&a);
    manager.KeyDown('Z');
    manager.KeyDown('A');
    manager.KeyDown(platform::VK_SHIFT);
    script.clear();
    manager.LostFocus();
    EXPECT_EQ(script, (Script{"A keyup 16", "ip keyup 16", "A keyup 65", "ip keyup 65", "A keyup 90", "ip keyup 90",
                              "A lostfocus"}));
    for (int k = 0; k < Fw::WidgetManager::kKeyCount; ++k) EXPECT_FALSE(manager.IsKeyDown(k));
    EXPECT_EQ(manager.mFocusWidget, &a);
    script.clear();
    manager.GotFocus();
    EXPECT_EQ(script, Script{"A gotfocus"});
}

TEST_F(Routing, TheWheelGoesToTheFocusWidget) {
    manager.SetFocus(&b);
    manager.MouseMove(10, 10);
    script.clear();
    manager.MouseWheel(-2);
    EXPECT_EQ(script, (Script{"B wheel -2", "ip wheel -2"}));
}

TEST_F(Routing, AWidgetLeavingTheCursorGetsMouseLeave) {
    struct Case {
        const char* what;
        std::function<void(RoutingSetup&)> change;
    };
    const Case cases[] = {
        {"hidden", [](RoutingSetup& r) { r.a.SetVisible(false); }},
        {"moved", [](RoutingSetup& r) { r.a.Move(150, 60); }},
        {"removed", [](RoutingSetup& r) { r.manager.RemoveWidget(&r.a); }},
        {"disabled", [](RoutingSetup& r) { r.a.SetDisabled(true); }},
    };
    for (const auto& c : cases) {
        RoutingSetup r;
        r.manager.MouseMove(10, 10);
        r.script.clear();
        c.change(r);
        EXPECT_EQ(only(r.script, {"A"}), Script{"A leave"}) << c.what;
        EXPECT_EQ(r.manager.mOverWidget, nullptr) << c.what;
    }
}

TEST_F(Routing, APressOutsideThePopupClosesIt) {
    ScriptWidget popup("P", &script, 100, 0, 50, 50);
    manager.AddPopupCommandWidget(&popup);
    manager.MouseDown(120, 10, 1);
    manager.MouseUp(120, 10, 1);
    EXPECT_TRUE(manager.HasWidget(&popup));
    manager.MouseDown(10, 10, 1);
    manager.MouseUp(10, 10, 1);
    EXPECT_FALSE(manager.HasWidget(&popup));
    EXPECT_EQ(manager.mPopupCommandWidget, nullptr);
}

TEST(Remap, ScalesAndClampsIntoTheDestination) {
    struct Case {
        Fw::Rect dest, source;
        int x, y, want_x, want_y;
    };
    const Case cases[] = {
        {{0, 0, 800, 600}, {0, 0, 1600, 1200}, 800, 600, 400, 300},
        {{0, 0, 800, 600}, {0, 0, 1600, 1200}, -50, 5000, 0, 599},
        {{10, 20, 800, 600}, {100, 100, 800, 600}, 150, 130, 60, 50},
        // A window of no size (minimised, not yet sized) is not divided by: only clamped.
        {{0, 0, 800, 600}, {0, 0, 0, 0}, 300, 900, 300, 599},
        {{0, 0, 800, 600}, {0, 0, 0, 600}, -5, 100, 0, 100},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, 30, 40, 0, 0},
    };
    for (const auto& c : cases) {
        Fw::WidgetManager m(nullptr);
        m.SetMouseRects(c.dest, c.source);
        int x = c.x, y = c.y;
        m.RemapMouse(x, y);
        EXPECT_EQ(x, c.want_x) << c.x << "," << c.y;
        EXPECT_EQ(y, c.want_y) << c.x << "," << c.y;
    }
    Fw::WidgetManager m(nullptr);
    m.SetMouseRects(Fw::Rect{16, 12, 800, 600}, Fw::Rect{});
    EXPECT_EQ(m.mWidth, 832);
    EXPECT_EQ(m.mHeight, 624);
}

class CountingApp : public fw_test::TestApp {
public:
    void set_update_count(int n) { update_count_ = n; }
};

TEST(ManagerLog, PressesAndReleasesAreLoggedWithTheUpdateCount) {
    CountingApp app;
    app.set_update_count(7);
    Fw::WidgetManager manager(&app);
    manager.SetMouseRects(Fw::Rect{0, 0, 200, 100}, Fw::Rect{0, 0, 200, 100});
    kolta::testing::CapturedLog log("widget_manager_log.txt");
    {
        kolta::testing::ChannelCapture capture(kolta::channels::information(), log.stream());
        manager.MouseDown(5, 6, 1);
        manager.MouseUp(15, 16, 1);
    }
    log.stream().flush();
    std::string text = log.text();
    auto down = text.find("MouseDown(5, 6): 7\n");
    auto up = text.find("MouseUp(15, 16): 7\n");
    EXPECT_NE(down, std::string::npos) << text;
    EXPECT_NE(up, std::string::npos) << text;
    EXPECT_LT(down, up);
}

}  // namespace
