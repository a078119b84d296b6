#include "framework/widget_manager.h"

#include <algorithm>

namespace Fw {

namespace {

int button_bit(int click_count) {
    switch (click_count) {
        case 1: case 2: return WidgetManager::kLeftButton;
        case -1: case -2: return WidgetManager::kRightButton;
        case 3: return WidgetManager::kMiddleButton;
        default: return 0;
    }
}

}  // namespace

void WidgetManager::SetRects(const Rect& drawing, const Rect& window) {
    drawing_rect_ = drawing;
    window_rect_ = window;
}

void WidgetManager::MapPosition(int& x, int& y) const {
    const Rect& d = drawing_rect_;
    const Rect& w = window_rect_;
    if (w.mWidth > 0) x = static_cast<int>(static_cast<long long>(x - w.mX) * d.mWidth / w.mWidth) + d.mX;
    if (w.mHeight > 0) y = static_cast<int>(static_cast<long long>(y - w.mY) * d.mHeight / w.mHeight) + d.mY;
    x = std::clamp(x, 0, std::max(0, d.mWidth - 1));
    y = std::clamp(y, 0, std::max(0, d.mHeight - 1));
}

void WidgetManager::MouseMove(int x, int y) {
    last_x_ = x;
    last_y_ = y;
}

void WidgetManager::MouseDown(int x, int y, int click_count) {
    last_x_ = x;
    last_y_ = y;
    held_buttons_ |= button_bit(click_count);
}

void WidgetManager::MouseUp(int x, int y, int click_count) {
    last_x_ = x;
    last_y_ = y;
    held_buttons_ &= ~button_bit(click_count);
}

void WidgetManager::KeyDown(int key) { SetKeyDown(key, true); }
void WidgetManager::KeyUp(int key) { SetKeyDown(key, false); }

void WidgetManager::ReleaseHeldMouseButtons() {
    if (held_buttons_ & kLeftButton) MouseUp(last_x_, last_y_, 1);
    if (held_buttons_ & kRightButton) MouseUp(last_x_, last_y_, -1);
    if (held_buttons_ & kMiddleButton) MouseUp(last_x_, last_y_, 3);
    held_buttons_ = 0;
}

}  // namespace Fw
