#include "kolta/fw/gui/controls/control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/controls/control_visibility_change_effect.h"
#include "kolta/fakes.h"
#include "kolta/fw/gui/spots/basic_spot.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/log_channels.h"

namespace {

using kolta::fw::Control;
using kolta::fw::Control_Impl_;
using kolta::math::Dimensions2;
using kolta::math::Point2;

// Records its hooks; adjust_position can be told to hold the control in place.
class Recorder : public Control {
public:
    using Control::Control;
    ~Recorder() override = default;

    void on_child_attached() override { log += "child;"; }
    void on_attached() override { log += "attached;"; }
    void on_detached() override { log += "detached;"; }
    void adjust_position(Point2<int>& position) override {
        if (hold) position = get_position();
    }
    void on_position_changed() override { log += "moved;"; }
    void on_dimensions_changed() override { log += "resized;"; }
    void on_visibility_changed() override { log += "visibility;"; }
    void on_enabled_changed() override { log += "enabled;"; }
    void on_update(float) override { log += "update;"; }
    bool has_update_work() const override { return true; }
    void on_draw(Fw::Graphics* g) override {
        log += "draw;";
        if (g && fill) {
            g->SetColor(Fw::Color(255, 0, 0, 255));
            g->FillRect(0, 0, get_dimensions().width, get_dimensions().height);
        }
    }
    void on_select_down(int, int) override { log += "select;"; }
    void on_select_up(int, int) override { log += "select-up;"; }
    void on_select_double_down(int, int) override { log += "double;"; }
    void on_context_down(int, int) override { log += "context;"; }

