#pragma once
// What every pick on the game window shares (a point, an object, a polygon for a mask):
// while it runs the system arrow shows in place of the game's own cursors, and a control
// laid over the window may take the input. Ending gives the custom cursors back as they
// were. Main thread only.
namespace kolta::fw {

class Control;

class WindowPick {
public:
    WindowPick() = default;
    WindowPick(const WindowPick&) = delete;
    WindowPick& operator=(const WindowPick&) = delete;
    // Ends a pick still running.
    ~WindowPick() { end(); }

    // The system arrow from now on; with a control, it joins the widget manager with the
    // focus. Nothing without an application.
    void begin(Control* control = nullptr);
    // The control leaves the widget manager; the cursors come back. Nothing when not begun.
    void end();
    bool running() const { return running_; }

private:
    Control* control_ = nullptr;
    bool saved_custom_cursors_ = true;
    bool running_ = false;
};

}  // namespace kolta::fw
