#pragma once
// The program's own pointer shown by the window system: the pointer is drawn into a small
// picture of its own, cut to what it covers, and handed over only when it looks different
// from the one shown. A pointer that moves or animates then costs no frame of the screen.
// Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "framework/images/memory_image.h"

namespace platform {
class WindowSystem;
}

namespace Fw {

class Graphics;

class WindowPointer {
public:
    // The square the pointer is drawn into, its hot spot at the middle: a pointer reaches
    // at most this far from its hot spot.
    static constexpr int kReach = 128;
    using Draw = std::function<void(Graphics& g, int x, int y)>;

    // Draws the pointer (its hot spot at (x, y)) and shows it when it changed; nothing
    // drawn hides the pointer. Whether the window system was given a new picture.
    bool show(platform::WindowSystem& windows, const Draw& draw);
    // The next show hands its picture over even when it is the same.
    void forget() { known_ = false; }

    // The picture last handed over (empty when the pointer is hidden) and how many were.
    const std::vector<std::uint32_t>& picture() const { return picture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int hot_x() const { return hot_x_; }
    int hot_y() const { return hot_y_; }
    int pictures_given() const { return given_; }

private:
    MemoryImage canvas_;
    // The canvas's rectangle outside which every word is 0 (right and bottom past it).
    struct Box {
        int left, top, right, bottom;
    };
    Box used_{0, 0, 0, 0};
    std::vector<std::uint32_t> picture_;
    int width_ = 0, height_ = 0, hot_x_ = 0, hot_y_ = 0;
    bool known_ = false;
    int given_ = 0;
};

}  // namespace Fw