    std::string log;
    bool hold = false;
    bool fill = false;
};

// An effect that runs until the test finishes it.
class ScriptedEffect : public kolta::fw::ControlVisibilityChangeEffect {
public:
    void update(float) override {
        ++updates;
        if (finish_in_update) finished = true;
    }
    bool finish_in_update = false;
    bool is_finished() override { return finished; }
    void start(bool show) override { starts += show ? "show;" : "hide;"; }
    int updates = 0;
    bool finished = false;
    std::string starts;
};

TEST(Control, UnchangedGeometryCallsNoHook) {
    Recorder control;
    control.set_position({0, 0});
    control.set_dimensions({0, 0});
    control.set_visible(true);
    control.set_enabled(true);
    EXPECT_EQ(control.log, "");
    control.set_position({3, 4});
    control.set_dimensions({-5, 10});
    EXPECT_EQ(control.get_dimensions(), Dimensions2<int>(0, 10));
    control.hold = true;
    control.set_position({9, 9});
    EXPECT_EQ(control.get_position(), Point2<int>(3, 4));
    control.hide();
    control.disable();
    control.disable();
    EXPECT_EQ(control.log, "moved;resized;visibility;enabled;");
    EXPECT_FALSE(control.is_visible());
    EXPECT_FALSE(control.is_enabled());
}

TEST(Control, ADestroyedParentLeavesItsChildrenAliveAndTold) {
    Recorder first, second;
    {
        Recorder parent;
        parent.add_child(first);
        parent.add_child(second);
        EXPECT_EQ(parent.log, "child;child;");
        EXPECT_EQ(first.get_parent(), &parent);
        first.log.clear();
        second.log.clear();
    }
    EXPECT_EQ(first.get_parent(), nullptr);
    EXPECT_EQ(second.get_parent(), nullptr);
    EXPECT_EQ(first.log, "detached;");
    EXPECT_EQ(second.log, "detached;");
    EXPECT_EQ(first.get_widget()->GetParent(), nullptr);
}

TEST(Control, AddingAChildAgainPutsItOnTop) {
    Recorder parent, a, b;
    parent.add_child(a);
    parent.add_child(b);
    a.log.clear();
    parent.log.clear();
    parent.add_child(a);
    EXPECT_EQ(a.log, "detached;attached;");
    EXPECT_EQ(parent.log, "child;");
    EXPECT_EQ(parent.get_widget()->mWidgets.back(), a.get_widget());
    a.detach();
    EXPECT_EQ(a.get_parent(), nullptr);
    EXPECT_EQ(parent.get_widget()->mWidgets.size(), 1u);
    EXPECT_EQ(Control::from_widget(b.get_widget()), &b);
}

TEST(Control, HitTestsWithMasksAndAncestors) {
    Control parent;
    Control child;
    parent.add_child(child);
    parent.set_position({100, 100});
    parent.set_dimensions({50, 50});
    child.set_position({40, 0});
    child.set_dimensions({20, 20});
    EXPECT_TRUE(child.inside({145, 105}));
    // Inside the child, outside its parent.
    EXPECT_FALSE(child.inside({155, 105}));
    EXPECT_FALSE(child.inside({139, 105}));

    Fw::MemoryImage mask;
    mask.Create(4, 4);
    uint32_t* bits = mask.GetBits();
    for (int i = 0; i < 16; ++i) bits[i] = 0xFF000000u;
    bits[1] = 0x00FFFFFFu;
    mask.OnBitsChanged();
    child.set_input_mask(&mask);
    EXPECT_TRUE(child.inside({140, 100}));
    EXPECT_FALSE(child.inside({141, 100}));
    // Inside the control, beyond the mask.
    EXPECT_FALSE(child.inside({145, 100}));
    child.set_input_mask(nullptr);
    EXPECT_TRUE(child.inside({145, 100}));
}

TEST(Control, WidgetMouseCallsReachTheRawHooks) {
    Recorder control;
    Control_Impl_* widget = control.get_widget();
    widget->MouseDown(1, 1, 1);
    widget->MouseDown(1, 1, 2);
    widget->MouseDown(1, 1, -1);
    widget->MouseDown(1, 1, 3);
    widget->MouseUp(1, 1, 1);
    widget->MouseUp(1, 1, 3);
    EXPECT_EQ(control.log, "select;double;context;select-up;");
}

TEST(Control, FunctionsReplaceTheVirtuals) {
    Control control;
    kolta::fw::Input input;
    kolta::fw::SelectPressEvent event(input);
    EXPECT_FALSE(control.vote(event));
    control.set_catch_function([](const kolta::fw::events::Event&, const Control&) { return true; });
    control.set_process_function([](const kolta::fw::events::Event&, Control&) { return true; });
    EXPECT_TRUE(control.vote(event));
    EXPECT_TRUE(control.handle(event));
    control.set_catch_function({});
    EXPECT_FALSE(control.vote(event));
}

TEST(Control, AHideWaitsForTheEffect) {
    Recorder control;
    auto effect = std::make_shared<ScriptedEffect>();
    control.set_visibility_effect(effect);
    EXPECT_EQ(effect->target, &control);
    control.hide();
    EXPECT_TRUE(control.is_visible());
    EXPECT_TRUE(control.has_running_visibility_effect());
    // Showing again while the hide runs changes nothing: the control ends hidden.
    control.set_visible(true);
    control.get_widget()->Update();
    EXPECT_EQ(effect->updates, 1);
    EXPECT_EQ(control.log, "visibility;");
    effect->finish_in_update = true;
    control.get_widget()->Update();
    EXPECT_FALSE(control.is_visible());
    EXPECT_EQ(effect->starts, "hide;");
    EXPECT_EQ(control.log, "visibility;");
}

TEST(Control, DrawAtDrawsTheTreeAtItsOrigin) {
    Recorder parent, child;
    parent.add_child(child);
    parent.set_dimensions({8, 8});
    child.set_position({2, 2});
    child.set_dimensions({2, 2});
    child.fill = true;
    Fw::MemoryImage target;
    target.Create(16, 16);
    Fw::Graphics g(&target);
    parent.log.clear();
    child.log.clear();
    parent.draw_at(g, 5, 5);
    EXPECT_TRUE(parent.is_active());
    EXPECT_TRUE(child.is_active());
    EXPECT_EQ(parent.log, "draw;");
    EXPECT_EQ(child.log, "draw;");
    EXPECT_EQ(target.get_pixel(7, 7), Fw::Color(255, 0, 0, 255));
    EXPECT_EQ(target.get_pixel(6, 7).mAlpha, 0);
    EXPECT_EQ(g.mTransX, 0.0f);
    EXPECT_EQ(g.GetClipRect(), (Fw::Rect{0, 0, 16, 16}));
}

TEST(Control, ALayoutControlWithoutEntriesTakesTheDefaultsAndWritesThem) {
    gui_test::Scratch scratch("layout");
    gui_test::PropertyDatabases databases(scratch, "<root><panel multi_instances=\"1\"/></root>");
    Recorder control("root/panel", kolta::fw::lang_property_manager_id);
    EXPECT_EQ(control.get_position(), Point2<int>(0, 0));
    EXPECT_EQ(control.get_dimensions(), Dimensions2<int>(50, 50));
    ASSERT_NE(control.get_property_holder(), nullptr);
    const std::string written = databases.saved_lang();
    EXPECT_NE(written.find("position=\"0; 0\""), std::string::npos) << written;
    EXPECT_NE(written.find("dimensions=\"50; 50\""), std::string::npos) << written;
    // Looked up in the common database, and not saved again.
    EXPECT_TRUE(databases.common()->properties("root/panel")->property("multi_instances")->is_transient());

    control.get_property_holder()->set_position({30, 40});
    EXPECT_EQ(control.get_position(), Point2<int>(30, 40));
    Control plain;
    EXPECT_EQ(plain.get_property_holder(), nullptr);
}

TEST(Control, AControlTakesItsStoredRectangle) {
    gui_test::Scratch scratch("stored");
    gui_test::PropertyDatabases databases(scratch, "<root/>",
                                          "<root><box position=\"7; 8\" dimensions=\"20; 10\"/></root>");
    Control parent;
    Control control(parent, "root/box", kolta::fw::lang_property_manager_id);
    EXPECT_EQ(control.get_parent(), &parent);
    EXPECT_EQ(control.get_position(), Point2<int>(7, 8));
    EXPECT_EQ(control.get_dimensions(), Dimensions2<int>(20, 10));
    // A rectangle holder of the caller's keeps a rectangle it has, or makes 50 x 50.
    Control built;
    built.set_position({1, 2});
    kolta::fw::PropertyControlHolder holder(built, "root/built", false);
    EXPECT_EQ(built.get_position(), Point2<int>(1, 2));
    EXPECT_EQ(built.get_dimensions(), Dimensions2<int>(50, 50));
    EXPECT_FALSE(holder.is_visible());
}

// A control drawn without the layout node it reads would keep its default rectangle unseen:
// the log names the node at the first draw, once per path for the run; a control whose node
// exists, or that is never drawn, says nothing.
TEST(Control, AShownControlWithoutItsLayoutNodeIsLoggedOncePerPath) {
    gui_test::Scratch scratch("missing_layout");
    gui_test::PropertyDatabases databases(
        scratch, "<root><noted_layouts><ok position=\"5; 6\"/><spot position=\"1; 2\"/></noted_layouts></root>");
    const std::string base = "root/noted_layouts/";
    Control screen;
    Control ok(screen, base + "ok", kolta::fw::common_property_manager_id);
    Control missing(screen, base + "missing", kolta::fw::common_property_manager_id);
    Control again(screen, base + "missing", kolta::fw::common_property_manager_id);
    Control hidden(screen, base + "hidden", kolta::fw::common_property_manager_id);
    hidden.hide();
    // Parts of a control: a holder of the caller's, and a spot's, each noted on the control.
    Control button;
    screen.add_child(button);
    kolta::fw::PropertyControlHolder holder(button, base + "button", kolta::fw::common_property_manager_id);
    kolta::fw::BasicSpot spot, lost;
    kolta::fw::PropertySpotHolder found_spot(spot, &button, base + "spot", kolta::fw::common_property_manager_id);
    kolta::fw::PropertySpotHolder lost_spot(lost, &button, base + "lost_spot", kolta::fw::common_property_manager_id);
    EXPECT_EQ(button.noted_layouts().size(), 3u);

    Fw::MemoryImage target;
    target.Create(16, 16);
    Fw::Graphics g(&target);
    kolta::testing::CapturedLog log("control_missing_layout.log");
    {
        kolta::testing::ChannelCapture capture(kolta::channels::warning(), log.stream());
        screen.draw_at(g, 0, 0);
        screen.draw_at(g, 0, 0);
        log.stream().flush();
    }
    EXPECT_EQ(log.text(),
              "warning: Layout node not found: root/noted_layouts/missing\n"
              "warning: Layout node not found: root/noted_layouts/button\n"
              "warning: Layout node not found: root/noted_layouts/lost_spot\n");
}

// Update walks over a tree of controls: controls that keep Control's on_update and have
// no effect are left alone once the walk found them and all below them active.
struct ControlWalk : ::testing::Test {
    Fw::WidgetManager manager{nullptr};
    Control root;
    Control middle;
    ControlWalk() {
        root.add_child(middle);
        manager.AddWidget(root.get_widget());
    }
    ~ControlWalk() override { manager.RemoveWidget(root.get_widget()); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) manager.UpdateFrame();
    }
};

