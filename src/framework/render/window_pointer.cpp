#include "framework/render/window_pointer.h"

#include <algorithm>
#include <cstring>

#include "framework/images/graphics.h"
#include "platform/window_system.h"

namespace Fw {

bool WindowPointer::show(platform::WindowSystem& windows, const Draw& draw) {
    constexpr int side = 2 * kReach;
    if (canvas_.GetWidth() != side || canvas_.GetHeight() != side) canvas_.Create(side, side);
    std::fill_n(canvas_.GetBits(), side * side, 0u);
    canvas_.OnBitsChanged();
    {
        Graphics g(&canvas_);
        draw(g, kReach, kReach);
        g.end_draw();
    }
    const std::uint32_t* bits = canvas_.GetBits();
    // What the pointer covers: the pixels with some alpha.
    int left = side, top = side, right = -1, bottom = -1;
    for (int y = 0; y < side; ++y) {
        const std::uint32_t* row = bits + y * side;
        for (int x = 0; x < side; ++x) {
            if ((row[x] >> 24) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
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
