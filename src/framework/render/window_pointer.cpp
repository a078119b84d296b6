#include "framework/render/window_pointer.h"

#include <algorithm>
#include <cstring>

#include "framework/images/graphics.h"
#include "platform/window_system.h"

namespace Fw {

bool WindowPointer::show(platform::WindowSystem& windows, const Draw& draw) {
    constexpr int side = 2 * kReach;
    if (canvas_.GetWidth() != side || canvas_.GetHeight() != side) {
        canvas_.Create(side, side);
        used_ = {0, 0, side, side};
    }
    // Only what the last drawing left is cleared: the rest of the canvas is clear still.
    std::uint32_t* canvas = canvas_.GetBits();
    for (int y = used_.top; y < used_.bottom; ++y)
        std::fill(canvas + y * side + used_.left, canvas + y * side + used_.right, 0u);
    canvas_.OnBitsChanged();
    {
        Graphics g(&canvas_);
        draw(g, kReach, kReach);
        g.end_draw();
    }
    const std::uint32_t* bits = canvas_.GetBits();
    // What the pointer covers: the pixels with some alpha; and what the drawing left, to
    // clear next time: the words that are not 0.
    int left = side, top = side, right = -1, bottom = -1;
    used_ = {side, side, 0, 0};
    for (int y = 0; y < side; ++y) {
        const std::uint32_t* row = bits + y * side;
        std::uint32_t any = 0;
        for (int x = 0; x < side; ++x) any |= row[x];
        if (any == 0) continue;
        int first = 0, last = side - 1;
        while (row[first] == 0) ++first;
        while (row[last] == 0) --last;
        used_ = {std::min(used_.left, first), std::min(used_.top, y), std::max(used_.right, last + 1), y + 1};
        if ((any >> 24) == 0) continue;
        for (int x = first; x <= last; ++x) {
            if ((row[x] >> 24) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (used_.right <= used_.left) used_ = {0, 0, 0, 0};
    std::vector<std::uint32_t> picture;
    int width = 0, height = 0, hot_x = 0, hot_y = 0;
    if (right >= 0) {
        // The hot spot stays inside the picture, where the window system wants it.
        left = std::min(left, kReach);
        top = std::min(top, kReach);
        right = std::max(right, kReach);
        bottom = std::max(bottom, kReach);
        width = right - left + 1;
        height = bottom - top + 1;
        hot_x = kReach - left;
        hot_y = kReach - top;
        picture.resize(std::size_t(width) * std::size_t(height));
        for (int y = 0; y < height; ++y)
            std::memcpy(picture.data() + std::size_t(y) * std::size_t(width), bits + (top + y) * side + left,
                        std::size_t(width) * 4);
    }
    if (known_ && width == width_ && height == height_ && hot_x == hot_x_ && hot_y == hot_y_ && picture == picture_)
        return false;
    picture_ = std::move(picture);
    width_ = width;
    height_ = height;
    hot_x_ = hot_x;
    hot_y_ = hot_y;
    known_ = true;
    ++given_;
    windows.set_pointer_picture(picture_.empty() ? nullptr : picture_.data(), width_, height_, hot_x_, hot_y_);
    return true;
}

}  // namespace Fw
