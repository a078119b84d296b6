// The memory image's blits: straight, mirrored, rotated (and sub-pixel), stretched.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/images/pixel_ops.h"

namespace Fw {

namespace {

using namespace pixel;

bool is_white(const Color& c) { return c.mRed == 255 && c.mGreen == 255 && c.mBlue == 255 && c.mAlpha == 255; }
uint32_t u8(int32_t v) { return uint32_t(v) & 0xFF; }

// A memory image to read from, its atlas parents resolved into an offset.
struct Source {
    MemoryImage* image = nullptr;
    int32_t offset_x = 0;
    int32_t offset_y = 0;
    const uint32_t* bits = nullptr;
    const uint32_t* palette = nullptr;
    const uint8_t* indices = nullptr;
    int32_t width = 0;
    int32_t height = 0;

    uint32_t at(int32_t x, int32_t y) const {
        const size_t i = size_t(y) * size_t(width) + size_t(x);
        return palette ? palette[indices[i]] : bits[i];
    }
};

bool resolve_source(Image* image, Source& source) {
    if (!image) return false;
    image->mUsedAsSource = true;
    while (image->mAtlasParent) {
        source.offset_x += image->mOffsetX;
        source.offset_y += image->mOffsetY;
        image = image->mAtlasParent.get();
        image->mUsedAsSource = true;
    }
    source.image = dynamic_cast<MemoryImage*>(image);
    if (!source.image) return false;
    source.width = source.image->GetWidth();
    source.height = source.image->GetHeight();
    if (source.image->IsPalettized() && source.image->GetColorIndices()) {
        source.palette = source.image->GetPalette();
        source.indices = source.image->GetColorIndices();
    } else {
        source.bits = source.image->GetBits();
    }
    return true;
}

// Clips a source rectangle drawn at (x, y) to the destination and to the source image.
struct BlitArea {
    int32_t dest_x, dest_y, src_x, src_y, width, height;
};

bool clip_blit(int32_t x, int32_t y, Rect src, int32_t dest_w, int32_t dest_h, const Source& source,
               bool mirrored, BlitArea& area) {
    // Reading past the source image is never valid: cut the source rectangle to it first.
    int32_t sx0 = std::max(src.mX, 0), sy0 = std::max(src.mY, 0);
    int32_t sx1 = std::min(src.mX + src.mWidth, source.width), sy1 = std::min(src.mY + src.mHeight, source.height);
    if (sx1 <= sx0 || sy1 <= sy0) return false;
    if (mirrored) x += (src.mX + src.mWidth) - sx1;
    else x += sx0 - src.mX;
    y += sy0 - src.mY;
    src = Rect{sx0, sy0, sx1 - sx0, sy1 - sy0};
    const int32_t x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int32_t x1 = std::min(x + src.mWidth, dest_w), y1 = std::min(y + src.mHeight, dest_h);
    if (x1 <= x0 || y1 <= y0) return false;
    area.dest_x = x0;
    area.dest_y = y0;
    area.width = x1 - x0;
    area.height = y1 - y0;
    area.src_y = src.mY + (y0 - y);
    // A mirrored row starts from the source's right-hand side.
    area.src_x = mirrored ? src.mX + (x + src.mWidth - x1) : src.mX + (x0 - x);
    return true;
}

}  // namespace

void MemoryImage::Blit(Image* source_image, int32_t x, int32_t y, const Rect& source_rect, const Color& color,
                       int32_t draw_mode) {
    BlitStraight(source_image, x, y, source_rect, color, draw_mode, false);
}

void MemoryImage::BlitMirrored(Image* source_image, int32_t x, int32_t y, const Rect& source_rect,
                               const Color& color, int32_t draw_mode) {
    BlitStraight(source_image, x, y, source_rect, color, draw_mode, true);
}

void MemoryImage::BlitStraight(Image* source_image, int32_t x, int32_t y, const Rect& source_rect,
                               const Color& color, int32_t draw_mode, bool mirrored) {
    Source source;
    if (!resolve_source(source_image, source) || (draw_mode != 0 && draw_mode != 1 && draw_mode != 3)) return;
    Rect src = source_rect;
    src.mX += source.offset_x;
    src.mY += source.offset_y;
    BlitArea area;
    if (!clip_blit(x, y, src, mWidth, mHeight, source, mirrored, area)) return;
    uint32_t* bits = GetBits();
    const bool white = is_white(color);
    const uint32_t cr = u8(color.mRed), cg = u8(color.mGreen), cb = u8(color.mBlue), ca = u8(color.mAlpha);
    auto dest_row = [&](int32_t j) { return bits + size_t(area.dest_y + j) * size_t(mWidth) + size_t(area.dest_x); };
    auto dest_column = [&](int32_t i) { return mirrored ? area.width - 1 - i : i; };

    // The copy mode replaces the destination's pixels, as the stretched copy does; a
    // paletted source blends as in mode 0.
    if (draw_mode == 3 && !source.palette) {
        for (int32_t j = 0; j < area.height; ++j) {
            uint32_t* row = dest_row(j);
            for (int32_t i = 0; i < area.width; ++i) row[dest_column(i)] = source.at(area.src_x + i, area.src_y + j);
        }
        OnBitsChanged();
        return;
    }

    if (draw_mode == 1) {
        source.image->UpdateAlphaFlags();
        const bool has_alpha = source.image->mHasAlpha;
        const uint32_t tint[3] = {cr * ca / 255, cg * ca / 255, cb * ca / 255};
        for (int32_t j = 0; j < area.height; ++j) {
            uint32_t* row = dest_row(j);
            for (int32_t i = 0; i < area.width; ++i) {
                const uint32_t s = source.at(area.src_x + i, area.src_y + j);
                const uint32_t sa = alpha(s), sc[3] = {red(s), green(s), blue(s)};
                uint32_t f[3];
                for (int k = 0; k < 3; ++k) {
                    if (white) f[k] = has_alpha ? sc[k] * sa / 256 : sc[k];
                    else f[k] = has_alpha ? tint[k] * sc[k] * sa / 65536 : tint[k] * sc[k] / 256;
                }
                uint32_t& d = row[dest_column(i)];
                d = pack(alpha(d), saturate(red(d) + f[0]), saturate(green(d) + f[1]), saturate(blue(d) + f[2]));
            }
        }
        OnBitsChanged();
        return;
    }

    if (white && !mHasTrans && !mHasAlpha) {
        // An opaque destination: opaque source runs are copied, transparent ones skipped.
        const uint8_t* runs = (!mirrored && !source.palette) ? source.image->GetAlphaRuns() : nullptr;
        for (int32_t j = 0; j < area.height; ++j) {
            uint32_t* row = dest_row(j);
            const size_t source_row = size_t(area.src_y + j) * size_t(source.width);
            int32_t i = 0;
            while (i < area.width) {
                const uint32_t s = source.at(area.src_x + i, area.src_y + j);
                const uint32_t sa = alpha(s);
                const int32_t run = runs ? std::min<int32_t>(runs[source_row + size_t(area.src_x + i)], area.width - i) : 1;
                if (sa == 255) {
                    if (runs) std::memcpy(row + i, source.bits + source_row + size_t(area.src_x + i), size_t(run) * 4);
                    else row[dest_column(i)] = s;
                } else if (sa != 0) {
                    for (int32_t k = i; k < i + run; ++k) {
                        const uint32_t p = source.at(area.src_x + k, area.src_y + j), pa = alpha(p);
                        uint32_t& d = row[dest_column(k)];
                        d = pack(255, red(d) * (256 - pa) / 256 + red(p) * pa / 256,
                                 green(d) * (256 - pa) / 256 + green(p) * pa / 256,
                                 blue(d) * (256 - pa) / 256 + blue(p) * pa / 256);
                    }
                }
                i += run;
            }
        }
        OnBitsChanged();
        return;
    }

    for (int32_t j = 0; j < area.height; ++j) {
        uint32_t* row = dest_row(j);
        for (int32_t i = 0; i < area.width; ++i) {
            const uint32_t s = source.at(area.src_x + i, area.src_y + j);
            const uint32_t sa = alpha(s);
            uint32_t& d = row[dest_column(i)];
            if (white) {
                if (sa > 0) d = composite(d, red(s), green(s), blue(s), sa);
                continue;
            }
            const uint32_t cover = sa * ca / 255;
            if (cover == 0) continue;
            const uint32_t da = alpha(d);
            const uint32_t a = da + (255 - da) * cover / 255;
            const uint32_t w = cover * 255 / a;
            d = pack(a, red(s) * w * cr / 65536 + red(d) * (256 - w) / 256,
                     green(s) * w * cg / 65536 + green(d) * (256 - w) / 256,
                     blue(s) * w * cb / 65536 + blue(d) * (256 - w) / 256);
        }
    }
    OnBitsChanged();
}

void MemoryImage::BlitF(Image* source, float x, float y, const Rect& source_rect, const Rect& clip,
                        const Color& color, int32_t draw_mode) {
    BlitRotated(source, x, y, source_rect, clip, color, draw_mode, 0.0, 0.0f, 0.0f);
}

void MemoryImage::BlitRotated(Image* source_image, float x, float y, const Rect& source_rect, const Rect& clip,
                              const Color& color, int32_t draw_mode, double angle, float cx, float cy) {
    Source source;
    if (!resolve_source(source_image, source)) return;
    Rect src = source_rect;
    src.mX += source.offset_x;
    src.mY += source.offset_y;
    // Sampling never leaves the source image.
    src = Rect{std::max(src.mX, 0), std::max(src.mY, 0),
               std::min(src.mX + src.mWidth, source.width) - std::max(src.mX, 0),
               std::min(src.mY + src.mHeight, source.height) - std::max(src.mY, 0)};
    if (src.mWidth <= 0 || src.mHeight <= 0) return;
    const float C = float(std::cos(angle)), S = float(std::sin(angle));
    const float w = float(src.mWidth), h = float(src.mHeight);
    const float corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    double min_x = 1e300, min_y = 1e300, max_x = -1e300, max_y = -1e300;
    for (const auto& p : corners) {
        const double px = double(x + cx + C * (p[0] - cx) + S * (p[1] - cy));
        const double py = double(y + cy + C * (p[1] - cy) - S * (p[0] - cx));
        min_x = std::min(min_x, px);
        max_x = std::max(max_x, px);
        min_y = std::min(min_y, py);
        max_y = std::max(max_y, py);
    }
    // The box, cut to the clip and to this image.
    const double clip_x0 = std::max(clip.mX, 0), clip_y0 = std::max(clip.mY, 0);
    const double clip_x1 = std::min(clip.mX + clip.mWidth, mWidth), clip_y1 = std::min(clip.mY + clip.mHeight, mHeight);
    const double box_x = std::max(min_x, clip_x0), box_y = std::max(min_y, clip_y0);
    const double box_w = std::min(max_x, clip_x1) - box_x, box_h = std::min(max_y, clip_y1) - box_y;
    if (box_w <= 0 || box_h <= 0) return;

    const int64_t du = int64_t(C * 65536.0f), dv = int64_t(S * 65536.0f);
    const int64_t W = src.mWidth, H = src.mHeight;
    const bool white = is_white(color);
    const uint32_t ca = u8(color.mAlpha);
    const uint32_t cc[3] = {u8(color.mRed), u8(color.mGreen), u8(color.mBlue)};
    uint32_t* bits = GetBits();
    const int32_t X0 = int32_t(box_x);

    for (int32_t r = 0; double(r) < box_h; ++r) {
        const int32_t Y = int32_t(box_y) + r;
        if (Y < 0 || Y >= mHeight) continue;
        const float dx = float(X0) - cx - x, dy = float(Y) - cy - y;
        const int64_t u_start = int64_t(65536.0f * (cx + dx * C - dy * S));
        const int64_t v_start = int64_t(65536.0f * (cy + dx * S + dy * C));
        int64_t first = 0, last = int64_t(box_w - 1);
        auto limit = [&](int64_t start, int64_t step, int64_t size, bool is_v) {
            if (step > 0) {
                if ((start >> 16) >= size - 1) return false;
                const int64_t f = (65536 - start) / step;
                if (f > 0) first = std::max(first, f);
                last = std::min(last, (size * 65536 - start - 0x17FFF) / step);
            } else if (step == 0) {
                if (!(start >= 0 && start < (size - 1) * 65536)) return false;
            } else {
                if ((start >> 16) < 0) return false;
                const int64_t f = (size * 65536 - start - 0x27FFF) / step;
                if (is_v) first = std::max(first, f);
                else if (f >= 0) first = std::max(first, f);
                last = std::min(last, is_v ? -(start / step) : (0x7FFF - start) / step);
            }
            return true;
        };
        if (!limit(u_start, du, W, false) || !limit(v_start, dv, H, true)) continue;
        // Keep the row inside this image as well.
        first = std::max<int64_t>(first, -X0);
        last = std::min<int64_t>(last, mWidth - 1 - X0);
        uint32_t* row = bits + size_t(Y) * size_t(mWidth);
        for (int64_t i = first; i <= last; ++i) {
            const int64_t u = u_start + i * du, v = v_start + i * dv;
            const int32_t su = int32_t(u >> 16), sv = int32_t(v >> 16);
            if (su < 0 || sv < 0 || su + 1 >= W || sv + 1 >= H) continue;
            const uint32_t samples[4] = {
                source.at(src.mX + su, src.mY + sv), source.at(src.mX + su + 1, src.mY + sv),
                source.at(src.mX + su, src.mY + sv + 1), source.at(src.mX + su + 1, src.mY + sv + 1)};
            const uint64_t fu = uint64_t((u & 0xFFFE) + 1), fv = uint64_t((v & 0xFFFE) + 1);
            const uint64_t weights[4] = {((65536 - fu) * (65536 - fv)) >> 16, (fu * (65536 - fv)) >> 16,
                                         ((65536 - fu) * fv) >> 16, (fu * fv) >> 16};
            uint32_t A = 0, sums[3] = {0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                uint32_t coverage = uint32_t((weights[k] * alpha(samples[k])) >> 16);
                if (!white && draw_mode == 0) coverage = (coverage * ca) >> 8;
                A += coverage;
                sums[0] += coverage * red(samples[k]);
                sums[1] += coverage * green(samples[k]);
                sums[2] += coverage * blue(samples[k]);
            }
            if (A == 0) continue;
            uint32_t& d = row[X0 + i];
            if (draw_mode != 0) {
                uint32_t add[3];
                for (int k = 0; k < 3; ++k) {
                    uint32_t sum = sums[k];
                    if (!white) sum = uint32_t(uint64_t(sum) * (cc[k] * ca / 255) / 256);
                    add[k] = sum >> 8;
                }
                d = pack(alpha(d), saturate(red(d) + add[0]), saturate(green(d) + add[1]), saturate(blue(d) + add[2]));
                continue;
            }
            if (!white)
                for (int k = 0; k < 3; ++k) sums[k] = uint32_t(uint64_t(sums[k]) * (cc[k] + 1) / 256);
            if (A > 250) {
                d = pack(255, std::min<uint32_t>(sums[0] >> 8, 255), std::min<uint32_t>(sums[1] >> 8, 255),
                         std::min<uint32_t>(sums[2] >> 8, 255));
                continue;
            }
            const uint32_t da = alpha(d), k = 256 - A;
            const uint32_t A2 = 256 - (((256 - da) * k) >> 8);
            const uint32_t dc[3] = {red(d), green(d), blue(d)};
            uint32_t out[3];
            for (int c = 0; c < 3; ++c) out[c] = std::min<uint32_t>(((dc[c] * da / 256) * k + sums[c]) / A2, 255);
            d = pack(A2 - 1, out[0], out[1], out[2]);
        }
    }
    OnBitsChanged();
}

namespace {

// One source sample's share of one destination sample along an axis.
struct Tap {
    int32_t dest;
    int32_t src;
    uint32_t weight;
};

// Weights of a smooth resample along one axis, in `unit`ths: interpolating between neighbours
// when magnifying, area-averaging when minifying.
std::vector<Tap> axis_taps(double origin, double src_len, int32_t window, int32_t dest_len, uint32_t unit) {
    std::vector<Tap> taps;
    if (src_len < double(dest_len)) {
        for (int32_t d = 0; d < dest_len; ++d) {
            const double p = origin + (dest_len == 1 ? src_len / dest_len : d * (src_len - 1) / (dest_len - 1));
            const int32_t k = int32_t(p);
            const uint32_t w0 = uint32_t(unit * (1 - (p - k)));
            if (k >= 0 && k < window) taps.push_back({d, k, w0});
            // Past the window the partner sample carries no weight that could count.
            if (k + 1 >= 0 && k + 1 < window && unit - w0 > 0) taps.push_back({d, k + 1, unit - w0});
        }
    } else {
        const double r = double(dest_len) / src_len;
        for (int32_t i = 0; i < window; ++i) {
            const double s = (std::floor(origin) - origin + i) * r;
            const int32_t d0 = int32_t(std::floor(s)), d1 = int32_t(std::floor(s + r));
            if (d0 == d1) {
                if (d0 >= 0 && d0 < dest_len) taps.push_back({d0, i, uint32_t(unit * r)});
            } else {
                if (d0 >= 0 && d0 < dest_len) taps.push_back({d0, i, uint32_t(unit * (d1 - s))});
                if (d1 >= 0 && d1 < dest_len) taps.push_back({d1, i, uint32_t(unit * (s + r - d1))});
            }
        }
    }
    return taps;
}

}  // namespace

void MemoryImage::BlitStretched(Image* source_image, const Rect& dest_rect, const Rect& source_rect,
                                const Rect& clip, const Color& color, int32_t draw_mode, bool fast_stretch) {
    Source source;
    if (!resolve_source(source_image, source)) return;
    if (dest_rect.mWidth <= 0 || dest_rect.mHeight <= 0) return;
    const Rect visible = IntersectRects(IntersectRects(dest_rect, clip), Rect{0, 0, mWidth, mHeight});
    if (visible.mWidth <= 0 || visible.mHeight <= 0) return;
    const double sx = double(source_rect.mWidth) / dest_rect.mWidth, sy = double(source_rect.mHeight) / dest_rect.mHeight;
    const double x0 = sx * (visible.mX - dest_rect.mX) + source_rect.mX + source.offset_x;
    const double y0 = sy * (visible.mY - dest_rect.mY) + source_rect.mY + source.offset_y;
    const double w0 = source_rect.mWidth + sx * (visible.mWidth - dest_rect.mWidth);
    const double h0 = source_rect.mHeight + sy * (visible.mHeight - dest_rect.mHeight);
    if (w0 <= 0 || h0 <= 0) return;
    uint32_t* bits = GetBits();

    if (fast_stretch) {
        if (!is_white(color)) return;
        double py = y0;
        for (int32_t j = 0; j < visible.mHeight; ++j, py += sy) {
            const int32_t v = std::clamp(int32_t(py), 0, source.height - 1);
            uint32_t* row = bits + size_t(visible.mY + j) * size_t(mWidth) + size_t(visible.mX);
            double px = x0;
            for (int32_t i = 0; i < visible.mWidth; ++i, px += sx) {
                const uint32_t s = source.at(std::clamp(int32_t(px), 0, source.width - 1), v);
                if (alpha(s) > 0) row[i] = composite(row[i], red(s), green(s), blue(s), alpha(s));
            }
        }
        OnBitsChanged();
        return;
    }

    const int32_t win_x = std::max(0, int32_t(std::floor(x0))), win_y = std::max(0, int32_t(std::floor(y0)));
    const int32_t win_w = std::min(int32_t(std::ceil(x0 - std::floor(x0) + w0)), source.width - win_x);
    const int32_t win_h = std::min(int32_t(std::ceil(y0 - std::floor(y0) + h0)), source.height - win_y);
    if (win_w <= 0 || win_h <= 0) return;
    const std::vector<Tap> across = axis_taps(x0 - win_x, w0, win_w, visible.mWidth, 257);
    const std::vector<Tap> down = axis_taps(y0 - win_y, h0, win_h, visible.mHeight, 256);

    // Both passes stream row by row: the taps of each axis come in order of their destination
    // and of their source, so a destination row needs only the horizontal passes of the source
    // rows it reads, and the last two of those are kept (four channels a, r, g, b per pixel).
    const size_t row_values = size_t(visible.mWidth) * 4;
    std::vector<uint32_t> cached(row_values * 2), accumulated(row_values);
    int32_t cached_src[2] = {-1, -1};
    int32_t next_slot = 0;
    const auto horizontal = [&](int32_t src) -> const uint32_t* {
        for (int k = 0; k < 2; ++k)
            if (cached_src[k] == src) return &cached[row_values * size_t(k)];
        uint32_t* out = &cached[row_values * size_t(next_slot)];
        cached_src[next_slot] = src;
        next_slot ^= 1;
        std::fill(out, out + row_values, 0u);
        for (const Tap& tap : across) {
            const uint32_t s = source.at(win_x + tap.src, win_y + src);
            uint32_t* o = out + size_t(tap.dest) * 4;
            o[0] += alpha(s) * tap.weight;
            o[1] += red(s) * tap.weight;
            o[2] += green(s) * tap.weight;
            o[3] += blue(s) * tap.weight;
        }
        return out;
    };
    const bool replace = draw_mode == 3 && !source.palette;
    auto tap = down.begin();
    for (int32_t j = 0; j < visible.mHeight; ++j) {
        std::fill(accumulated.begin(), accumulated.end(), 0u);
        for (; tap != down.end() && tap->dest == j; ++tap) {
            const uint32_t* in = horizontal(tap->src);
            for (size_t k = 0; k < row_values; ++k) accumulated[k] += in[k] * tap->weight;
        }
        uint32_t* row = bits + size_t(visible.mY + j) * size_t(mWidth) + size_t(visible.mX);
        const uint32_t* in = accumulated.data();
        for (int32_t i = 0; i < visible.mWidth; ++i) {
            const uint32_t a = std::min<uint32_t>(in[i * 4] >> 16, 255), r = std::min<uint32_t>(in[i * 4 + 1] >> 16, 255);
            const uint32_t g = std::min<uint32_t>(in[i * 4 + 2] >> 16, 255), b = std::min<uint32_t>(in[i * 4 + 3] >> 16, 255);
            uint32_t& d = row[i];
            if (replace) {
                d = pack(a, r, g, b);
            } else if (a != 0) {
                const uint32_t da = alpha(d);
                d = pack(da + (255 - da) * a / 255, r * a / 256 + red(d) * (256 - a) / 256,
                         g * a / 256 + green(d) * (256 - a) / 256, b * a / 256 + blue(d) * (256 - a) / 256);
            }
        }
    }
    OnBitsChanged();
}

}  // namespace Fw

