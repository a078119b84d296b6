#pragma once
// The base of the farm's screens: a GUI screen that the farm screen system can pin
// visible when it is pushed (its root control shown at once, without its fade) and
// otherwise keeps shown only while it is the top screen. Main thread only.
#include <memory>
#include <string>

#include "kolta/fw/gui/basic_screen.h"

namespace kolta::verdane {

class VDBasicScreen : public fw::BasicScreen {
public:
    using fw::BasicScreen::BasicScreen;

    // True drops the root control's visibility effect, shows it at once and marks the
    // screen, so that the visibility pass leaves it alone; false clears the mark.
    void set_shown_by_push(bool shown);
    bool shown_by_push() const { return shown_by_push_; }

private:
    bool shown_by_push_ = false;
};

}  // namespace kolta::verdane
