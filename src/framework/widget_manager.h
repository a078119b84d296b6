#pragma once
// The application's input and drawing hub, as far as the application object uses it:
// the key-down table, the held mouse buttons, the drawing and window rectangles with
// the mapping between them, and the input, focus, update and draw calls. The widget
// tree behind it is not here yet: without widgets nothing is updated or drawn.
#include <cstdint>

#include "framework/images/geometry.h"

namespace Fw {

class FwAppBase;

class WidgetManager {
public:
    explicit WidgetManager(FwAppBase* app) : app_(app) {}
    virtual ~WidgetManager() = default;

    // Held mouse buttons: bit 0 left, bit 1 right, bit 2 middle.
    static constexpr int kLeftButton = 1;
    static constexpr int kRightButton = 2;
    static constexpr int kMiddleButton = 4;
    static constexpr int kKeyCount = 255;

    void SetRects(const Rect& drawing, const Rect& window);
    void SetWindowRect(const Rect& window) { window_rect_ = window; }
    const Rect& DrawingRect() const { return drawing_rect_; }
    const Rect& WindowRect() const { return window_rect_; }
    // Window coordinates to drawing-area coordinates, clamped to the drawing area.
    void MapPosition(int& x, int& y) const;

    virtual bool UpdateFrame() { return false; }
    virtual void UpdateFractional(float fraction) {}
    virtual bool DrawScreen() { return false; }
    virtual void MarkAllDirty() {}
    virtual void SysColorChanged() {}

    virtual void MouseMove(int x, int y);
    // Click counts: 1 left, 2 double left, -1 right, -2 double right, 3 middle.
    virtual void MouseDown(int x, int y, int click_count);
    virtual void MouseUp(int x, int y, int click_count);
    virtual void MouseWheel(int delta) {}
    virtual void MouseExit(int x, int y) {}
    virtual void MouseHover(int x, int y) {}
    virtual void MouseLeave() {}
    virtual void KeyDown(int key);
    virtual void KeyUp(int key);
    virtual void KeyChar(wchar_t ch) {}
    virtual void GotFocus() { has_focus_ = true; }
    virtual void LostFocus() { has_focus_ = false; }
    // Sends mouse ups for the held buttons and clears them.
    virtual void ReleaseHeldMouseButtons();

    bool IsKeyDown(int key) const { return key >= 0 && key < kKeyCount && key_down_[key]; }
    void SetKeyDown(int key, bool down) {
        if (key >= 0 && key < kKeyCount) key_down_[key] = down;
    }
    int HeldButtons() const { return held_buttons_; }
    bool HasFocus() const { return has_focus_; }
    int LastMouseX() const { return last_x_; }
    int LastMouseY() const { return last_y_; }

protected:
    FwAppBase* app_;

private:
    bool key_down_[kKeyCount] = {};
    int held_buttons_ = 0;
    bool has_focus_ = false;
    int last_x_ = 0, last_y_ = 0;
    Rect drawing_rect_;
    Rect window_rect_;
};

}  // namespace Fw
