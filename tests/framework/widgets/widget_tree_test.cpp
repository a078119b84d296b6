#include <gtest/gtest.h>

#include "framework/widgets/widget_fixtures.h"

namespace {

using namespace widget_test;

std::vector<std::string> names(const Fw::WidgetContainer& c) {
    std::vector<std::string> out;
    for (auto* w : c.GetWidgets()) out.push_back(static_cast<ScriptWidget*>(w)->name);
    return out;
}

struct Tree : ::testing::Test {
    Script script;
    Fw::WidgetManager manager{nullptr};
    Tree() { manager.SetMouseRects(Fw::Rect{0, 0, 200, 100}, Fw::Rect{0, 0, 200, 100}); }
};

TEST_F(Tree, EqualZOrdersLieInInsertionOrderAndHigherOnesStayInFront) {
    ScriptWidget top("top", &script), a("a", &script), b("b", &script), c("c", &script), low("low", &script);
    top.mPriority = 1;
    low.mPriority = -1;
    manager.AddWidget(&top);
    manager.AddWidget(&a);
    manager.AddWidget(&b);
    manager.AddWidget(&c);
    manager.AddWidget(&low);
    EXPECT_EQ(names(manager), (std::vector<std::string>{"low", "a", "b", "c", "top"}));
    manager.BringToBack(&c);
    EXPECT_EQ(names(manager), (std::vector<std::string>{"low", "c", "a", "b", "top"}));
    manager.BringToFront(&c);
    EXPECT_EQ(names(manager), (std::vector<std::string>{"low", "a", "b", "c", "top"}));
    manager.MoveBehind(&c, &a);
    EXPECT_EQ(names(manager), (std::vector<std::string>{"low", "c", "a", "b", "top"}));
    manager.MoveInFront(&c, &a);
    EXPECT_EQ(names(manager), (std::vector<std::string>{"low", "a", "c", "b", "top"}));
    // z-order wins over the reference: a widget of z-order 0 never goes in front of "top".
    manager.MoveInFront(&a, &top);
    EXPECT_EQ(names(manager), (std::vector<std::string>{"low", "c", "b", "a", "top"}));
    EXPECT_EQ(only(script, {"a zorder", "c zorder"}).size(), 5u);
    for (auto* w : {&top, &a, &b, &c, &low}) manager.RemoveWidget(w);
}

TEST_F(Tree, AddingAChildTwiceChangesNothing) {
    ScriptWidget a("a", &script, 0, 0, 10, 10), b("b", &script, 0, 0, 10, 10);
    manager.AddWidget(&a);
    manager.AddWidget(&b);
    a.mDirty = b.mDirty = false;
    manager.AddWidget(&a);
    EXPECT_EQ(names(manager), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(a.mDirty);
    EXPECT_FALSE(b.mDirty);
    manager.RemoveAllWidgets();
    EXPECT_TRUE(manager.GetWidgets().empty());
    EXPECT_EQ(a.GetParent(), nullptr);
    EXPECT_EQ(a.GetManager(), nullptr);
}

TEST_F(Tree, ManagerReachesANestedSubtreeAndLeavesItOnRemoval) {
    ScriptWidget outer("outer", &script, 10, 10, 50, 50), inner("inner", &script, 5, 5, 10, 10);
    outer.AddWidget(&inner);
    EXPECT_EQ(inner.GetManager(), nullptr);
    manager.AddWidget(&outer);
    EXPECT_EQ(inner.GetManager(), &manager);
    EXPECT_EQ(inner.GetAbsolutePosition(), (Fw::Point{15, 15}));
    manager.SetFocus(&inner);
    EXPECT_EQ(manager.mFocusWidget, &inner);
    manager.RemoveWidget(&outer);
    EXPECT_EQ(inner.GetManager(), nullptr);
    EXPECT_EQ(manager.mFocusWidget, nullptr);
    EXPECT_EQ(only(script, {"inner lostfocus"}).size(), 1u);
    outer.RemoveWidget(&inner);
}

TEST_F(Tree, UpdateRunsOncePerFrameAndActivatesFirst) {
    ScriptWidget a("a", &script);
    manager.AddWidget(&a);
    manager.UpdateFrame();
    Fw::ModalFlags flags{61, 61, true};
    manager.UpdateAll(flags);  // the same frame again: no second update
    EXPECT_EQ(script, (Script{"a activate", "a update"}));
    manager.UpdateFrame();
    EXPECT_EQ(only(script, {"a update"}).size(), 2u);
    EXPECT_EQ(a.mUpdateCnt, 2);
    manager.RemoveWidget(&a);
}

// A widget that says when its update would change nothing.
class IdleWidget : public ScriptWidget {
public:
    using ScriptWidget::ScriptWidget;
    bool UpdateIsIdle() const override { return idle; }
    bool idle = true;
};

size_t updates_of(const Script& script, const std::string& name) { return only(script, {name + " update"}).size(); }

// The walk leaves a subtree of idle widgets alone from the frame after it found them so,
// and goes down again once a child is added anywhere below or something there deactivates.
TEST_F(Tree, AnIdleSubtreeIsSkippedUntilAChildIsAddedOrAWidgetDeactivates) {
    IdleWidget a("a", &script), b("b", &script), c("c", &script);
    manager.AddWidget(&a);
    a.AddWidget(&b);
    manager.UpdateFrame();
    manager.UpdateFrame();
    EXPECT_EQ(updates_of(script, "a"), 1u);
    EXPECT_EQ(updates_of(script, "b"), 1u);
    EXPECT_TRUE(a.mIdleSubtree);
    // A child added under the skipped subtree is updated (and activated) by the next frame.
    b.AddWidget(&c);
    EXPECT_FALSE(a.mIdleSubtree);
    manager.UpdateFrame();
    EXPECT_EQ(updates_of(script, "a"), 2u);
    EXPECT_EQ(updates_of(script, "c"), 1u);
    EXPECT_EQ(only(script, {"c activate"}).size(), 2u);  // by b's update and its own
    manager.UpdateFrame();
    EXPECT_EQ(updates_of(script, "c"), 1u);
    // A deactivated widget is activated again by its parent's next update, as before.
    c.DeactivateTree();
    EXPECT_FALSE(c.mActivated);
    manager.UpdateFrame();
    EXPECT_TRUE(c.mActivated);
    EXPECT_EQ(updates_of(script, "b"), 3u);
    manager.RemoveWidget(&a);
}

// One widget with work keeps its ancestors walked, every frame; once idle it lets them go.
TEST_F(Tree, ABusyWidgetDeepDownKeepsItsAncestorsWalked) {
    IdleWidget a("a", &script), b("b", &script);
    b.idle = false;
    manager.AddWidget(&a);
    a.AddWidget(&b);
    for (int i = 0; i < 3; ++i) manager.UpdateFrame();
    EXPECT_EQ(updates_of(script, "b"), 3u);
    EXPECT_FALSE(a.mIdleSubtree);
    b.idle = true;
    for (int i = 0; i < 3; ++i) manager.UpdateFrame();
    EXPECT_EQ(updates_of(script, "b"), 4u);
    EXPECT_TRUE(a.mIdleSubtree);
    manager.RemoveWidget(&a);
}

// An idle child is active already: its busy parent's updates no longer activate it.
TEST_F(Tree, AnIdleChildIsNotActivatedAgainByItsBusyParent) {
    IdleWidget a("a", &script), b("b", &script);
    a.idle = false;
    manager.AddWidget(&a);
    a.AddWidget(&b);
    for (int i = 0; i < 4; ++i) manager.UpdateFrame();
    EXPECT_EQ(updates_of(script, "a"), 4u);
    EXPECT_EQ(updates_of(script, "b"), 1u);
    EXPECT_EQ(only(script, {"b activate"}).size(), 2u);  // by a's first update and its own
    manager.RemoveWidget(&a);
}

// The base modal widget inside an idle subtree still switches the walk to the flags over
// it: the busy widget in front of it goes on being updated.
TEST_F(Tree, AnIdleSubtreeHoldingTheBaseModalWidgetStillSwitchesTheFlags) {
    IdleWidget a("a", &script), modal("modal", &script), front("front", &script);
    front.idle = false;
    manager.AddWidget(&a);
    a.AddWidget(&modal);
    manager.AddWidget(&front);
    manager.AddBaseModal(&modal, Fw::FlagsMod{0, Fw::WF_UPDATE});
    for (int i = 0; i < 3; ++i) manager.UpdateFrame();
    EXPECT_EQ(updates_of(script, "front"), 3u);
    EXPECT_EQ(updates_of(script, "a"), 0u);  // below the modal widget: no updates
    manager.RemoveWidget(&front);
    manager.RemoveWidget(&a);
}

// Removing the widget the walk stands on, or a sibling of it, neither skips nor repeats
// the next widget.
TEST_F(Tree, AWidgetRemovingItselfOrASiblingDuringUpdateKeepsTheWalkStraight) {
    struct Case {
        const char* what;
        int remover;          // index of the widget that removes
        std::vector<int> removed;  // indexes it removes
        Script expected;
    };
    const Case cases[] = {
        {"itself", 1, {1}, {"w0 update", "w1 update", "w2 update", "w3 update"}},
        {"next sibling", 1, {2}, {"w0 update", "w1 update", "w3 update"}},
        {"previous sibling", 1, {0}, {"w0 update", "w1 update", "w2 update", "w3 update"}},
        {"itself and the next", 1, {1, 2}, {"w0 update", "w1 update", "w3 update"}},
        {"the last, itself", 3, {3}, {"w0 update", "w1 update", "w2 update", "w3 update"}},
    };
    for (const auto& c : cases) {
        Script s;
        Fw::WidgetManager m(nullptr);
        std::vector<std::unique_ptr<ScriptWidget>> w;
        for (int i = 0; i < 4; ++i) {
            w.push_back(std::make_unique<ScriptWidget>("w" + std::to_string(i), &s));
            m.AddWidget(w.back().get());
        }
        w[c.remover]->on_update = [&] {
            for (int r : c.removed) m.RemoveWidget(w[r].get());
        };
        m.UpdateFrame();
        EXPECT_EQ(only(s, {"w0 update", "w1 update", "w2 update", "w3 update"}), c.expected) << c.what;
        // A second frame walks what is left exactly once each.
        s.clear();
        w[c.remover]->on_update = nullptr;
        m.UpdateFrame();
        EXPECT_EQ(only(s, {"w0 update", "w1 update", "w2 update", "w3 update"}).size(), m.GetWidgets().size())
            << c.what;
        m.RemoveAllWidgets();
    }
}

TEST_F(Tree, MarkDirtyStopsAtAnAlreadyDirtyChildAndMarksWhatLiesInFront) {
    ScriptWidget back("back", &script, 0, 0, 50, 50), front("front", &script, 40, 40, 50, 50),
        apart("apart", &script, 150, 0, 10, 10);
    manager.AddWidget(&back);
    manager.AddWidget(&front);
    manager.AddWidget(&apart);
    back.mDirty = front.mDirty = apart.mDirty = false;
    back.MarkDirty();
    EXPECT_TRUE(back.mDirty);
    EXPECT_TRUE(front.mDirty);
    EXPECT_FALSE(apart.mDirty);
    front.mDirty = false;
    back.MarkDirty();  // already dirty: nothing travels on
    EXPECT_FALSE(front.mDirty);
    manager.RemoveAllWidgets();
}

TEST_F(Tree, AnOpaqueCoveringWidgetEndsTheBackwardMarking) {
    ScriptWidget bottom("bottom", &script, 0, 0, 100, 100), cover("cover", &script, 0, 0, 100, 100),
        small("small", &script, 10, 10, 20, 20);
    manager.AddWidget(&bottom);
    manager.AddWidget(&cover);
    manager.AddWidget(&small);
    bottom.mDirty = cover.mDirty = small.mDirty = false;
    small.MarkDirtyFull();
    EXPECT_TRUE(cover.mDirty);
    EXPECT_FALSE(bottom.mDirty);
    // A cover with transparent parts lets the marking through.
    cover.mHasTransparencies = true;
    bottom.mDirty = cover.mDirty = small.mDirty = false;
    small.MarkDirtyFull();
    EXPECT_TRUE(bottom.mDirty);
    manager.RemoveAllWidgets();
}

TEST_F(Tree, VisibilityAndResizeMarkOnlyOnChange) {
    ScriptWidget back("back", &script, 0, 0, 50, 50), w("w", &script, 10, 10, 20, 20);
    manager.AddWidget(&back);
    manager.AddWidget(&w);
    back.mDirty = w.mDirty = false;
    w.SetVisible(true);
    EXPECT_FALSE(back.mDirty);
    w.SetVisible(false);
    EXPECT_TRUE(back.mDirty);
    w.SetVisible(true);
    back.mDirty = w.mDirty = false;
    w.Resize(10, 10, 20, 20);
    EXPECT_FALSE(w.mDirty);
    EXPECT_FALSE(back.mDirty);
    w.Resize(60, 60, 10, 10);  // the old place lies over "back"
    EXPECT_TRUE(w.mDirty);
    EXPECT_TRUE(back.mDirty);
    manager.RemoveAllWidgets();
}

TEST(WidgetColors, TableGrowsWithOpaqueBlack) {
    Script script;
    ScriptWidget w("w", &script);
    const int32_t rgb[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    w.SetColors(rgb, 3);
    EXPECT_EQ(w.GetColor(1), Fw::Color(4, 5, 6, 255));
    EXPECT_EQ(w.GetColor(7), Fw::Color(0, 0, 0, 255));
    EXPECT_EQ(w.GetColor(7, Fw::Color(9, 9, 9, 9)), Fw::Color(9, 9, 9, 9));
    w.SetColor(5, Fw::Color(10, 20, 30, 40));
    ASSERT_EQ(w.mColors.size(), 6u);
    EXPECT_EQ(w.mColors[3], Fw::Color(0, 0, 0, 255));
    EXPECT_EQ(w.mColors[4], Fw::Color(0, 0, 0, 255));
    EXPECT_EQ(w.mColors[5], Fw::Color(10, 20, 30, 40));
}

TEST(WidgetDigits, CountsAndClickCodes) {
    Script script;
    ScriptWidget w("w", &script);
    EXPECT_EQ(w.GetNumDigits(0), 1);
    EXPECT_EQ(w.GetNumDigits(9), 1);
    EXPECT_EQ(w.GetNumDigits(10), 2);
    EXPECT_EQ(w.GetNumDigits(2147483647), 10);
    w.MouseDown(1, 2, -2);
    w.MouseDown(1, 2, 3);
    w.MouseDown(1, 2, 2);
    w.MouseUp(1, 2, -1);
    EXPECT_EQ(script, (Script{"w down(1,2) b1 c2", "w down(1,2) b2 c1", "w down(1,2) b0 c2", "w up(1,2) b1 c1"}));
}

TEST(WidgetDigits, NumberFromAStripDrawsOneCellPerDigit) {
    Script script;
    ScriptWidget w("w", &script);
    RecordingImage screen(300, 100);
    RecordingImage strip(100, 12);  // cells of 10
    Fw::Graphics g(&screen);
    w.WriteNumberFromStrip(&g, 305, 20, 5, &strip, 2);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"blit (20,5) from (30,0) 10x12", "blit (32,5) from (0,0) 10x12",
                                                     "blit (44,5) from (50,0) 10x12"}));
}