// A class of its own that keeps Control's on_update, and one where Control is not the
// first base and on_update is its own.
class Quiet : public Control {};
class Counted {
public:
    virtual ~Counted() = default;
    virtual void count() { ++counted; }
    int counted = 0;
};
class SecondBase : public Counted, public Control {
public:
    void on_update(float) override { count(); }
    bool has_update_work() const override { return true; }
};

// Work that comes and goes: a timer armed says so and wakes the walk.
class Timed : public Control {
public:
    void arm(float seconds) {
        left = seconds;
        wake_updates();
    }
    void on_update(float seconds) override {
        ++updates;
        left = std::max(0.0f, left - seconds);
    }
    bool has_update_work() const override { return left > 0.0f; }
    float left = 0.0f;
    int updates = 0;
};

// An update of its own that says nothing of its work: updated on every update, as if it
// said it always had some.
class Forgetful : public Control {
public:
    void on_update(float) override { ++updates; }
    int updates = 0;
};

// Has work while it is shown.
class WhileShown : public Recorder {
public:
    bool has_update_work() const override { return is_visible(); }
};

TEST_F(ControlWalk, PlainControlsAreLeftAloneAndAChildThatUpdatesIsUpdatedEveryFrame) {
    Quiet quiet;
    middle.add_child(quiet);
    frames(2);
    EXPECT_TRUE(root.is_active() && middle.is_active() && quiet.is_active());
    EXPECT_TRUE(root.get_widget()->mIdleSubtree);
    Recorder recorder;
    quiet.add_child(recorder);
    frames(3);
    EXPECT_TRUE(recorder.is_active());
    EXPECT_EQ(recorder.log, "attached;update;update;update;");
    EXPECT_FALSE(root.get_widget()->mIdleSubtree);
    recorder.detach();
    frames(2);
    EXPECT_TRUE(root.get_widget()->mIdleSubtree);
}

