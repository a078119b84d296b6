#include "framework/render/window_pointer.h"

#include <algorithm>
#include <cstring>

#include "framework/images/graphics.h"
#include "platform/window_system.h"

namespace Fw {

bool WindowPointer::show(platform::WindowSystem& windows, const Draw& draw, std::uint64_t key) {
    if (key != 0 && known_ && key == shown_key_) return false;
    if (key == 0) {
        shown_key_ = 0;
        return hand_over(windows, drawn(draw));
    }
    Picture picture;
    if (const Kept* found = kept_.find([key](const Kept& kept) { return kept.key == key; })) {
        picture = found->picture;
    } else {
        picture = drawn(draw);
        kept_.keep({key, picture});
    }
    shown_key_ = key;
    return hand_over(windows, std::move(picture));
}

WindowPointer::Picture WindowPointer::drawn(const Draw& draw) {
    ++drawings_;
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
    Picture picture;
    if (right >= 0) {
        // The hot spot stays inside the picture, where the window system wants it.
        left = std::min(left, kReach);
        top = std::min(top, kReach);
        right = std::max(right, kReach);
        bottom = std::max(bottom, kReach);
        picture.width = right - left + 1;
        picture.height = bottom - top + 1;
        picture.hot_x = kReach - left;
        picture.hot_y = kReach - top;
        picture.pixels.resize(std::size_t(picture.width) * std::size_t(picture.height));
        for (int y = 0; y < picture.height; ++y)
            std::memcpy(picture.pixels.data() + std::size_t(y) * std::size_t(picture.width),
                        bits + (top + y) * side + left, std::size_t(picture.width) * 4);
    }
    return picture;
}

bool WindowPointer::hand_over(platform::WindowSystem& windows, Picture picture) {
    if (known_ && picture == shown_) return false;
    shown_ = std::move(picture);
    known_ = true;
    ++given_;
    windows.set_pointer_picture(shown_.pixels.empty() ? nullptr : shown_.pixels.data(), shown_.width, shown_.height,
                                shown_.hot_x, shown_.hot_y);
    return true;
}

}  // namespace Fw
