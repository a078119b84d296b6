#include "d3d/window_presenter.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace kolta::g::d3d {

namespace {

// Rows compared as one band, and the columns of a tile: a band's rectangles are cut where
// a whole tile of it is unchanged.
constexpr int kBandRows = 8;
constexpr int kTileColumns = 64;
// More rectangles than this are sent as their bounding rectangle.
constexpr size_t kMostRects = 32;

int64_t area(const platform::Rect& r) { return int64_t(r.width()) * int64_t(r.height()); }

platform::Rect united(const platform::Rect& a, const platform::Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Joins r to a rectangle of the bands just above it when their union covers little that
// neither does; else adds it.
void add_rect(std::vector<platform::Rect>& rects, const platform::Rect& r) {
    for (auto it = rects.rbegin(); it != rects.rend(); ++it) {
        if (it->bottom < r.top - kBandRows)
            break;
        if (it->right + kTileColumns < r.left || r.right + kTileColumns < it->left)
            continue;
        const platform::Rect both = united(*it, r);
        if (area(both) <= (area(*it) + area(r)) * 5 / 4 + kTileColumns * kBandRows) {
            *it = both;
            return;
        }
    }
    rects.push_back(r);
}

// The first and the last column of [x0, x1) in which rows a and b differ (there is one),
// four words compared at a time.
int first_differing(const uint32_t* a, const uint32_t* b, int x0, int x1) {
    int x = x0;
    for (; x + 4 <= x1; x += 4) {
        const __m128i same = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x)),
                                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x)));
        if (_mm_movemask_epi8(same) != 0xFFFF)
            break;
    }
    while (a[x] == b[x])
        ++x;
    return x;
}

int last_differing(const uint32_t* a, const uint32_t* b, int x0, int x1) {
    int x = x1;
    for (; x - 4 >= x0; x -= 4) {
        const __m128i same = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x - 4)),
                                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x - 4)));
        if (_mm_movemask_epi8(same) != 0xFFFF)
            break;
    }
    --x;
    while (a[x] == b[x])
        --x;
    return x;
}

}  // namespace

std::vector<platform::Rect> changed_rects(const uint32_t* shown, const uint32_t* frame, int width, int height,
                                          int first_row, int end_row, uint32_t* update_shown) {
    std::vector<platform::Rect> rects;
    first_row = std::max(first_row, 0);
    end_row = std::min(end_row, height);
    if (width <= 0)
        return rects;
    const int tiles = (width + kTileColumns - 1) / kTileColumns;
    std::vector<int> left(static_cast<size_t>(tiles)), right(static_cast<size_t>(tiles));
    for (int top = first_row; top < end_row; top += kBandRows) {
        const int bottom = std::min(top + kBandRows, end_row);
        std::fill(left.begin(), left.end(), width);
        std::fill(right.begin(), right.end(), -1);
        int changed_top = bottom, changed_bottom = top;
        for (int y = top; y < bottom; ++y) {
            const uint32_t* a = shown + size_t(y) * size_t(width);
            const uint32_t* b = frame + size_t(y) * size_t(width);
            if (std::memcmp(a, b, size_t(width) * 4) == 0)
                continue;
            changed_top = std::min(changed_top, y);
            changed_bottom = y + 1;
            for (int t = 0; t < tiles; ++t) {
                const int x0 = t * kTileColumns, x1 = std::min(x0 + kTileColumns, width);
                if (std::memcmp(a + x0, b + x0, size_t(x1 - x0) * 4) == 0)
                    continue;
                const int l = first_differing(a, b, x0, x1), r = last_differing(a, b, x0, x1);
                left[size_t(t)] = std::min(left[size_t(t)], l);
                right[size_t(t)] = std::max(right[size_t(t)], r + 1);
            }
            if (update_shown)
                std::memcpy(update_shown + size_t(y) * size_t(width), b, size_t(width) * 4);
        }
        for (int t = 0; t < tiles; ++t) {
            if (right[size_t(t)] < 0)
                continue;
            int last = t;
            while (last + 1 < tiles && right[size_t(last + 1)] >= 0)
                ++last;
            add_rect(rects, {left[size_t(t)], changed_top, right[size_t(last)], changed_bottom});
            t = last;
        }
    }
    if (rects.size() > kMostRects) {
        platform::Rect all = rects[0];
        for (const platform::Rect& r : rects)
            all = united(all, r);
        rects.assign(1, all);
    }
    return rects;
}

WindowPresenter::WindowPresenter(platform::WindowSystem& windows, platform::WindowHandle window)
    : windows_(windows), window_(window) {}

void WindowPresenter::present(const uint32_t* pixels, int width, int height, int pitch) {
    present_rows(pixels, width, height, pitch, 0, height);
}

const uint32_t* WindowPresenter::contiguous(const uint32_t* pixels, int width, int height, int pitch) {
    if (pitch == width * 4)
        return pixels;
    packed_.resize(size_t(width) * size_t(height));
    const auto* bytes = reinterpret_cast<const uint8_t*>(pixels);
    for (int y = 0; y < height; ++y)
        std::memcpy(packed_.data() + size_t(y) * size_t(width), bytes + size_t(y) * size_t(pitch), size_t(width) * 4);
    return packed_.data();
}