#include "framework/triangles/rasterize.h"

namespace Fw {

namespace {

// What the rasterizer needs of a memory image used as a texture.
ImageView texture_view(MemoryImage& image) {
    image.UpdateAlphaFlags();
    ImageView view;
    view.width = image.GetWidth();
    view.height = image.GetHeight();
    view.pitch = image.GetWidth() * 4;
    view.format = kFormatArgb8888;
    view.bits = image.GetBits();
    view.has_trans = image.mHasTrans;
    view.has_alpha = image.mHasAlpha;
    view.forced = true;
    view.pixels_changed = false;
    view.pixels_serial = image.PixelsSerial();
    return view;
}

}  // namespace

int32_t MemoryImage::RasterizerFormat() const {
    return (mForced && !mHasTrans && !mHasAlpha) ? kFormatRgb888 : kFormatArgb8888;
}

void MemoryImage::BlitMatrix(Image* source_image, float x, float y, const float* matrix, const Rect& clip,
                             const Color& color, int32_t draw_mode, const Rect& source_rect, bool blend) {
    Source source;
    if (!resolve_source(source_image, source)) return;
    Rect src = source_rect;
    src.mX += source.offset_x;
    src.mY += source.offset_y;
    const float w = float(src.mWidth), h = float(src.mHeight);
    const float W = float(std::max(source.width, 1)), H = float(std::max(source.height, 1));
    const float corners[4][4] = {{-w / 2, -h / 2, src.mX / W, src.mY / H},
                                 {w / 2, -h / 2, (src.mX + w) / W, src.mY / H},
                                 {-w / 2, h / 2, src.mX / W, (src.mY + h) / H},
                                 {w / 2, h / 2, (src.mX + w) / W, (src.mY + h) / H}};
    TriangleVertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const float px = corners[i][0], py = corners[i][1];
        vertices[i] = TriangleVertex{matrix[0] * px + matrix[1] * py + matrix[2] + x - 0.5f,
                                     matrix[3] * px + matrix[4] * py + matrix[5] + y - 0.5f, corners[i][2],
                                     corners[i][3], 0xFFFFFFFFu};
    }
    ImageView texture = texture_view(*source.image);
    const DrawColor draw_color{color.mRed, color.mGreen, color.mBlue, color.mAlpha};
    const TriangleClipRect clip_rect{clip.mX, clip.mY, clip.mWidth, clip.mHeight};
    ImageView dest{mWidth, mHeight, mWidth * 4, RasterizerFormat(), GetBits()};
    RasterizeTriangles(vertices, 4, &texture, draw_color, draw_mode, clip_rect, dest, blend ? 1 : 0, 0);
    OnBitsChanged();
}

