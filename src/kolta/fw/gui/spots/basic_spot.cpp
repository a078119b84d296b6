#include "kolta/fw/gui/spots/basic_spot.h"

namespace kolta::fw {

void BasicSpot::draw(Fw::Graphics* g) {
    if (rect_.visible) on_draw(g);
}

void BasicSpot::set_position(int x, int y) {
    if (x != rect_.left || y != rect_.top) {
        rect_.right += x - rect_.left;
        rect_.bottom += y - rect_.top;
        rect_.left = x;
        rect_.top = y;
    }
    on_position_changed();
}

void BasicSpot::set_dimensions(int width, int height) {
    if (std::pair(width, height) == get_dimensions()) return;
    rect_.right = rect_.left + width;
    rect_.bottom = rect_.top + height;
    on_dimensions_changed();
}

void BasicSpot::set_rect(int left, int top, int right, int bottom) {
    if (left == rect_.left && top == rect_.top && right == rect_.right && bottom == rect_.bottom) return;
    const bool moved = left != rect_.left || top != rect_.top;
    const bool resized = std::pair(right - left, bottom - top) != get_dimensions();
    rect_.left = left;
    rect_.top = top;
    rect_.right = right;
    rect_.bottom = bottom;
    if (moved) on_position_changed();
    if (resized) on_dimensions_changed();
}

}  // namespace kolta::fw
