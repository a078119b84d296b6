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

// A looping pointer names each of its pictures: each is drawn once, then handed over again
// from what was kept, the very picture drawn for its key.
TEST(WindowPointer, AKeyedPictureIsDrawnOnceAndShownAgainFromWhatWasKept) {
    platform_test::FakeClock clock;
    platform_test::FakeWindowSystem windows(clock);
    WindowPointer pointer;
    const auto look_for = [](std::uint64_t key) {
        return Look{"step", -4, -4, int(2 + key), 6, 0, 0, 0, 0, Color(int(40 * key), 200, 40)};
    };
    std::vector<Shown> first;
    for (std::uint64_t key = 1; key <= 3; ++key) {
        const Look look = look_for(key);
        EXPECT_TRUE(pointer.show(windows, [&](Graphics& g, int x, int y) { draw_look(g, x, y, look); }, key));
        first.push_back(shown(windows));
    }
    EXPECT_EQ(pointer.drawings(), 3);
    const auto never = [](Graphics&, int, int) { ADD_FAILURE() << "a kept picture drawn again"; };
    // The key shown now: nothing drawn, nothing handed over.
    EXPECT_FALSE(pointer.show(windows, never, 3));
    EXPECT_EQ(windows.pointer_pictures_set, 3);
    for (std::uint64_t key : {1, 2, 3, 1}) {
        EXPECT_TRUE(pointer.show(windows, never, key));
        EXPECT_TRUE(shown(windows) == first[key - 1]) << "key " << key;
    }
    EXPECT_EQ(pointer.drawings(), 3);
    // Key 0 names nothing: drawn each time, and the key after it is handed over again.
    const Look other = look_for(7);
    EXPECT_TRUE(pointer.show(windows, [&](Graphics& g, int x, int y) { draw_look(g, x, y, other); }));
    EXPECT_TRUE(pointer.show(windows, never, 1));
    EXPECT_TRUE(shown(windows) == first[0]);
}

TEST(WindowPointer, TheLeastLatelyShownKeyGoesWhenTheKeptPicturesAreFull) {
    platform_test::FakeClock clock;
    platform_test::FakeWindowSystem windows(clock);
    WindowPointer pointer;
    const auto draw = [](Graphics& g, int x, int y) { draw_look(g, x, y, {"dot", 0, 0, 3, 3, 0, 0, 0, 0, Color(9, 9, 9)}); };
    const std::uint64_t full = WindowPointer::kKeptPictures;
    for (std::uint64_t key = 1; key <= full; ++key) pointer.show(windows, draw, key);
    pointer.show(windows, draw, 1);         // key 1 is now the most lately shown
    pointer.show(windows, draw, full + 1);  // so key 2 goes
    EXPECT_EQ(pointer.drawings(), int(full) + 1);
    pointer.show(windows, draw, 1);
    EXPECT_EQ(pointer.drawings(), int(full) + 1);
    pointer.show(windows, draw, 2);
    EXPECT_EQ(pointer.drawings(), int(full) + 2);
}

}  // namespace