TEST_F(Tree, DrawWalkTranslatesClipsAndActivates) {
    ScriptWidget outer("outer", &script, 10, 20, 30, 30), inner("inner", &script, 25, 25, 20, 20),
        hidden("hidden", &script, 0, 0, 5, 5);
    outer.fill = inner.fill = true;
    outer.AddWidget(&inner);
    manager.AddWidget(&outer);
    manager.AddWidget(&hidden);
    hidden.SetVisible(false);
    RecordingImage screen(200, 100);
    manager.SetScreenImage(&screen);
    EXPECT_TRUE(manager.DrawScreen());
    // inner lies at (35, 45) and is clipped to the outer's rectangle (10..40, 20..50).
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"fill (10,20) 30x30", "fill (35,45) 5x5"}));
    EXPECT_EQ(only(script, {"outer", "inner", "hidden"}),
              (Script{"outer activate", "inner activate", "outer draw", "inner activate", "inner draw"}));
    EXPECT_FALSE(inner.mDirty);
    outer.RemoveWidget(&inner);
    manager.RemoveAllWidgets();
}

TEST_F(Tree, IsBelowFollowsTheDrawingOrder) {
    ScriptWidget a("a", &script), a1("a1", &script), b("b", &script);
    a.AddWidget(&a1);
    manager.AddWidget(&a);
    manager.AddWidget(&b);
    EXPECT_TRUE(manager.IsBelow(&a, &b));
    EXPECT_TRUE(manager.IsBelow(&a1, &b));
    EXPECT_FALSE(manager.IsBelow(&b, &a1));
    ScriptWidget stranger("stranger", &script);
    EXPECT_FALSE(manager.IsBelow(&stranger, &b));
    EXPECT_TRUE(manager.IsBelow(&b, &stranger));
    a.RemoveWidget(&a1);
    manager.RemoveAllWidgets();
}

}  // namespace

