// The program's own pointer handed to the window system: a pointer drawn after another,
// larger or elsewhere on the canvas, gives the very picture it gives drawn alone.
#include <gtest/gtest.h>

#include <vector>

#include "framework/images/graphics.h"
#include "framework/render/window_pointer.h"
#include "platform/fakes.h"

namespace {

using Fw::Color;
using Fw::Graphics;
using Fw::WindowPointer;

// A pointer of two rectangles around its hot spot (an empty size: none).
struct Look {
    const char* name;
    int dx, dy, width, height;
    int dx2, dy2, width2, height2;
    Color color;
};

void draw_look(Graphics& g, int x, int y, const Look& look) {
    g.SetColor(look.color);
    if (look.width > 0) g.FillRect(x + look.dx, y + look.dy, look.width, look.height);
    if (look.width2 > 0) g.FillRect(x + look.dx2, y + look.dy2, look.width2, look.height2);
}

struct Shown {
    std::vector<std::uint32_t> picture;
    int width, height, hot_x, hot_y;
    bool operator==(const Shown&) const = default;
};

Shown shown(platform_test::FakeWindowSystem& windows) {
    return {windows.pointer, windows.pointer_width, windows.pointer_height, windows.pointer_hot_x, windows.pointer_hot_y};
}

TEST(WindowPointer, APointerAfterOthersShowsAsItDoesDrawnAlone) {
    const Look looks[] = {
        {"wide, reaching both far corners", -128, -128, 256, 40, 60, 100, 68, 28, Color(250, 240, 200)},
        {"small, at the hot spot", -4, -4, 9, 9, 0, 0, 0, 0, Color(30, 200, 40)},
        {"half clear, right and below", 10, 20, 30, 12, 40, 30, 5, 50, Color(200, 30, 30, 128)},
        {"nothing: hidden", 0, 0, 0, 0, 0, 0, 0, 0, Color(0, 0, 0)},
        {"far left only", -120, -2, 6, 4, 0, 0, 0, 0, Color(10, 20, 250)},
        {"small again", -4, -4, 9, 9, 0, 0, 0, 0, Color(30, 200, 40)},
    };
    platform_test::FakeClock clock;
    platform_test::FakeWindowSystem kept_windows(clock);
    WindowPointer kept;
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        const auto draw = [&](Graphics& g, int x, int y) { draw_look(g, x, y, look); };
        kept.show(kept_windows, draw);
        platform_test::FakeWindowSystem alone_windows(clock);
        WindowPointer alone;
        ASSERT_TRUE(alone.show(alone_windows, draw));
        EXPECT_TRUE(shown(kept_windows) == shown(alone_windows))
            << kept_windows.pointer_width << "x" << kept_windows.pointer_height << " against "
            << alone_windows.pointer_width << "x" << alone_windows.pointer_height;
        EXPECT_EQ(kept_windows.pointer.empty(), look.width == 0);
    }
    // The same look once more is no new picture.
    EXPECT_FALSE(kept.show(kept_windows, [&](Graphics& g, int x, int y) { draw_look(g, x, y, looks[5]); }));
}

}  // namespace
