#pragma once
// Turns each mouse and keyboard call of the framework's widget manager into one or two
// input events and hands each to the GUI screen system's dispatch, keeping the input
// state (cursor and keys) that every event reads. Hovers and leaves go to the screen
// system's tooltip handling. Nothing at all happens while the design-mode editing of
// property holders is on screen. Main thread only.
#include "framework/widgets/widget_manager.h"
#include "kolta/fw/gui/controls/input.h"

namespace kolta::fw {

class ScreenSystem;

class FwInputProcessor : public Fw::InputProcessorBase {
public:
    // The screen system outlives the processor's use (it owns it).
    explicit FwInputProcessor(ScreenSystem& system);

    void on_mouse_move(int32_t x, int32_t y) override;
    // Click codes: 1 left, 2 left double, 3 middle, -1 right, -2 right double.
    void on_mouse_down(int32_t x, int32_t y, int32_t click_code) override;
    void on_mouse_up(int32_t x, int32_t y, int32_t click_code) override;
    // One notch is 120.
    void on_mouse_wheel(int32_t delta) override;
    void on_mouse_hover(int32_t x, int32_t y) override;
    void on_mouse_hover_end() override;
    // The key state changes after the event's dispatch.
    void on_key_up(int32_t key) override;
    void on_key_down(int32_t key) override;
    // The character's low 8 bits.
    void on_char(wchar_t character) override;

    Input& input() { return input_; }

    // Whether the design-mode holders overlay blocks input now.
    static bool is_blocked();

private:
    ScreenSystem* system_;
    Input input_;
};

}  // namespace kolta::fw
