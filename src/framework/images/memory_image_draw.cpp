// The memory image's fills and lines, computed in its 32-bit ARGB pixels.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/images/memory_image.h"
#include "framework/images/pixel_ops.h"

namespace Fw {

namespace {

using namespace pixel;

struct Target {
    uint32_t* bits;
    int32_t width;
    int32_t height;
    bool contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    uint32_t& at(int32_t x, int32_t y) const { return bits[size_t(y) * size_t(width) + size_t(x)]; }
};

// Visits every pixel a line passes, stepping along the major axis with a Bresenham decision
// value. `with_fraction` starts the decision with the start point's sub-pixel position.
template <class Plot>
void step_line(double x1, double y1, double x2, double y2, bool with_fraction, Plot plot) {
    const bool major_y = std::fabs(x2 - x1) <= std::fabs(y2 - y1);
    double major_start = major_y ? y1 : x1, minor_start = major_y ? x1 : y1;
    double major_end = major_y ? y2 : x2, minor_end = major_y ? x2 : y2;
    if (major_start > major_end) {
        std::swap(major_start, major_end);
        std::swap(minor_start, minor_end);
    }
    const double d_major = std::fabs(major_end - major_start);
    const double d_minor = std::fabs(minor_end - minor_start);
    const int32_t minor_step = minor_end >= minor_start ? 1 : -1;
    const double minor_low = std::min(minor_start, minor_end), minor_high = std::max(minor_start, minor_end);
    const double fraction = minor_start - std::trunc(minor_start);
    const int64_t two_minor = int64_t(2 * d_minor);
    int64_t decision = with_fraction ? int64_t(fraction * double(two_minor) + double(int64_t(2 * d_minor - d_major)))
                                     : int64_t(2 * d_minor - d_major);
    const int64_t diagonal = int64_t(2 * (d_minor - d_major));
    int32_t major = int32_t(major_start), minor = int32_t(minor_start);
    auto emit = [&] { major_y ? plot(minor, major) : plot(major, minor); };
    emit();
    for (++major; double(major) <= major_end; ++major) {
        if (decision <= 0) {
            decision += two_minor;
        } else {
            minor += minor_step;
            decision += diagonal;
            if (double(minor) < minor_low || double(minor) > minor_high) break;
        }
        emit();
    }
}

}  // namespace

void MemoryImage::FillRect(const Rect& rect, const Color& color, int32_t) {
    Target t{GetBits(), mWidth, mHeight};
    // Clipped to the image as well: direct callers need not know its size.
    const int32_t x0 = std::max(rect.mX, 0), y0 = std::max(rect.mY, 0);
    const int32_t x1 = std::min(rect.mX + rect.mWidth, mWidth), y1 = std::min(rect.mY + rect.mHeight, mHeight);
    const uint32_t s = uint32_t(color.mAlpha) & 0xFF;
    const uint32_t r = uint32_t(color.mRed) & 0xFF, g = uint32_t(color.mGreen) & 0xFF, b = uint32_t(color.mBlue) & 0xFF;
    for (int32_t y = y0; y < y1; ++y) {
        uint32_t* row = &t.at(0, y);
        if (s == 255) {
            std::fill(row + x0, row + x1, color.ToARGB());
        } else if (s == 0) {
            for (int32_t x = x0; x < x1; ++x)
                if (alpha(row[x]) == 0) row[x] = 0;
        } else {
            for (int32_t x = x0; x < x1; ++x) row[x] = composite(row[x], r, g, b, s);
        }
    }
    OnBitsChanged();
}

void MemoryImage::FillSpansCovered(const Span* spans, int32_t count, const Color& color, int32_t,
                                   const uint8_t* coverage, int32_t coverage_x, int32_t coverage_y,
                                   int32_t coverage_width, int32_t coverage_height) {
    Target t{GetBits(), mWidth, mHeight};
    const uint32_t a = uint32_t(color.mAlpha) & 0xFF;
    const uint32_t r = uint32_t(color.mRed) & 0xFF, g = uint32_t(color.mGreen) & 0xFF, b = uint32_t(color.mBlue) & 0xFF;
    for (int32_t i = 0; i < count; ++i) {
        const Span& span = spans[i];
        const int32_t cy = span.y - coverage_y;
        if (cy < 0 || cy >= coverage_height) continue;
        for (int32_t k = 0; k < span.width; ++k) {
            const int32_t x = span.x + k, cx = x - coverage_x;
            if (!t.contains(x, span.y) || cx < 0 || cx >= coverage_width) continue;
            const uint32_t s = a * (uint32_t(coverage[size_t(cy) * size_t(coverage_width) + size_t(cx)]) + 1) / 256;
            if (s > 0) t.at(x, span.y) = composite(t.at(x, span.y), r, g, b, s);
        }
    }
    OnBitsChanged();
}

void MemoryImage::DrawLine(double x1, double y1, double x2, double y2, const Color& color, int32_t draw_mode) {
    if (y1 == y2) {
        FillRect(Rect{int32_t(std::min(x1, x2)), int32_t(y1), int32_t(std::fabs(x2 - x1)) + 1, 1}, color, draw_mode);
        return;
    }
    if (x1 == x2) {
        FillRect(Rect{int32_t(x1), int32_t(std::min(y1, y2)), 1, int32_t(std::fabs(y2 - y1)) + 1}, color, draw_mode);
        return;
    }
    Target t{GetBits(), mWidth, mHeight};
    const uint32_t a = uint32_t(color.mAlpha) & 0xFF;
    const uint32_t c[3] = {uint32_t(color.mRed) & 0xFF, uint32_t(color.mGreen) & 0xFF, uint32_t(color.mBlue) & 0xFF};
    if (draw_mode == 0) {
        uint32_t premultiplied[3];
        for (int i = 0; i < 3; ++i)
            premultiplied[i] = a == 255 ? (c[i] * 255 + 127) >> 8 : ((((a * c[i] + 128) >> 8) * 255 + 127) >> 8);
        step_line(x1, y1, x2, y2, true, [&](int32_t x, int32_t y) {
            if (!t.contains(x, y)) return;
            uint32_t& d = t.at(x, y);
            if (a == 255) {
                d = pack(255, premultiplied[0], premultiplied[1], premultiplied[2]);
            } else {
                const uint32_t k = 256 - a;
                d = pack(255, premultiplied[0] + ((red(d) * k + 127) >> 8),
                         premultiplied[1] + ((green(d) * k + 127) >> 8), premultiplied[2] + ((blue(d) * k + 127) >> 8));
            }
        });
    } else if (draw_mode == 1) {
        const uint32_t add[3] = {c[0] * a / 255, c[1] * a / 255, c[2] * a / 255};
        step_line(x1, y1, x2, y2, false, [&](int32_t x, int32_t y) {
            if (!t.contains(x, y)) return;
            uint32_t& d = t.at(x, y);
            d = pack(255, saturate(red(d) + add[0]), saturate(green(d) + add[1]), saturate(blue(d) + add[2]));
        });
    }
    OnBitsChanged();
}

void MemoryImage::DrawSmoothLine(double x1, double y1, double x2, double y2, const Color& color, int32_t draw_mode) {
    if (y1 == y2 || x1 == x2) {
        DrawLine(x1, y1, x2, y2, color, draw_mode);
        return;
    }
    if (draw_mode != 0) return;
    Target t{GetBits(), mWidth, mHeight};
    if (y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int32_t x0i = int32_t(x1), y0i = int32_t(y1), x1i = int32_t(x2), y1i = int32_t(y2);
    const int32_t direction = x1i >= x0i ? 1 : -1;
    const double dx = std::fabs(x2 - x1), dy = std::fabs(y2 - y1);
    const bool steep = std::abs(x1i - x0i) < y1i - y0i;
    uint32_t error = uint32_t(std::fabs(y1 - y0i) * std::fabs(x1 - x0i) * 65536.0);
    const uint32_t increment = uint32_t((steep ? dx / dy : dy / dx) * 65536.0);

    const uint32_t a = uint32_t(color.mAlpha) & 0xFF;
    const uint32_t r = uint32_t(color.mRed) & 0xFF, g = uint32_t(color.mGreen) & 0xFF, b = uint32_t(color.mBlue) & 0xFF;
    auto plot = [&](int32_t x, int32_t y, uint32_t coverage) {
        if (!t.contains(x, y)) return;
        const uint32_t s = a == 255 ? coverage : (coverage * (a + 1)) >> 8;
        if (s > 0) t.at(x, y) = composite(t.at(x, y), r, g, b, s);
    };
    plot(x0i, y0i, 255 - ((error >> 8) & 255));
    uint32_t f = (error >> 8) & 255;
    int32_t x = x0i, y = y0i;
    const int32_t steps = steep ? y1i - y0i - 1 : std::abs(x1i - x0i) - 1;
    for (int32_t i = 0; i < steps; ++i) {
        error += increment;
        if (steep) {
            ++y;
            if (error > 65535) {
                x += direction;
                error &= 0xFFFF;
            }
        } else {
            x += direction;
            if (error > 65535) {
                ++y;
                error &= 0xFFFF;
            }
        }
        f = (error >> 8) & 255;
        plot(x, y, 255 - f);
        if (steep) plot(x + direction, y, f);
        else plot(x, y + 1, f);
    }
    plot(x1i, y1i, 255 - f);
    OnBitsChanged();
}

}  // namespace Fw