TEST_F(ControlWalk, AnOwnUpdateBehindAnotherBaseIsSeen) {
    SecondBase second;
    middle.add_child(second);
    frames(3);
    EXPECT_EQ(second.counted, 3);
    EXPECT_FALSE(root.get_widget()->mIdleSubtree);
    second.detach();
}

// An effect set on a control of a skipped subtree runs from the next frame.
TEST_F(ControlWalk, AnEffectStartedUnderASkippedSubtreeIsUpdated) {
    frames(2);
    ASSERT_TRUE(root.get_widget()->mIdleSubtree);
    auto effect = std::make_shared<ScriptedEffect>();
    middle.set_visibility_effect(effect);
    middle.hide();
    frames(2);
    EXPECT_EQ(effect->updates, 2);
    effect->finish_in_update = true;
    frames(1);
    EXPECT_FALSE(middle.is_visible());
}

// A control deactivated in a skipped subtree is active again after the next frame, as
// its parent's update always made it.
TEST_F(ControlWalk, AControlDeactivatedUnderASkippedSubtreeIsActivatedAgain) {
    frames(2);
    ASSERT_TRUE(root.get_widget()->mIdleSubtree);
    middle.deactivate();
    EXPECT_FALSE(middle.is_active());
    frames(1);
    EXPECT_TRUE(middle.is_active());
}

// Which controls the walk leaves out follows from what each says, not from how a compiler
// lays out its classes: the same under any compiler.
TEST_F(ControlWalk, TheWalkLeavesOutExactlyTheControlsWithoutUpdateWork) {
    Quiet quiet;
    Recorder working, disabled;
    SecondBase second;
    Forgetful forgetful;
    Timed unarmed;
    Recorder with_effect;
    disabled.disable();
    with_effect.set_visibility_effect(std::make_shared<ScriptedEffect>());
    struct Row {
        const char* what;
        Control& control;
        bool left_out;
    };
    const Row rows[] = {
        {"a class that keeps Control's update", quiet, true},
        {"a class with an update of its own", working, false},
        {"the same, disabled", disabled, true},
        {"an update of its own behind another base", second, false},
        {"an update of its own, its work not declared", forgetful, false},
        {"work that comes and goes, none now", unarmed, true},
        {"a control with an effect", with_effect, false},
    };
    for (const Row& row : rows) middle.add_child(row.control);
    frames(2);
    for (const Row& row : rows) EXPECT_EQ(row.control.get_widget()->mIdleSubtree, row.left_out) << row.what;
    EXPECT_FALSE(root.get_widget()->mIdleSubtree);
    EXPECT_EQ(disabled.log, "enabled;attached;");
    EXPECT_EQ(second.counted, 2);
    frames(20);
    EXPECT_EQ(forgetful.updates, 22);
    for (const Row& row : rows) row.control.detach();
}

