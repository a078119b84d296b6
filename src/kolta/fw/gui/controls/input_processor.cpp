#include "kolta/fw/gui/controls/input_processor.h"

#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/screens/screen_system.h"
#include "resources/visual_holders_manager.h"

namespace kolta::fw {

FwInputProcessor::FwInputProcessor(ScreenSystem& system) : system_(&system) {}

bool FwInputProcessor::is_blocked() {
    const FwVisualHoldersManager* holders = FwVisualHoldersManager::instance();
    return holders && holders->is_shown();
}

void FwInputProcessor::on_mouse_move(int32_t x, int32_t y) {
    if (is_blocked()) return;
    const math::Point2<int> old = input_.cursor_position();
    input_.set_cursor_position({x, y});
    system_->dispatch_event(PositionEvent(input_, x - old.x, y - old.y));
    system_->after_move(x, y);
}

void FwInputProcessor::on_mouse_down(int32_t, int32_t, int32_t click_code) {
    if (is_blocked()) return;
    input_.set_press_shown(system_->shown_before_input());
    switch (click_code) {
        case 1:
            system_->dispatch_event(SelectPressEvent(input_));
            break;
        case 2:
            system_->dispatch_event(SelectPressEvent(input_));
            system_->dispatch_event(OpenEvent_(input_));
            break;
        case 3:
            system_->dispatch_event(MiddlePressEvent(input_));
            break;
        case -1:
            system_->dispatch_event(ContextPressEvent(input_));
            break;
        case -2:
            system_->dispatch_event(ContextPressEvent(input_));
            system_->dispatch_event(ContextOpenEvent(input_));
            break;
        default:
            break;
    }
}

void FwInputProcessor::on_mouse_up(int32_t, int32_t, int32_t click_code) {
    if (is_blocked()) return;
    switch (click_code) {
        case 1:
            system_->dispatch_event(SelectReleaseEvent(input_));
            break;
        case -1:
            system_->dispatch_event(ContextReleaseEvent(input_));
            break;
        case 3:
            system_->dispatch_event(MiddleReleaseEvent(input_));
            break;
        default:
            break;
    }
}

void FwInputProcessor::on_mouse_wheel(int32_t delta) {
    if (is_blocked()) return;
    system_->dispatch_event(WheelEvent(input_, delta * 120));
}

void FwInputProcessor::on_mouse_hover(int32_t x, int32_t y) { system_->on_hover(x, y); }

void FwInputProcessor::on_mouse_hover_end() { system_->track_hover(); }

void FwInputProcessor::on_key_up(int32_t key) {
    if (is_blocked()) return;
    system_->dispatch_event(KeyReleaseEvent(input_, key));
    input_.set_key_state(key, false);
}

void FwInputProcessor::on_key_down(int32_t key) {
    if (is_blocked()) return;
    system_->dispatch_event(KeyPressEvent(input_, key));
    input_.set_key_state(key, true);
}

void FwInputProcessor::on_char(wchar_t character) {
    if (is_blocked()) return;
    system_->dispatch_event(CharEvent(input_, static_cast<unsigned char>(character & 0xFF)));
}

}  // namespace kolta::fw
