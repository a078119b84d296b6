#pragma once
// The input state that every event reads: the last cursor position in game coordinates,
// which keys are down and when the last mouse button went down. The input processor keeps
// it up to date.
#include <array>
#include <cstdint>

#include "kolta/math/point2.h"

namespace kolta::fw {

class Input {
public:
    Input() = default;
    virtual ~Input() = default;

    void set_cursor_position(const math::Point2<int>& position) { cursor_ = position; }
    math::Point2<int> cursor_position() const { return cursor_; }
    void move_cursor(int dx, int dy) {
        cursor_.x += dx;
        cursor_.y += dy;
    }
    // Keys outside 0..255 are never down.
    void set_key_state(int key, bool down) {
        if (key >= 0 && key < 256) keys_[std::size_t(key)] = down ? 1 : 0;
    }
    bool is_key_down(int key) const { return key >= 0 && key < 256 && keys_[std::size_t(key)] == 1; }
    // The update (the widget manager's count) of the last frame on the screen before the
    // last button could go down (Fw::WidgetManager::mShownBeforeInput): its release and
    // double click carry the same. -1 for input that no press of the player began (events
    // made by code) or whose frames are not known.
    void set_press_shown(int update) { press_shown_ = update; }
    int press_shown() const { return press_shown_; }

private:
    math::Point2<int> cursor_;
    int press_shown_ = -1;
    std::array<uint8_t, 256> keys_{};
};

}  // namespace kolta::fw