// Each change that can give a control work brings its subtree back into the walk at once,
// and the control is updated in the next frame; its work done, the subtree is left out
// again.
TEST_F(ControlWalk, EachChangeThatCanBringWorkWakesTheSubtree) {
    Recorder added, disabled;
    WhileShown hidden;
    Quiet plain;
    Timed timed;
    Quiet holder;
    middle.add_child(holder);
    hidden.hide();
    disabled.disable();
    holder.add_children({&hidden, &disabled, &plain, &timed});
    struct Row {
        const char* what;
        Control& target;
        std::function<void()> change;
        std::function<void()> undo;
    };
    const Row rows[] = {
        {"child added", added, [&] { holder.add_child(added); }, [&] { added.detach(); }},
        {"shown", hidden, [&] { hidden.set_visible(true); }, [&] { hidden.hide(); }},
        {"enabled", disabled, [&] { disabled.set_enabled(true); }, [&] { disabled.disable(); }},
        {"effect set", plain, [&] { plain.set_visibility_effect(std::make_shared<ScriptedEffect>()); },
         [&] { plain.set_visibility_effect(nullptr); }},
        {"timer armed", timed, [&] { timed.arm(10.0f); }, [&] { timed.left = 0.0f; }},
    };
    for (const Row& row : rows) {
        frames(2);
        ASSERT_TRUE(root.get_widget()->mIdleSubtree) << row.what;
        row.change();
        for (const Control* woken : {&root, &middle, static_cast<Control*>(&holder)})
            EXPECT_FALSE(woken->get_widget()->mIdleSubtree) << row.what;
        const int updates = row.target.get_widget()->mUpdateCnt;
        frames(1);
        EXPECT_EQ(row.target.get_widget()->mUpdateCnt, updates + 1) << row.what;
        row.undo();
    }
    frames(2);
    EXPECT_TRUE(root.get_widget()->mIdleSubtree);
}

// Adding the child that already stands last changes nothing: no hook, no mark, no wake.
TEST_F(ControlWalk, AddingTheLastChildAgainChangesNothing) {
    Recorder first, last;
    Quiet holder;
    middle.add_child(holder);
    holder.add_child(first);
    holder.add_child(last);
    first.disable();
    last.disable();
    frames(2);
    ASSERT_TRUE(root.get_widget()->mIdleSubtree);
    first.log.clear();
    last.log.clear();
    manager.TakeMarked();
    holder.add_child(last);
    holder.add_children({&first, &last});
    EXPECT_EQ(first.log, "");
    EXPECT_EQ(last.log, "");
    EXPECT_FALSE(manager.TakeMarked());
    EXPECT_TRUE(root.get_widget()->mIdleSubtree);
    // Out of that order, they are added again in it.
    holder.add_children({&last, &first});
    EXPECT_EQ(last.log, "");
    EXPECT_EQ(first.log, "detached;attached;");
    EXPECT_EQ(holder.get_widget()->mWidgets.back(), first.get_widget());
    EXPECT_TRUE(manager.TakeMarked());
}

}  // namespace

// Two full-screen layers that each ask to be on top at every update (the flying texts and
// a tutorial's balloon over a shop): each update moves both, but the order a draw meets is
// the same every time, so nothing counts as changed and the still screen stays still. A move
// that leaves another order at the draw counts where the moved layer lies.
TEST(Control, LayersBroughtToTheFrontInTurnOnEveryUpdateChangeNothingDrawn) {
    Fw::WidgetManager manager{nullptr};
    manager.mWidth = 800;
    manager.mHeight = 600;
    Control screen, texts, balloon, dialog;
    screen.set_dimensions({800, 600});
    texts.set_dimensions({800, 600});
    balloon.set_dimensions({800, 600});
    dialog.set_position({100, 100});
    dialog.set_dimensions({200, 100});
    manager.AddWidget(screen.get_widget());
    screen.add_children({&dialog, &texts, &balloon});
    manager.TakeDamage();
    manager.TakeMarked();
    for (int update = 0; update < 3; ++update) {
        screen.add_child(texts);
        screen.add_child(balloon);
        const Fw::ScreenDamage damage = manager.TakeDamage();
        EXPECT_TRUE(damage.empty()) << "update " << update;
        EXPECT_FALSE(manager.TakeMarked()) << "update " << update;
    }
    // The dialog comes to the front, over the layers; then a layer over it.
    for (Control* moved : {&dialog, &texts}) {
        screen.add_child(*moved);
        EXPECT_FALSE(manager.TakeDamage().empty());
        EXPECT_TRUE(manager.TakeMarked());
    }
    manager.RemoveWidget(screen.get_widget());
}
