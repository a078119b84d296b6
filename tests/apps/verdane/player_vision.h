// What the eye picks out of a picture of the window: patches of a colour (bugs, fruit,
// buttons) and whether a colour is near a point.
#pragma once

#include "player_window.h"

#include <cstdint>
#include <vector>

namespace player {

struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 past the last column and row
};

// A patch of touching pixels of the looked-for colours.
struct Blob {
    Rect box;
    int pixels = 0;
    std::uint32_t colour = 0;  // the looked-for colour it matched
    Point centre() const { return {(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2}; }
    int width() const { return box.x1 - box.x0; }
    int height() const { return box.y1 - box.y0; }
};

// Whether C is within TOLERANCE of WANTED on each channel.
bool near_colour(std::uint32_t c, std::uint32_t wanted, int tolerance);

// Patches of any of COLOURS (each within TOLERANCE) in AREA, of MIN_PIXELS to MAX_PIXELS
// pixels, looked at every STEP-th pixel (a patch's size is counted in looked-at pixels).
std::vector<Blob> find_blobs(const Image& image, Rect area, const std::vector<std::uint32_t>& colours, int tolerance,
                             int min_pixels, int max_pixels, int step = 1);

// How many pixels of COLOUR lie within RADIUS of P.
int count_near(const Image& image, Point p, int radius, std::uint32_t colour, int tolerance);

// Buttons by the colour of their top half: the point to click is the middle of the button
// (the patch's bottom edge), in reading order (top to bottom, left to right).
std::vector<Point> find_buttons(const Image& image, std::uint32_t top_colour, Rect area = {0, 0, 1 << 20, 1 << 20});

// The share (0..1) of the pixels of AREA that differ between two pictures of one size.
double changed_share(const Image& a, const Image& b, Rect area);

}  // namespace player
