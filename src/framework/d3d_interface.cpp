#include "framework/d3d_interface.h"

#include "platform/window_system.h"

namespace Fw {

bool D3DInterface::Init(platform::WindowSystem* windows, platform::WindowHandle window, bool windowed,
                        int width, int height) {
    ReleaseDevice();
    if (!windows || window == 0) return false;
    // A device that cannot even clear its window is no device.
    if (!windows->present(window, nullptr, 0, 0)) return false;
    windows_ = windows;
    window_ = window;
    width_ = width;
    height_ = height;
    refresh_rate_ = windows->refresh_rate(window);
    return true;
}

void D3DInterface::ReleaseDevice() {
    windows_ = nullptr;
    window_ = 0;
}

bool D3DInterface::Present() {
    if (!windows_ || window_ == 0) return false;
    return windows_->present(window_, nullptr, 0, 0);
}

}  // namespace Fw
