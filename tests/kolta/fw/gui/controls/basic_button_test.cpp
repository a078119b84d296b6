#include "kolta/fw/gui/controls/basic_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/images/memory_image.h"

namespace {

using kolta::fw::BasicButton;
using kolta::fw::Input;

// Records every hook as it runs.
class RecordingButton : public BasicButton {
public:
    RecordingButton() { set_dimensions({20, 10}); }
    void on_selected() override {
        calls.push_back("selected");
        BasicButton::on_selected();
    }
    void on_deselected() override {
        calls.push_back("deselected");
        BasicButton::on_deselected();
    }
    void on_activated() override {
        calls.push_back("activated");
        BasicButton::on_activated();
    }
    void on_deactivated() override {
        calls.push_back("deactivated");
        BasicButton::on_deactivated();
    }
    void on_click() override {
        calls.push_back("click");
        BasicButton::on_click();
    }
    std::vector<std::string> calls;
};

struct ButtonEvents : ::testing::Test {
    bool move(int x, int y) {
        input.set_cursor_position({x, y});
        return button.process_event(kolta::fw::PositionEvent(input, 0, 0));
    }
    bool press(int x, int y) {
        input.set_cursor_position({x, y});
        return button.process_event(kolta::fw::SelectPressEvent(input));
    }
    bool release(int x, int y) {
        input.set_cursor_position({x, y});
        return button.process_event(kolta::fw::SelectReleaseEvent(input));
    }

    Input input;
    RecordingButton button;
};

TEST_F(ButtonEvents, PressInsideDragOutReleaseOutsideGivesNoClick) {
    EXPECT_TRUE(move(5, 5));
    EXPECT_EQ(button.get_state(), BasicButton::active);
    EXPECT_TRUE(press(5, 5));
    EXPECT_EQ(button.get_state(), BasicButton::selected);
    EXPECT_FALSE(move(50, 5));
    EXPECT_TRUE(release(50, 5)) << "a release is handled wherever the cursor is";
    EXPECT_EQ(button.calls, (std::vector<std::string>{"activated", "selected", "deactivated", "deselected"}));
    EXPECT_EQ(button.get_state(), BasicButton::normal);

    button.calls.clear();
    EXPECT_FALSE(press(50, 5));
    EXPECT_TRUE(move(5, 5));
    EXPECT_FALSE(release(5, 5)) << "press outside, release inside: nothing but the hover";
    EXPECT_EQ(button.calls, (std::vector<std::string>{"activated"}));

    button.calls.clear();
    press(5, 5);
    release(5, 5);
    press(5, 5);
    release(5, 5);
    EXPECT_EQ(button.calls, (std::vector<std::string>{"selected", "deselected", "click", "selected", "deselected",
                                                      "click"}));
}

TEST_F(ButtonEvents, AMoveTakenByAnotherControlDeactivatesAndOnlyCursorEventsAreCaught) {
    move(5, 5);
    RecordingButton other;
    kolta::fw::PositionEvent taken(input, 0, 0);
    taken.set_processed_by(&other);
    EXPECT_FALSE(button.process_event(taken));
    EXPECT_FALSE(button.is_active());

    const kolta::fw::WheelEvent wheel(input, 120);
    const kolta::fw::ContextPressEvent context(input);
    const kolta::fw::MiddleReleaseEvent middle(input);
    const kolta::fw::KeyPressEvent key(input, 13);
    const struct {
        const kolta::fw::events::Event* event;
        bool caught;
    } cases[] = {{&wheel, true}, {&context, true}, {&middle, true}, {&key, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(bool(button.catch_event(*c.event)), c.caught);
        EXPECT_FALSE(button.process_event(*c.event)) << "caught, never processed";
    }
}

TEST_F(ButtonEvents, SoundsFollowTheTemplate) {
    std::vector<std::string> played;
    button.set_sound_handler([&](const std::string& name) { played.push_back(name); });
    move(5, 5);
    button.set_sound("s_%state%");
    press(5, 5);
    button.set_sound("click");
    release(5, 5);
    EXPECT_EQ(played, (std::vector<std::string>{"activated", "s_selected", "click"}));
}

TEST_F(ButtonEvents, SetSelectedClicksWithoutCursorAndDisablingDeactivates) {
    int clicks = 0;
    std::vector<bool> activations;
    button.set_on_click([&] { ++clicks; });
    button.set_on_activation([&](bool on) { activations.push_back(on); });
    button.set_selected(true);
    button.set_selected(true);
    EXPECT_EQ(clicks, 1);
    button.cancel_selection();
    EXPECT_EQ(button.calls, (std::vector<std::string>{"selected", "click", "deselected"}));
    move(5, 5);
    button.disable();
    EXPECT_EQ(button.get_state(), BasicButton::disabled);
    EXPECT_EQ(activations, (std::vector<bool>{true, false}));
    EXPECT_EQ(BasicButton::state_name(2), "selected");
    EXPECT_EQ(BasicButton::state_name(7), "");
}

TEST_F(ButtonEvents, AnInputMaskLimitsTheClickableArea) {
    auto mask = std::make_shared<Fw::MemoryImage>(nullptr);
    mask->Create(10, 10);
    uint32_t* bits = mask->GetBits();
    for (int i = 0; i < 100; ++i) bits[i] = (i % 10) < 5 ? 0xFF000000u : 0u;
    mask->OnBitsChanged();
    button.set_input_mask(mask);
    EXPECT_TRUE(button.inside({2, 2}));
    EXPECT_FALSE(button.inside({7, 2})) << "transparent";
    EXPECT_FALSE(button.inside({15, 2})) << "beyond the mask";
}

}  // namespace
