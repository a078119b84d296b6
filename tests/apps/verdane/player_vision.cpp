#include "player_vision.h"

#include <algorithm>
#include <cstdlib>

namespace player {

bool near_colour(std::uint32_t c, std::uint32_t wanted, int tolerance) {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = static_cast<int>((c >> shift) & 0xFF), b = static_cast<int>((wanted >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance) return false;
    }
    return true;
}

namespace {

Rect clip(const Image& image, Rect r) {
    return {std::max(0, r.x0), std::max(0, r.y0), std::min(image.width, r.x1), std::min(image.height, r.y1)};
}

}  // namespace

std::vector<Blob> find_blobs(const Image& image, Rect area, const std::vector<std::uint32_t>& colours, int tolerance,
                             int min_pixels, int max_pixels, int step) {
    std::vector<Blob> found;
    area = clip(image, area);
    if (step < 1) step = 1;
    const int w = (area.x1 - area.x0 + step - 1) / step, h = (area.y1 - area.y0 + step - 1) / step;
    if (w <= 0 || h <= 0) return found;
    // The matched colour's index + 1 per looked-at pixel, 0 where none matched.
    std::vector<unsigned char> mark(static_cast<std::size_t>(w) * h, 0);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const std::uint32_t c = image.at(area.x0 + i * step, area.y0 + j * step);
            for (std::size_t k = 0; k < colours.size() && k < 250; ++k)
                if (near_colour(c, colours[k], tolerance)) {
                    mark[static_cast<std::size_t>(j) * w + i] = static_cast<unsigned char>(k + 1);
                    break;
                }
        }
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (!mark[start]) continue;
        const unsigned char kind = mark[start];
        Blob blob;
        blob.colour = colours[kind - 1];
        blob.box = {1 << 30, 1 << 30, -1, -1};
        stack.assign(1, start);
        mark[start] = 0;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int i = at % w, j = at / w;
            ++blob.pixels;
            const int x = area.x0 + i * step, y = area.y0 + j * step;
            blob.box.x0 = std::min(blob.box.x0, x);
            blob.box.y0 = std::min(blob.box.y0, y);
            blob.box.x1 = std::max(blob.box.x1, x + step);
            blob.box.y1 = std::max(blob.box.y1, y + step);
            for (int dj = -1; dj <= 1; ++dj)
                for (int di = -1; di <= 1; ++di) {
                    const int ni = i + di, nj = j + dj;
                    if (ni < 0 || nj < 0 || ni >= w || nj >= h) continue;
                    const int n = nj * w + ni;
                    if (mark[n] == kind) {
                        mark[n] = 0;
                        stack.push_back(n);
                    }
                }
        }
        if (blob.pixels >= min_pixels && blob.pixels <= max_pixels) found.push_back(blob);
    }
    return found;
}

int count_near(const Image& image, Point p, int radius, std::uint32_t colour, int tolerance) {
    int count = 0;
    for (int y = p.y - radius; y <= p.y + radius; ++y)
        for (int x = p.x - radius; x <= p.x + radius; ++x)
            if (image.inside(x, y) && near_colour(image.at(x, y), colour, tolerance)) ++count;
    return count;
}

std::vector<Point> find_buttons(const Image& image, std::uint32_t top_colour, Rect area) {
    std::vector<Point> points;
    for (const Blob& b : find_blobs(image, area, {top_colour}, 6, 150, 200000, 1))
        if (b.width() >= 40 && b.height() >= 6 && b.height() <= 40 && b.pixels * 10 >= b.width() * b.height() * 6)
            points.push_back({b.centre().x, b.box.y1});
    std::sort(points.begin(), points.end(),
              [](Point a, Point b) { return a.y / 10 != b.y / 10 ? a.y < b.y : a.x < b.x; });
    return points;
}

double changed_share(const Image& a, const Image& b, Rect area) {
    if (a.width != b.width || a.height != b.height) return 1.0;
    area = clip(a, area);
    long total = 0, changed = 0;
    for (int y = area.y0; y < area.y1; y += 2)
        for (int x = area.x0; x < area.x1; x += 2) {
            ++total;
            if (a.at(x, y) != b.at(x, y)) ++changed;
        }
    return total ? static_cast<double>(changed) / total : 0.0;
}

}  // namespace player
