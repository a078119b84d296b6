#pragma once
// The windows, message pump, cursors and message boxes that the application object
// uses. The SDL implementation runs on a real display or, where none can be opened
// (or SDL_VIDEODRIVER=dummy asks for it), on the dummy video driver; tests drive a
// scripted implementation of the same interface.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/win_messages.h"

namespace platform {

class Clock;

struct WindowDesc {
    std::string title;  // UTF-8
    int x = 0, y = 0;
    int width = 0, height = 0;  // client size
    bool windowed = true;
    bool visible = false;
};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// The cursors the framework shows; Hand and Drag are its two built-in ones.
enum class SystemCursor { None, Arrow, IBeam, No, SizeAll, SizeNESW, SizeNS, SizeNWSE, SizeWE, Wait, Hand, Drag };

enum class MessageBoxIcon { Error, Warning, Information };

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // True on the dummy video driver: nothing is shown, message boxes go to the log.
    virtual bool headless() const = 0;

    // 0 when the window cannot be made.
    virtual WindowHandle create_window(const WindowDesc& desc) = 0;
    virtual void destroy_window(WindowHandle window) = 0;
    virtual void show_window(WindowHandle window, bool show) = 0;
    virtual void set_window_title(WindowHandle window, const std::string& title) = 0;
    // The window's icon: width x height pixels (0xAARRGGBB rows, top first). False when
    // the window system shows none.
    virtual bool set_window_icon(WindowHandle window, const std::uint32_t* pixels, int width, int height) {
        return false;
    }
    // Brings a minimised window back and raises it.
    virtual void restore_window(WindowHandle window) = 0;
    virtual bool is_minimized(WindowHandle window) = 0;
    virtual bool window_position(WindowHandle window, int& x, int& y) = 0;
    // The usable area of the primary screen, and its full size.
    virtual Rect work_area() = 0;
    virtual void screen_size(int& width, int& height) = 0;
    // Display refresh rate in Hz; 0 when unknown.
    virtual int refresh_rate(WindowHandle window) = 0;

    // Takes the next waiting message (true) or reports that none waits (false); never
    // blocks. Timer messages are made here when due.
    virtual bool peek_message(Message& out) = 0;
    virtual void post_message(const Message& message) = 0;
    // Waits until a message of the window system waits (at once when one does already) or
    // the milliseconds have passed, whichever comes first. Timer and hover messages are made
    // by the next peek after they fall due, as ever: they end no wait. False, at once, where
    // the window system cannot wait for messages (headless: no input comes): the caller then
    // sleeps.
    virtual bool wait_message(int milliseconds) {
        (void)milliseconds;
        return false;
    }
    // Whether a quit (a termination signal included) or a close of the window waits among
    // the messages not yet taken; takes none of them. Made for code that holds the loop
    // up and must learn that the user wants to leave.
    virtual bool close_requested(WindowHandle window) { return false; }
    // WM_TIMER with id as first parameter every period milliseconds.
    virtual void set_timer(WindowHandle window, int id, int period) = 0;
    virtual void kill_timer(WindowHandle window, int id) = 0;

    // The mouse in the window's client coordinates; false when unknown.
    virtual bool cursor_position(WindowHandle window, int& x, int& y) = 0;
    // The window under the mouse, 0 when none of ours.
    virtual WindowHandle window_under_cursor() = 0;
    // None hides the system's cursors: the program shows its own pointer, drawn into its
    // frames or as its pointer picture (set_pointer_picture).
    virtual void set_cursor(SystemCursor cursor) = 0;
    virtual void set_mouse_capture(bool capture) = 0;

    // Blocks until the user closes it; headless, the text goes to the error output.
    virtual void show_message_box(const std::string& caption, const std::string& text, MessageBoxIcon icon) = 0;
    // Shows width x height pixels (0xAARRGGBB rows, top first) in the window; null
    // pixels clear it to black. False when nothing could be shown.
    virtual bool present(WindowHandle window, const std::uint32_t* pixels, int width, int height) = 0;
    // The same, knowing that only rows [first_row, end_row) may differ from the frame
    // presented before (none: that frame again, to be shown anew).
    virtual bool present_rows(WindowHandle window, const std::uint32_t* pixels, int width, int height, int first_row,
                              int end_row) {
        (void)first_row;
        (void)end_row;
        return present(window, pixels, width, height);
    }

    // The same, knowing that only the rectangles (at least one) differ from the frame
    // presented before: only they are sent, unless the window lost that frame (a new or
    // resized surface), when the whole frame is.
    virtual bool present_rects(WindowHandle window, const std::uint32_t* pixels, int width, int height,
                               const Rect* rects, int count) {
        int first = height, end = 0;
        for (int i = 0; i < count; ++i) {
            first = std::min(first, rects[i].top);
            end = std::max(end, rects[i].bottom);
        }
        return first < end ? present_rows(window, pixels, width, height, first, end)
                           : present(window, pixels, width, height);
    }

    // Whether the window system shows a picture of the program's as the pointer, so that
    // a pointer the program would draw into its frames need not be drawn there.
    virtual bool shows_pointer_pictures() const { return false; }
    // The picture (width x height 0xAARRGGBB pixels, rows top first) shown as the pointer
    // while the cursor is SystemCursor::None, hot_x, hot_y its hot spot inside it; none
    // (null pixels) hides the pointer again. False when it cannot be shown.
    virtual bool set_pointer_picture(const std::uint32_t* pixels, int width, int height, int hot_x, int hot_y) {
        return false;
    }

    // Window geometry in screen coordinates. The outer rectangle includes the frame;
    // false when the window (or its frame) cannot be read.
    virtual bool window_rect(WindowHandle window, Rect& outer) { return false; }
    virtual bool client_size(WindowHandle window, int& width, int& height) { return false; }
    // Moves the window's outer rectangle to (x, y) with the given outer size; its place
    // in the z-order stays.
    virtual bool place_window(WindowHandle window, int x, int y, int width, int height) { return false; }
    // One WM_MOUSEHOVER once the mouse has rested hover_ms in the window (a negative time
    // is the system's default), and WM_MOUSELEAVE when it leaves.
    virtual void track_mouse(WindowHandle window, int hover_ms) {}
};

// The platform's window system (SDL's); null when it cannot start even headless.
std::unique_ptr<WindowSystem> create_window_system(Clock& clock);

// The class the desktop knows the program's windows by (the StartupWMClass of its desktop
// entry), for the windows made after it; called before other threads start. A class set in
// SDL's own environment variables stays.
void set_window_class(const char* name);

}  // namespace platform
