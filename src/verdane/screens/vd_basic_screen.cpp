#include "verdane/screens/vd_basic_screen.h"

#include "kolta/fw/gui/screen_control.h"

namespace kolta::verdane {

void VDBasicScreen::set_shown_by_push(bool shown) {
    shown_by_push_ = shown;
    if (!shown) return;
    fw::ScreenControl& root = control();
    root.set_visibility_effect(nullptr);
    root.set_visible(true);
}

}  // namespace kolta::verdane
