#pragma once
// Turns window-system events into the window message records of win_messages.h:
// keys into virtual-key codes with the system-key rule of Alt, typed text into
// character messages of 16-bit units, clicks into down, double-click and up messages.
// The platform's events are first copied into RawEvent, so the translation is tested
// without a display.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win_messages.h"

namespace platform {

struct RawEvent {
    enum class Kind {
        Quit, Close, FocusGained, FocusLost, Minimized, Maximized, Restored, Moved, Resized,
        Exposed, MouseLeave, KeyDown, KeyUp, Text, MouseMotion, ButtonDown, ButtonUp, Wheel,
    };
    Kind kind = Kind::Quit;
    WindowHandle window = 0;
    int scancode = 0;     // key events: the platform scan code
    bool repeat = false;  // key down: auto-repeat
    int x = 0, y = 0;     // mouse: client position; Moved/Resized: position or size
    int button = 0;       // 1 left, 2 middle, 3 right
    int clicks = 0;       // button down: 1, 2, 3... within the double-click time
    int wheel = 0;        // notches, positive away from the user
    std::string text;     // Text: UTF-8
};

class EventTranslator {
public:
    // The window that a Quit event closes.
    void set_main_window(WindowHandle window) { main_window_ = window; }
    // Appends the messages of one event to out, in the order the window gets them.
    void translate(const RawEvent& event, std::vector<Message>& out);

    bool shift_down() const { return shift_; }
    bool control_down() const { return control_; }
    bool alt_down() const { return alt_; }

private:
    std::uint64_t mouse_key_flags() const;

    WindowHandle main_window_ = 0;
    bool shift_ = false, control_ = false, alt_ = false;
    bool left_ = false, right_ = false, middle_ = false;
    int last_x_ = 0, last_y_ = 0;
};

}  // namespace platform
