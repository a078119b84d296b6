#pragma once
// The program's own pointer shown by the window system: the pointer is drawn into a small
// picture of its own, cut to what it covers, and handed over only when it looks different
// from the one shown. A pointer that moves or animates then costs no frame of the screen.
// A drawing that can name what it draws (a key) is drawn once for each key: a looping
// pointer's pictures are kept and shown again without drawing. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "framework/images/memory_image.h"
#include "platform/pointer_pictures.h"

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

    // The pictures kept for their keys, the least lately shown going first.
    static constexpr std::size_t kKeptPictures = 128;

    // Draws the pointer (its hot spot at (x, y)) and shows it when it changed; nothing
    // drawn hides the pointer. A key other than 0 names what draw draws: the picture once
    // drawn for it is shown again without drawing. Whether the window system was given a
    // new picture.
    bool show(platform::WindowSystem& windows, const Draw& draw, std::uint64_t key = 0);
    // The next show hands its picture over even when it is the same.
    void forget() { known_ = false; }

    // The picture last handed over (empty when the pointer is hidden) and how many were.
    const std::vector<std::uint32_t>& picture() const { return shown_.pixels; }
    int width() const { return shown_.width; }
    int height() const { return shown_.height; }
    int hot_x() const { return shown_.hot_x; }
    int hot_y() const { return shown_.hot_y; }
    int pictures_given() const { return given_; }
    // How many times draw was called.
    int drawings() const { return drawings_; }

private:
    struct Picture {
        std::vector<std::uint32_t> pixels;
        int width = 0, height = 0, hot_x = 0, hot_y = 0;
        bool operator==(const Picture&) const = default;
    };
    Picture drawn(const Draw& draw);
    bool hand_over(platform::WindowSystem& windows, Picture picture);

    MemoryImage canvas_;
    // The canvas's rectangle outside which every word is 0 (right and bottom past it).
    struct Box {
        int left, top, right, bottom;
    };
    Box used_{0, 0, 0, 0};
    Picture shown_;
    std::uint64_t shown_key_ = 0;
    bool known_ = false;
    int given_ = 0;
    int drawings_ = 0;
    struct Kept {
        std::uint64_t key;
        Picture picture;
    };
    platform::LeastLatelyUsedList<Kept> kept_{kKeptPictures};
};

}  // namespace Fw
