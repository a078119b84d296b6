#include "kolta/fw/gui/screens/screen_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/widget_manager.h"
#include "kolta/fw/gui/screens/basic_screen.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/controls/input_processor.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/controls/tooltip.h"

namespace {

using kolta::fw::Control;
using kolta::fw::HandlingResult;
using kolta::fw::VotingResult;
namespace events = kolta::fw::events;

using Journal = std::vector<std::string>;

// Votes as told and writes "<name>" (and "<name>:after <first>" when another control
// handled the event before it) for every event it handles.
class Voter : public Control {
public:
    Voter(std::string name, Journal& journal, bool handles = true)
        : name(std::move(name)), journal(journal), handles(handles) {}
    VotingResult catch_event(const events::Event&) override { return votes; }
    HandlingResult process_event(const events::Event& event) override {
        const auto* first = dynamic_cast<const Voter*>(event.processed_by());
        journal.push_back(first ? name + ":after " + first->name : name);
        if (on_handle) on_handle();
        return handles;
    }
    std::string name;
    Journal& journal;
    bool handles;
    bool votes = true;
    std::function<void()> on_handle;
};

class System : public kolta::fw::ScreenSystem {
public:
    explicit System(Fw::WidgetManager* widgets) : kolta::fw::ScreenSystem(widgets, nullptr) {}
    int app_width() const override { return 800; }
};

class ScreenSystemTest : public ::testing::Test {
protected:
    void add_top_level(Control& control) { widgets.AddWidget(control.get_widget()); }
    void press() { system.dispatch_event(kolta::fw::SelectPressEvent(system.input())); }

    Fw::WidgetManager widgets{nullptr};
    System system{&widgets};
    Journal journal;
};

TEST_F(ScreenSystemTest, VotersAreHandledChildrenFirstTopmostFirstAndAllOfThem) {
    Voter below("below", journal), button("button", journal);
    Voter parent("parent", journal), child("child", journal);
    parent.add_child(child);
    add_top_level(below);
    add_top_level(parent);
    add_top_level(button);
    press();
    EXPECT_EQ(journal, (Journal{"button", "child:after button", "parent:after button", "below:after button"}));

    // A hidden or disabled control keeps its subtree out; a control voting no is skipped.
    journal.clear();
    parent.hide();
    button.set_enabled(false);
    below.votes = false;
    press();
    EXPECT_TRUE(journal.empty());
}

TEST_F(ScreenSystemTest, AControlDestroyedByAnEarlierHandlerIsSkipped) {
    auto victim = std::make_unique<Voter>("victim", journal);
    Voter killer("killer", journal, false);
    add_top_level(*victim);
    add_top_level(killer);
    killer.on_handle = [&] {
        widgets.RemoveWidget(victim->get_widget());
        victim.reset();
    };
    press();
    EXPECT_EQ(journal, (Journal{"killer"}));
}

TEST_F(ScreenSystemTest, InputWhileAPushIsQueuedReachesNothing) {
    Voter control("control", journal);
    add_top_level(control);
    system.push(std::make_shared<kolta::fw::BasicScreen>());
    press();
    EXPECT_TRUE(journal.empty());
    system.calculate();
    press();
    EXPECT_FALSE(journal.empty());
    system.pop_all();
    system.calculate();
}

// A press the player began before a frame showing a control was presented (the frame on
// the screen before the press could begin is of the update in which the control came into
// the shown tree or was shown again, or older) acts neither on it nor on what it holds, and
// goes no further where it would have been taken there; its release and double click
// follow the press. Presses made by code (no player's press began them) act at once.
TEST_F(ScreenSystemTest, APressBegunBeforeAControlCouldBeSeenDoesNotActOnIt) {
    Voter screen("screen", journal, false), below("below", journal, false);
    screen.set_dimensions({800, 600});
    below.set_dimensions({800, 600});
    add_top_level(below);
    add_top_level(screen);
    Voter dialog("dialog", journal), button("button", journal);
    dialog.set_dimensions({300, 200});
    button.set_dimensions({50, 20});
    dialog.add_child(button);
    kolta::fw::FwInputProcessor processor(system);
    const auto click = [&](int x, int y, int code) {
        processor.on_mouse_move(x, y);
        journal.clear();
        processor.on_mouse_down(x, y, code);
        processor.on_mouse_up(x, y, code < 0 ? -1 : 1);
        return journal;
    };
    widgets.mUpdateCnt = 40;
    screen.add_child(dialog);
    EXPECT_EQ(dialog.appeared_at(), 40);
    EXPECT_EQ(button.appeared_at(), -1) << "it came with the dialog";
    // Each row: the update of the frame on the screen before the press, where, click code,
    // what handled it. The controls below write "after dialog" where the press stopped at
    // the dialog unhandled. However many updates ran since, only the frame counts.
    struct Case {
        int shown;
        int x, y, code;
        Journal handled;
    };
    const Journal stopped = {"screen:after dialog", "below:after dialog"};
    const auto times = [&](int n) {
        Journal all;
        for (int i = 0; i < n; ++i) all.insert(all.end(), stopped.begin(), stopped.end());
        return all;
    };
    const Journal seen = {"button", "dialog:after button", "screen:after button", "below:after button", "button",
                          "dialog:after button", "screen:after button", "below:after button"};
    const std::vector<Case> cases = {
        {39, 10, 10, 1, times(2)},
        {40, 100, 100, -1, times(2)},
        {40, 10, 10, 2, times(3)},
        {40, 500, 500, 1, {"screen", "below", "screen", "below"}},
        {41, 10, 10, 1, seen},
    };
    for (const int updates : {1, 5}) {
        widgets.mUpdateCnt = 40 + updates;
        for (const Case& c : cases) {
            widgets.mShownBeforeInput = c.shown;
            EXPECT_EQ(click(c.x, c.y, c.code), c.handled)
                << "the frame of update " << c.shown << " shown, at " << c.x << ", " << c.y << ", " << updates
                << " updates after";
        }
    }
    // Frames not known (no application reads the input): the press acts.
    widgets.mShownBeforeInput = -1;
    EXPECT_EQ(click(10, 10, 1), seen);
    // A press held while the dialog is hidden and shown again: its release acts on nothing.
    widgets.mUpdateCnt = 60;
    widgets.mShownBeforeInput = 60;
    processor.on_mouse_move(10, 10);
    processor.on_mouse_down(10, 10, 1);
    dialog.hide();
    widgets.mUpdateCnt = 61;
    dialog.set_visible(true);
    EXPECT_EQ(dialog.appeared_at(), 61);
    widgets.mUpdateCnt = 90;
    journal.clear();
    processor.on_mouse_up(10, 10, 1);
    EXPECT_EQ(journal, stopped);
    // Moved to the front, it was on screen already.
    screen.add_child(dialog);
    EXPECT_EQ(dialog.appeared_at(), 61);
    // An event made by code right after an appearance.
    Voter late("late", journal);
    late.set_dimensions({800, 600});
    screen.add_child(late);
    journal.clear();
    press();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "late");
}

