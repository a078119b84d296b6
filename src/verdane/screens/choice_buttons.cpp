#include "verdane/screens/choice_buttons.h"

#include "kolta/fw/gui/control.h"

namespace kolta::verdane {

void arrange_choice_buttons(int area_width, int y_offset, const std::vector<fw::Control*>& buttons) {
    const auto centre = [&](fw::Control& button) {
        button.set_position({(area_width - button.get_dimensions().width) / 2, y_offset});
    };
    const auto right = [&](fw::Control& button) { button.set_position({area_width - button.get_dimensions().width, 0}); };
    if (buttons.size() == 1) {
        centre(*buttons[0]);
    } else if (buttons.size() == 2) {
        right(*buttons[1]);
    } else if (buttons.size() == 3) {
        centre(*buttons[0]);
        right(*buttons[2]);
    }
}

}  // namespace kolta::verdane