void WindowPresenter::present_renewed(const uint32_t* pixels, int width, int height, int pitch) {
    if (!pixels || width <= 0 || height <= 0 || pitch < width * 4)
        return;
    // A frame that differs everywhere is sent whole; comparing it would find every tile
    // changed, and copying it would only serve the next frame's comparison, which, after
    // frames like it, is most likely one like it again.
    shown_.clear();
    window_shows_last_ = false;
    if (!windows_.present(window_, contiguous(pixels, width, height, pitch), width, height)) {
        ++failed_;
        return;
    }
    shown_width_ = width;
    shown_height_ = height;
    window_shows_last_ = true;
    ++sent_;
}

void WindowPresenter::present_drawn(const uint32_t* pixels, int width, int height, int pitch, int first_row,
                                    int end_row, const RECT* drawn, int count) {
    if (!window_shows_last_ && drawn && count > 0 && shown_width_ == width && shown_height_ == height &&
        shown_.size() == size_t(width) * size_t(height)) {
        present_within(pixels, width, height, pitch, drawn, count);
        return;
    }
    if (!window_shows_last_ || !shown_.empty() || shown_width_ != width || shown_height_ != height || !drawn ||
        count <= 0) {
        present_rows(pixels, width, height, pitch, first_row, end_row);
        return;
    }
    if (!pixels || width <= 0 || height <= 0 || pitch < width * 4)
        return;
    // The window shows the renewed frame before, of which no copy was kept: outside what the
    // device drew since, this frame is that one. The drawn rectangles are sent as they are,
    // and the frame is kept to compare the next ones with.
    window_shows_last_ = false;
    const uint32_t* rows = contiguous(pixels, width, height, pitch);
    std::vector<platform::Rect> rects;
    for (int i = 0; i < count; ++i) {
        const platform::Rect r{std::max(drawn[i].left, 0), std::max(drawn[i].top, 0), std::min(drawn[i].right, width),
                               std::min(drawn[i].bottom, height)};
        if (r.left < r.right && r.top < r.bottom)
            rects.push_back(r);
    }
    if (rects.size() > kMostRects) {
        platform::Rect all = rects[0];
        for (const platform::Rect& r : rects)
            all = united(all, r);
        rects.assign(1, all);
    }
    const size_t words = size_t(width) * size_t(height);
    if (rects.empty()) {
        ++same_;
    } else if (!windows_.present_rects(window_, rows, width, height, rects.data(), int(rects.size()))) {
        ++failed_;
        return;
    } else {
        ++sent_;
    }
    shown_.assign(rows, rows + words);
}

void WindowPresenter::present_within(const uint32_t* pixels, int width, int height, int pitch, const RECT* drawn,
                                     int count) {
    if (!pixels || width <= 0 || height <= 0 || pitch < width * 4)
        return;
    // The copy kept is what the window shows, and the frame differs from it only within the
    // drawn rectangles: only they are compared (a part of the screen drawn again costs that
    // part), and the rows of each that differ are sent and kept.
    const uint32_t* rows = contiguous(pixels, width, height, pitch);
    std::vector<platform::Rect> rects;
    for (int i = 0; i < count; ++i) {
        const int left = std::max(drawn[i].left, 0), right = std::min(drawn[i].right, width);
        const int top = std::max(drawn[i].top, 0), bottom = std::min(drawn[i].bottom, height);
        int changed_top = bottom, changed_bottom = top, changed_left = right, changed_right = left;
        for (int y = top; left < right && y < bottom; ++y) {
            uint32_t* a = shown_.data() + size_t(y) * size_t(width);
            const uint32_t* b = rows + size_t(y) * size_t(width);
            const size_t bytes = size_t(right - left) * 4;
            if (std::memcmp(a + left, b + left, bytes) == 0)
                continue;
            changed_left = std::min(changed_left, first_differing(a, b, left, right));
            changed_right = std::max(changed_right, last_differing(a, b, left, right) + 1);
            std::memcpy(a + left, b + left, bytes);
            changed_top = std::min(changed_top, y);
            changed_bottom = y + 1;
        }
        if (changed_top < changed_bottom)
            add_rect(rects, {changed_left, changed_top, changed_right, changed_bottom});
    }
    if (rects.size() > kMostRects) {
        platform::Rect all = rects[0];
        for (const platform::Rect& r : rects)
            all = united(all, r);
        rects.assign(1, all);
    }
    send_rects(rows, width, height, rects);
}

void WindowPresenter::send_rects(const uint32_t* rows, int width, int height,
                                 const std::vector<platform::Rect>& rects) {
    if (rects.empty()) {
        ++same_;
        return;
    }
    if (!windows_.present_rects(window_, rows, width, height, rects.data(), int(rects.size()))) {
        ++failed_;
        shown_.clear();
        return;
    }
    ++sent_;
}

void WindowPresenter::present_rows(const uint32_t* pixels, int width, int height, int pitch, int first_row,
                                   int end_row) {
    if (!pixels || width <= 0 || height <= 0 || pitch < width * 4)
        return;
    window_shows_last_ = false;
    const uint32_t* rows = contiguous(pixels, width, height, pitch);
    const size_t count = size_t(width) * size_t(height);
    // No rows that may differ: the window is to show its frame anew, whole.
    if (first_row < end_row && shown_width_ == width && shown_height_ == height && shown_.size() == count) {
        // The shown frame becomes this one as it is compared: should the window refuse it,
        // what the window shows is unknown anyway.
        send_rects(rows, width, height,
                   changed_rects(shown_.data(), rows, width, height, first_row, end_row, shown_.data()));
        return;
    }
    if (!windows_.present(window_, rows, width, height)) {
        ++failed_;
        shown_.clear();
        return;
    }
    shown_.assign(rows, rows + count);
    shown_width_ = width;
    shown_height_ = height;
    ++sent_;
}

}  // namespace kolta::g::d3d
