// Lines: horizontal and vertical lines with a dash pattern (integer clipper) and solid
// general lines between floating-point end points (floating-point clipper). Every line is
// clipped to the operation's rectangle, itself clipped to the image.
#include <cmath>

#include "g/op.h"
#include "g/op_internal.h"

namespace kolta::g {

namespace {

// The clipping rectangle as its four inclusive edges.
template <class T>
struct Edges {
    T left, top, right, bottom;  // right and bottom inclusive
    bool inside(T x, T y) const { return left <= x && x <= right && top <= y && y <= bottom; }
};

template <class T>
struct Segment {
    T x0, y0, x1, y1;
};

template <class T>
bool between(T c, T a, T b) {
    return a <= b ? a <= c && c <= b : b <= c && c <= a;
}

template <class T>
T quotient(T a, T b) {
    return a / b;  // integers truncate toward zero
}

// Crossing with the horizontal edge at row c spanning [xl, xr].
template <class T>
bool cross_horizontal(const Segment<T>& s, T c, T xl, T xr, T& x, T& y) {
    if (s.x0 == s.x1) {
        if (xl <= s.x0 && s.x0 <= xr && between(c, s.y0, s.y1)) {
            x = s.x0;
            y = c;
            return true;
        }
        return false;
    }
    if (!between(c, s.y0, s.y1)) return false;
    const bool ordered = s.x0 < s.x1;
    const T ax = ordered ? s.x0 : s.x1, ay = ordered ? s.y0 : s.y1;
    const T bx = ordered ? s.x1 : s.x0, by = ordered ? s.y1 : s.y0;
    const T slope = quotient(by - ay, bx - ax);
    if (slope == 0) return false;
    const T hit = ax + quotient(c - ay, slope);
    if (!(xl <= hit && hit <= xr)) return false;
    x = hit;
    y = c;
    return true;
}

// Crossing with the vertical edge at column c spanning [yt, yb].
template <class T>
bool cross_vertical(const Segment<T>& s, T c, T yt, T yb, T& x, T& y) {
    if (s.x0 == s.x1) return false;
    if (!between(c, s.x0, s.x1)) return false;
    const bool ordered = s.x0 < s.x1;
    const T ax = ordered ? s.x0 : s.x1, ay = ordered ? s.y0 : s.y1;
    const T bx = ordered ? s.x1 : s.x0, by = ordered ? s.y1 : s.y0;
    const T hit = ay + quotient(by - ay, bx - ax) * (c - ax);
    if (!(yt <= hit && hit <= yb)) return false;
    x = c;
    y = hit;
    return true;
}

// Clips s to the edges; false when nothing remains.
template <class T>
bool clip_segment(Segment<T>& s, const Edges<T>& e) {
    if (s.x1 < s.x0) s = Segment<T>{s.x1, s.y1, s.x0, s.y0};
    Segment<T> out = s;
    bool start = false, end = false;
    if (e.inside(s.x0, s.y0)) {
        start = true;
        if (e.inside(s.x1, s.y1)) return true;
    }
    if (e.inside(s.x1, s.y1)) end = true;
    if (s.y0 < s.y1) {
        start |= cross_horizontal(s, e.top, e.left, e.right, out.x0, out.y0);
        start |= cross_vertical(s, e.left, e.top, e.bottom, out.x0, out.y0);
        end |= cross_horizontal(s, e.bottom, e.left, e.right, out.x1, out.y1);
        end |= cross_vertical(s, e.right, e.top, e.bottom, out.x1, out.y1);
    } else {
        start |= cross_horizontal(s, e.bottom, e.left, e.right, out.x0, out.y0);
        start |= cross_vertical(s, e.left, e.top, e.bottom, out.x0, out.y0);
        end |= cross_horizontal(s, e.top, e.left, e.right, out.x1, out.y1);
        end |= cross_vertical(s, e.right, e.top, e.bottom, out.x1, out.y1);
    }
    s = out;
    return start && end;
}

// The operation's rectangle inside the image.
Rect clip_rect(const Op& op) { return detail::clip_to_image(*op.dst_image, *op.dst_rect); }

// Horizontal (vertical = false) or vertical dashed line; 64-bit so that x + length
// cannot wrap.
template <int N>
void straight_line(Image& image, const Rect& r, bool vertical, int32_t x, int32_t y,
                   int32_t length, uint32_t pattern, uint32_t colour) {
    if (r.width() <= 0 || r.height() <= 0) return;
    Segment<int64_t> s{x, y, vertical ? x : int64_t(x) + length, vertical ? int64_t(y) + length : y};
    const Edges<int64_t> e{r.left, r.top, int64_t(r.right) - 1, int64_t(r.bottom) - 1};
    if (!clip_segment(s, e)) return;
    const Rect box{int32_t(std::min(s.x0, s.x1)), int32_t(std::min(s.y0, s.y1)),
                   int32_t(std::max(s.x0, s.x1) + 1), int32_t(std::max(s.y0, s.y1) + 1)};
    Image::Lock l(&image, Image::lock_read_write);
    image.lock(l, &box, Image::lock_read_write);
    const int32_t count = vertical ? box.height() : box.width();
    const int32_t first = vertical ? box.top - y : box.left - x;  // dash phase at the first pixel
    // Rotate once so that bit 0 belongs to the first drawn pixel.
    const uint32_t shift = uint32_t(first) & 31;
    uint32_t bits = shift ? (pattern >> shift) | (pattern << (32 - shift)) : pattern;
    const ptrdiff_t step = vertical ? l.pitch : N;
    uint8_t* p = l.bits;
    for (int32_t i = 0; i < count; ++i, p += step) {
        if (bits & 1) store<N>(p, colour);
        bits = (bits >> 1) | (bits << 31);
    }
}

template <int N>
void general_line(Image& image, const Rect& r, float x0, float y0, float x1, float y1,
                  uint32_t colour) {
    if (r.width() <= 0 || r.height() <= 0) return;
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
    Segment<float> s{x0, y0, x1, y1};
    const Edges<float> e{float(r.left), float(r.top), float(r.right) - 1.0f, float(r.bottom) - 1.0f};
    if (!clip_segment(s, e)) return;
    const float left = std::min(s.x0, s.x1), top = std::min(s.y0, s.y1);
    const float right = left + std::fabs(s.x1 - s.x0) + 1.0f;
    const float bottom = top + std::fabs(s.y1 - s.y0) + 1.0f;
    // The walk can step one pixel past the box of the end points: lock one more on every
    // side (inside the clip rectangle) and never write outside the lock.
    const Rect box = detail::clip_to_image(
        image, Rect{std::max(int32_t(left) - 1, r.left), std::max(int32_t(top) - 1, r.top),
                    std::min(int32_t(right) + 1, r.right), std::min(int32_t(bottom) + 1, r.bottom)});
    Image::Lock l(&image, Image::lock_read_write);
    image.lock(l, &box, Image::lock_read_write);
    // Coordinates are tested as floats: an extrapolated step may lie far outside.
    auto plot = [&](float px, float py) {
        if (!(px >= float(box.left) && px < float(box.right) && py >= float(box.top) &&
              py < float(box.bottom)))
            return;
        const int32_t x = int32_t(px), y = int32_t(py);
        store<N>(l.bits + ptrdiff_t(y - box.top) * l.pitch + ptrdiff_t(x - box.left) * N, colour);
    };
    const bool x_major = int32_t(std::fabs(s.x1 - s.x0)) >= int32_t(std::fabs(s.y1 - s.y0));
    float xa = s.x0, ya = s.y0, xb = s.x1, yb = s.y1;
    if (x_major ? xa > xb : yb < ya) {
        std::swap(xa, xb);
        std::swap(ya, yb);
    }
    plot(std::trunc(xa), std::trunc(ya));
    if (x_major) {
        const float slope = xb != xa ? (yb - ya) / (xb - xa) : 0.0f;
        const float first = std::ceil(xa), last = std::ceil(xb);
        float v = ya + (first - xa) * slope;
        for (int32_t X = int32_t(first); X <= int32_t(last); ++X, v += slope) plot(float(X), std::floor(v));
    } else {
        const float slope = yb != ya ? (xb - xa) / (yb - ya) : 0.0f;
        const float first = std::ceil(ya), last = std::ceil(yb);
        float u = xa + (first - ya) * slope;
        for (int32_t Y = int32_t(first); Y <= int32_t(last); ++Y, u += slope) plot(std::floor(u), float(Y));
    }
}

}  // namespace

template <class F>
class UOpHLineStdImplementation : public FormatEntries<UOpHLineStd, UOpHLineStdImplementation<F>> {
public:
    using Base = FormatEntries<UOpHLineStd, UOpHLineStdImplementation<F>>;
    explicit UOpHLineStdImplementation(const UOpHLineStd& op) : Base(op) {}
    template <class S>
    void run_format() {
        straight_line<S::bytes>(*this->dst_image, clip_rect(*this), false, this->x, this->y,
                                this->length, this->pattern, this->colour);
    }
};

template <class F>
class UOpVLineStdImplementation : public FormatEntries<UOpVLineStd, UOpVLineStdImplementation<F>> {
public:
    using Base = FormatEntries<UOpVLineStd, UOpVLineStdImplementation<F>>;
    explicit UOpVLineStdImplementation(const UOpVLineStd& op) : Base(op) {}
    template <class S>
    void run_format() {
        straight_line<S::bytes>(*this->dst_image, clip_rect(*this), true, this->x, this->y,
                                this->length, this->pattern, this->colour);
    }
};

template <class F>
class UOpLineStdImplementation : public FormatEntries<UOpLineStd, UOpLineStdImplementation<F>> {
public:
    using Base = FormatEntries<UOpLineStd, UOpLineStdImplementation<F>>;
    explicit UOpLineStdImplementation(const UOpLineStd& op) : Base(op) {}
    template <class S>
    void run_format() {
        general_line<S::bytes>(*this->dst_image, clip_rect(*this), this->x0, this->y0, this->x1,
                               this->y1, this->colour);
    }
};

template <class F>
void UOpHLineStd::run_format() {
    UOpHLineStdImplementation<F> stage(*this);
    dst_image->apply(stage);
}

template <class F>
void UOpVLineStd::run_format() {
    UOpVLineStdImplementation<F> stage(*this);
    dst_image->apply(stage);
}

template <class F>
void UOpLineStd::run_format() {
    UOpLineStdImplementation<F> stage(*this);
    dst_image->apply(stage);
}

#define KOLTA_G_INSTANTIATE(F)                        \
    template void UOpHLineStd::run_format<F>();       \
    template void UOpVLineStd::run_format<F>();       \
    template void UOpLineStd::run_format<F>();
KOLTA_G_FOR_EACH_FORMAT(KOLTA_G_INSTANTIATE)
#undef KOLTA_G_INSTANTIATE

}  // namespace kolta::g