namespace {

using namespace widget_test;

class ScriptFader : public Fw::WidgetsFaderEffect {
public:
    explicit ScriptFader(Script* script) : script(script) {}
    bool IsCapturing() override { return capturing; }
    void Present(Fw::Graphics* g) override {
        script->push_back("fader present");
        capturing = false;
    }
    void Capture(Fw::WidgetContainer* widget) override {
        script->push_back("fader capture " + static_cast<ScriptWidget*>(widget)->name);
    }
    void BeginFrame() override {
        script->push_back("fader begin");
        capturing = true;
    }
    void Update(float seconds) override { script->push_back("fader update " + std::to_string(seconds)); }
    void PresentUncovered(Fw::Graphics* g) override {
        script->push_back("fader present uncovered");
        capturing = false;
    }
    Script* script;
    bool capturing = false;
};

TEST(WidgetFader, WhatLiesBehindTheFaderWidgetIsCapturedAndPresentedBeforeIt) {
    Script script;
    Fw::WidgetManager manager(nullptr);
    manager.SetMouseRects(Fw::Rect{0, 0, 100, 100}, Fw::Rect{0, 0, 100, 100});
    ScriptWidget back("back", &script, 0, 0, 10, 10), dialog("dialog", &script, 0, 0, 10, 10);
    manager.AddWidget(&back);
    manager.AddWidget(&dialog);
    manager.SetWidgetsFader(&dialog, std::make_shared<ScriptFader>(&script));
    RecordingImage screen(100, 100);
    Fw::Graphics g(&screen);
    manager.DrawWidgetsTo(&g);
    EXPECT_EQ(only(script, {"fader", "back draw", "dialog draw"}),
              (Script{"fader begin", "fader capture back", "fader present", "dialog draw"}));
    script.clear();
    manager.UpdateFrame();
    EXPECT_EQ(only(script, {"fader"}), Script{"fader update 0.010000"});
    manager.RemoveWidget(&dialog);
    EXPECT_EQ(manager.mFaderWidget, nullptr);
    manager.RemoveAllWidgets();
}

TEST(WidgetFader, AFaderWidgetUnderAHiddenAncestorHasTheCaptureShownUncoveredAtTheEnd) {
    Script script;
    Fw::WidgetManager manager(nullptr);
    manager.SetMouseRects(Fw::Rect{0, 0, 100, 100}, Fw::Rect{0, 0, 100, 100});
    ScriptWidget back("back", &script, 0, 0, 10, 10), holder("holder", &script, 0, 0, 10, 10),
        dialog("dialog", &script, 0, 0, 10, 10);
    holder.AddWidget(&dialog);
    manager.AddWidget(&back);
    manager.AddWidget(&holder);
    holder.SetVisible(false);
    manager.SetWidgetsFader(&dialog, std::make_shared<ScriptFader>(&script));
    RecordingImage screen(100, 100);
    Fw::Graphics g(&screen);
    manager.DrawWidgetsTo(&g);
    EXPECT_EQ(only(script, {"fader", "dialog draw"}),
              (Script{"fader begin", "fader capture back", "fader present uncovered"}));
    manager.RemoveAllWidgets();
    holder.RemoveAllWidgets();
}

}  // namespace