// Writes the kind of every event it is offered.
class EventKinds : public Control {
public:
    VotingResult catch_event(const events::Event& event) override {
        if (dynamic_cast<const kolta::fw::PositionEvent*>(&event)) kinds.push_back("move");
        else if (dynamic_cast<const kolta::fw::OpenEvent_*>(&event)) kinds.push_back("open");
        else if (dynamic_cast<const kolta::fw::SelectPressEvent*>(&event)) kinds.push_back("press");
        else if (dynamic_cast<const kolta::fw::SelectReleaseEvent*>(&event)) kinds.push_back("release");
        else if (const auto* wheel = dynamic_cast<const kolta::fw::WheelEvent*>(&event))
            kinds.push_back("wheel " + std::to_string(wheel->delta()));
        else if (const auto* key = dynamic_cast<const kolta::fw::KeyPressEvent*>(&event))
            kinds.push_back("key " + std::to_string(key->key()) + (key->is_key_down(key->key()) ? " down" : " up"));
        else kinds.push_back("other");
        return false;
    }
    Journal kinds;
};

TEST_F(ScreenSystemTest, TheInputProcessorTurnsFrameworkCallsIntoEvents) {
    EventKinds control;
    add_top_level(control);
    kolta::fw::FwInputProcessor processor(system);
    processor.on_mouse_move(10, 10);
    processor.on_mouse_down(10, 10, 1);
    processor.on_mouse_up(10, 10, 1);
    processor.on_mouse_down(10, 10, 2);
    processor.on_mouse_up(10, 10, 1);
    // Counts that make nothing.
    processor.on_mouse_up(10, 10, 2);
    processor.on_mouse_up(10, 10, -2);
    processor.on_mouse_down(10, 10, 7);
    processor.on_mouse_wheel(-1);
    processor.on_key_down(65);
    processor.on_key_down(65);
    EXPECT_EQ(control.kinds, (Journal{"move", "press", "release", "press", "open", "release", "wheel -120", "key 65 up",
                                      "key 65 down"}));
    EXPECT_EQ(processor.input().cursor_position(), (kolta::math::Point2<int>{10, 10}));
    // Key codes outside the table are never down and touch nothing.
    processor.on_key_down(300);
    processor.on_key_down(-5);
    EXPECT_FALSE(processor.input().is_key_down(300));
    EXPECT_FALSE(processor.input().is_key_down(-5));
}

class FixedTooltip : public kolta::fw::Tooltip {
public:
    FixedTooltip() { set_dimensions({40, 50}); }
    kolta::math::Point2<int> offset() const override { return {3, 4}; }
    void on_hide() override { ++hides; }
    int hides = 0;
};

TEST_F(ScreenSystemTest, TooltipsSitAboveTheCursorClampedToTheWindow) {
    Control owner;
    owner.set_dimensions({200, 200});
    auto tooltip = std::make_shared<FixedTooltip>();
    owner.set_tooltip(tooltip);
    add_top_level(owner);

    system.on_hover(5, 30);
    ASSERT_EQ(system.current_tooltip(), tooltip);
    EXPECT_TRUE(kolta::fw::is_shown_tooltip(*tooltip));
    EXPECT_EQ(tooltip->get_position(), (kolta::math::Point2<int>{-3, -4}));

    system.hide_tooltip();
    system.on_hover(100, 120);
    EXPECT_EQ(tooltip->get_position(), (kolta::math::Point2<int>{80 - 3, 72 - 4}));
    EXPECT_TRUE(widgets.HasWidget(tooltip->get_widget()));
    // A move two pixels below the placing point leaves the tooltip.
    system.after_move(100, 123);
    EXPECT_FALSE(system.current_tooltip());
    EXPECT_FALSE(widgets.HasWidget(tooltip->get_widget()));
    EXPECT_EQ(tooltip->hides, 2);
}

TEST_F(ScreenSystemTest, CoveredScreensShowNoTooltips) {
    auto below = std::make_shared<kolta::fw::BasicScreen>();
    auto top = std::make_shared<kolta::fw::BasicScreen>();
    system.push(below);
    system.push_over(top);
    system.calculate();
    Control owner;
    owner.set_dimensions({200, 200});
    owner.set_tooltip(std::make_shared<FixedTooltip>());
    below->control().set_dimensions({800, 600});
    below->control().add_child(owner);
    system.on_hover(50, 50);
    EXPECT_FALSE(system.current_tooltip());
    system.pop_all();
    system.calculate();
}

}  // namespace
