#pragma once
// The application's display device, as far as the application object uses it: made
// on the main window, presents frames, reports the display's size and refresh rate
// and keeps the drawn cursor's position (written by the cursor thread). Until the
// software device exists, a frame is the window cleared to black.
#include <atomic>
#include <cstdint>

#include "platform/win_messages.h"

namespace platform {
class WindowSystem;
}

namespace Fw {

class FwAppBase;

class D3DInterface {
public:
    explicit D3DInterface(FwAppBase* app) : app_(app) {}
    virtual ~D3DInterface() = default;

    // False when no device can be made on the window.
    virtual bool Init(platform::WindowSystem* windows, platform::WindowHandle window, bool windowed,
                      int width, int height);
    virtual void ReleaseDevice();
    virtual bool Present();

    bool HasDevice() const { return window_ != 0; }
    int DisplayWidth() const { return width_; }
    int DisplayHeight() const { return height_; }
    // Hz; 0 when the display does not say.
    int RefreshRate() const { return refresh_rate_; }

    void SetCursorPos(int x, int y) {
        cursor_x_ = x;
        cursor_y_ = y;
    }
    int CursorX() const { return cursor_x_; }
    int CursorY() const { return cursor_y_; }

protected:
    FwAppBase* app_;
    platform::WindowSystem* windows_ = nullptr;
    platform::WindowHandle window_ = 0;
    int width_ = 0, height_ = 0;
    int refresh_rate_ = 0;
    std::atomic<int> cursor_x_{0}, cursor_y_{0};
};

}  // namespace Fw
