// Resampling: the entry Image::resample, the dispatch onto one loop per (format, mode),
// point sampling and the area loops over 16.16 fixed-point footprints.
#include <cstring>

#include "g/image.h"
#include "g/op_internal.h"
#include "g/resample.h"
#include "g/resample_collectors.h"
#include "kolta/exception.h"

namespace kolta::g {

namespace {

// Sizes are held shifted left 16 in signed 32-bit values.
constexpr int32_t max_resample_size = 32767;

template <int N>
void resample_point(uint8_t* dbits, int32_t dpitch, int32_t dw, int32_t dh, const uint8_t* sbits,
                    int32_t spitch, int32_t sw, int32_t sh) {
    const int32_t step_x = (sw << 16) / dw;
    const int32_t step_y = (sh << 16) / dh;
    int32_t pos_y = step_y / 2;
    for (int32_t i = 0; i < dh; ++i, pos_y += step_y) {
        const uint8_t* row = sbits + ptrdiff_t(pos_y >> 16) * spitch;
        uint8_t* d = dbits + ptrdiff_t(i) * dpitch;
        int32_t pos_x = step_x / 2;
        for (int32_t j = 0; j < dw; ++j, pos_x += step_x, d += N)
            std::memcpy(d, row + ptrdiff_t(pos_x >> 16) * N, N);
    }
}

// Footprint boundaries ((k * extent) << 16) / size for k = 1, 2, ..., stepped without a
// division per boundary.
class Boundaries {
public:
    Boundaries(int32_t extent, int32_t size)
        : quotient_((int64_t(extent) << 16) / size), remainder_((int64_t(extent) << 16) % size), size_(size) {}
    int32_t next() {
        value_ += quotient_;
        rest_ += remainder_;
        if (rest_ >= size_) {
            rest_ -= size_;
            ++value_;
        }
        return int32_t(value_);
    }

private:
    int64_t quotient_, remainder_, size_;
    int64_t value_ = 0, rest_ = 0;
};

// The area loop of format F under mode: clamp 1, wrap_x 2, wrap_y 3, wrap 4.
template <class F, uint32_t Mode, class C>
void resample_area_loop(uint8_t* dbits, int32_t dpitch, int32_t dw, int32_t dh, const uint8_t* sbits,
                        int32_t spitch, int32_t sw, int32_t sh, C& collector) {
    constexpr bool wraps_x = Mode == wrap_x || Mode == wrap;
    constexpr bool wraps_y = Mode == wrap_y || Mode == wrap;
    constexpr int N = F::bytes;
    const int32_t step_x = (sw << 16) / dw;
    const int32_t step_y = (sh << 16) / dh;
    const bool integer_path = (step_x & 0xFFFF) == 0 && (step_y & 0xFFFF) == 0 && sw >= 2 && sh >= 2;
    const int32_t extent_x = integer_path || wraps_x ? sw : step_x <= 65536 ? sw - 1 : sw;
    const int32_t extent_y = integer_path || wraps_y ? sh : step_y <= 65536 ? sh - 1 : sh;

    auto pixel = [&](int32_t c, int32_t r) {
        return load<N>(sbits + ptrdiff_t(r) * spitch + ptrdiff_t(c) * N);
    };
    // Interpolation partners; on a clamping axis the edge pixel stands in for a partner
    // past the source (a source one pixel across).
    auto right_of = [&](int32_t c) {
        const int32_t n = c + 1;
        if constexpr (wraps_x) return n >= sw ? n - sw : n;
        else return n < sw ? n : sw - 1;
    };
    auto below = [&](int32_t r) {
        const int32_t n = r + 1;
        if constexpr (wraps_y) return n >= sh ? n - sh : n;
        else return n < sh ? n : sh - 1;
    };

    Boundaries rows(extent_y, dh);
    int32_t y0 = 0;
    for (int32_t i = 0; i < dh; ++i) {
        const int32_t y1 = rows.next();
        uint8_t* d = dbits + ptrdiff_t(i) * dpitch;
        Boundaries columns(extent_x, dw);
        int32_t x0 = 0;
        for (int32_t j = 0; j < dw; ++j, d += N) {
            const int32_t x1 = columns.next();
            if (integer_path) {
                for (int32_t r = y0 >> 16; r < (y1 >> 16); ++r)
                    for (int32_t c = x0 >> 16; c < (x1 >> 16); ++c) collector.add(pixel(c, r));
            } else {
                const int32_t cx = x0 >> 16, fx = x0 & 0xFFFF;
                const int32_t cy = y0 >> 16, fy = y0 & 0xFFFF;
                const int32_t cx_right = right_of(cx), cy_below = below(cy);
                const int32_t first_c = (x0 + 65536) >> 16, last_c = (x1 - 1) >> 16;
                const int32_t first_r = (y0 + 65536) >> 16, last_r = (y1 - 1) >> 16;
                collector.add_bilerp(pixel(cx, cy), pixel(cx_right, cy), pixel(cx, cy_below),
                                     pixel(cx_right, cy_below), uint32_t(fx), uint32_t(fy));
                for (int32_t c = first_c; c <= last_c; ++c)
                    collector.add_lerp(pixel(c, cy), pixel(c, cy_below), uint32_t(fy));
                for (int32_t r = first_r; r <= last_r; ++r) {
                    collector.add_lerp(pixel(cx, r), pixel(cx_right, r), uint32_t(fx));
                    for (int32_t c = first_c; c <= last_c; ++c) collector.add(pixel(c, r));
                }
            }
            store<N>(d, collector.average());
            x0 = x1;
        }
        y0 = y1;
    }
}

template <class F, uint32_t Mode>
void resample_area(uint8_t* dbits, int32_t dpitch, int32_t dw, int32_t dh, const uint8_t* sbits,
                   int32_t spitch, int32_t sw, int32_t sh) {
    Collector<F, false> collector;
    resample_area_loop<F, Mode>(dbits, dpitch, dw, dh, sbits, spitch, sw, sh, collector);
}

template <class F, uint32_t Mode>
void resample_area_keyed(uint8_t* dbits, int32_t dpitch, int32_t dw, int32_t dh, const uint8_t* sbits,
                         int32_t spitch, int32_t sw, int32_t sh, uint32_t key) {
    Collector<F, true> collector(key);
    resample_area_loop<F, Mode>(dbits, dpitch, dw, dh, sbits, spitch, sw, sh, collector);
}

// Writes zeros over the whole destination: the pixels of a resampling that does nothing.
void zero_fill(int32_t width, int32_t height, const Image::Lock& dst, int32_t type) {
    const size_t row = size_t(width) * pixel_size(type);
    if (!dst.bits) return;
    for (int32_t i = 0; i < height; ++i) std::memset(dst.bits + ptrdiff_t(i) * dst.pitch, 0, row);
}

template <bool keyed>
void dispatch(int32_t width, int32_t height, uint32_t mode, Image::Lock& dst, Image::Lock& src,
              uint32_t key, const PelFmt& format, const Image& source) {
    const int32_t type = format.type();
    if (mode > wrap || type < type_rgb888 || type > type_index8) {
        zero_fill(width, height, dst, type);
        return;
    }
    uint8_t* const db = dst.bits;
    const uint8_t* const sb = src.bits;
    const int32_t dp = dst.pitch, sp = src.pitch, sw = source.width(), sh = source.height();
    if (type == type_index8) {
        resample_point<1>(db, dp, width, height, sb, sp, sw, sh);
        return;
    }
    bool done = false;
    for_each_format([&]<class F>() {
        if (done || F::code != type) return;
        done = true;
        if (mode == point) {
            resample_point<F::bytes>(db, dp, width, height, sb, sp, sw, sh);
            return;
        }
        uint32_t k = key & (F::bytes == 3 ? 0xFFFFFFu : F::bytes == 2 ? 0xFFFFu : 0xFFFFFFFFu);
        if (std::is_same_v<F, Rgba8888> && mode == wrap) k |= 0xFF000000u;
        auto run = [&]<uint32_t Mode>() {
            if constexpr (keyed)
                resample_area_keyed<F, Mode>(db, dp, width, height, sb, sp, sw, sh, k);
            else
                resample_area<F, Mode>(db, dp, width, height, sb, sp, sw, sh);
        };
        switch (mode) {
            case clamp: run.template operator()<clamp>(); break;
            case wrap_x: run.template operator()<wrap_x>(); break;
            case wrap_y: run.template operator()<wrap_y>(); break;
            default: run.template operator()<wrap>(); break;
        }
    });
}

// Fills every pixel with a native value whatever the format (palette formats included).
void fill_any(Image& image, uint32_t value) {
    Image::Lock l(&image, Image::lock_write);
    image.lock(l, nullptr, Image::lock_write);
    const int32_t size = pixel_size(image.format().type());
    for (int32_t y = 0; y < image.height(); ++y) {
        uint8_t* p = l.bits + ptrdiff_t(y) * l.pitch;
        for (int32_t x = 0; x < image.width(); ++x, p += size) {
            switch (size) {
                case 1: store<1>(p, value); break;
                case 2: store<2>(p, value); break;
                case 3: store<3>(p, value); break;
                default: store<4>(p, value); break;
            }
        }
    }
}

// to becomes a copy of from in size, format, key and pixels; key pixels of from stay the key.
void copy_whole(Image& to, Image& from) {
    to.reset(from.width(), from.height(), from.format());
    if (from.has_key()) {
        fill_any(to, from.key_value());
        copy_color_key(to, from);
    }
    to.assign(0, 0, &from, nullptr);
}

}  // namespace

void resample_dispatch(int32_t width, int32_t height, uint32_t mode, Image::Lock& dst, Image::Lock& src,
                       uint32_t key, const PelFmt& format, const Image& source) {
    dispatch<false>(width, height, mode, dst, src, key, format, source);
}

void resample_dispatch_keyed(int32_t width, int32_t height, uint32_t mode, Image::Lock& dst,
                             Image::Lock& src, uint32_t key, const PelFmt& format, const Image& source) {
    dispatch<true>(width, height, mode, dst, src, key, format, source);
}

void Image::resample(Image& source, int32_t width, int32_t height, uint32_t mode) {
    // Below 1 the steps divide by zero; from 32768 the shifted sizes overflow.
    auto possible = [](int32_t v) { return v >= 1 && v <= max_resample_size; };
    if (!possible(width) || !possible(height))
        throw_exception("resampling needs a size from 1 to 32767");
    if (!possible(source.width()) || !possible(source.height()))
        throw_exception("resampling needs a source size from 1 to 32767");
    if (width == source.width() && height == source.height()) {
        if (&source != this) copy_whole(*this, source);
        return;
    }
    std::unique_ptr<ImageRow> copy;
    Image* working = &source;
    if (&source == this) {
        // The image is re-created below: keep its pixels in a temporary copy.
        copy = std::make_unique<ImageRow>();
        copy_whole(*copy, source);
        working = copy.get();
    }
    reset(width, height, working->format());
    Lock dst(this, lock_write);
    lock(dst, nullptr, lock_write);
    Lock src(working, lock_read);
    working->lock(src, nullptr, lock_read);
    if (working->has_key())
        resample_dispatch_keyed(width, height, mode, dst, src, working->key_value(), format_, *working);
    else
        resample_dispatch(width, height, mode, dst, src, working->key_value(), format_, *working);
    // Destination first, then the source.
    unlock(dst);
    dst.bits = nullptr;
    working->unlock(src);
    src.bits = nullptr;
}

}  // namespace kolta::g