void MemoryImage::BlitTriangles(Image* texture_image, const TriVertex (*triangles)[3], int32_t count,
                                const Rect& clip, const Color& color, int32_t draw_mode, float translate_x,
                                float translate_y, bool blend) {
    // A texture that is not a memory image draws the triangles untextured.
    Source source;
    const bool textured = resolve_source(texture_image, source);
    float u_offset = 0, v_offset = 0, u_scale = 1, v_scale = 1;
    if (textured && texture_image->mAtlasParent) {
        u_offset = float(source.offset_x) / float(source.width);
        v_offset = float(source.offset_y) / float(source.height);
        u_scale = float(texture_image->GetWidth()) / float(source.width);
        v_scale = float(texture_image->GetHeight()) / float(source.height);
    }
    ImageView texture;
    if (textured) texture = texture_view(*source.image);
    const DrawColor draw_color{color.mRed, color.mGreen, color.mBlue, color.mAlpha};
    const TriangleClipRect clip_rect{clip.mX, clip.mY, clip.mWidth, clip.mHeight};
    ImageView dest{mWidth, mHeight, mWidth * 4, RasterizerFormat(), GetBits()};
    for (int32_t t = 0; t < count; ++t) {
        TriangleVertex vertices[3];
        bool vertex_colors = false;
        for (int k = 0; k < 3; ++k) {
            const TriVertex& in = triangles[t][k];
            vertices[k] = TriangleVertex{in.x + translate_x, in.y + translate_y, u_offset + in.u * u_scale,
                                         v_offset + in.v * v_scale, in.color};
            vertex_colors = vertex_colors || in.color != 0;
        }
        // A vertex without a colour takes the context's, also beside coloured ones (as on the
        // device); left at 0 it would fade its corners to transparent black.
        if (vertex_colors)
            for (auto& vertex : vertices)
                if (vertex.color == 0) vertex.color = color.ToARGB();
        RasterizeTriangles(vertices, 3, textured ? &texture : nullptr, draw_color, draw_mode, clip_rect, dest,
                           blend ? 1 : 0, vertex_colors ? 1 : 0);
    }
    OnBitsChanged();
}

}  // namespace Fw
