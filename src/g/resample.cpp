// Resampling: the entry Image::resample, the dispatch onto one loop per (format, mode),
// point sampling and the area loops over 16.16 fixed-point footprints.
#include <algorithm>
#include <cstring>
#include <vector>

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

// Where one destination column (or row) takes its samples along its axis, found once per
// resampling. On the integer path the samples are source pixels inner_first to inner_last.
// Otherwise the footprint starts at a fraction `frac` (of 65536) past pixel `at`: `at` and
// its interpolation partner are blended by frac, then pixels inner_first to inner_last
// (possibly none) follow whole.
struct Footprint {
    int32_t at, partner;
    uint32_t frac;
    int32_t inner_first, inner_last;
    // Samples along the axis.
    int32_t count(bool integer_path) const {
        return std::max(inner_last - inner_first + 1, 0) + (integer_path ? 0 : 1);
    }
};

// The footprints of an axis of `size` destination pixels over `source` ones, the
// boundaries ((k * extent) << 16) / size. On a clamping axis the edge pixel stands in for
// a partner past the source (a source one pixel across).
std::vector<Footprint> footprints(int32_t extent, int32_t size, int32_t source, bool wraps, bool integer_path) {
    std::vector<Footprint> out(size_t(size), Footprint{});
    Boundaries boundaries(extent, size);
    int32_t p0 = 0;
    for (Footprint& f : out) {
        const int32_t p1 = boundaries.next();
        f.at = p0 >> 16;
        if (integer_path) {
            f.partner = f.at;
            f.inner_first = p0 >> 16;
            f.inner_last = (p1 >> 16) - 1;
        } else {
            const int32_t next = f.at + 1;
            f.partner = next < source ? next : wraps ? next - source : source - 1;
            f.frac = uint32_t(p0 & 0xFFFF);
            f.inner_first = (p0 + 65536) >> 16;
            f.inner_last = (p1 - 1) >> 16;
        }
        p0 = p1;
    }
    return out;
}

// The footprints of both axes of an area resampling; an axis wraps under its wrap modes,
// else clamps.
struct Area {
    Area(int32_t dw, int32_t dh, int32_t sw, int32_t sh, bool wraps_x, bool wraps_y) {
        const int32_t step_x = (sw << 16) / dw;
        const int32_t step_y = (sh << 16) / dh;
        integer_path = (step_x & 0xFFFF) == 0 && (step_y & 0xFFFF) == 0 && sw >= 2 && sh >= 2;
        const int32_t extent_x = integer_path || wraps_x ? sw : step_x <= 65536 ? sw - 1 : sw;
        const int32_t extent_y = integer_path || wraps_y ? sh : step_y <= 65536 ? sh - 1 : sh;
        columns = footprints(extent_x, dw, sw, wraps_x, integer_path);
        rows = footprints(extent_y, dh, sh, wraps_y, integer_path);
    }
    bool integer_path = false;
    std::vector<Footprint> columns, rows;
};

// The keyed area loop: each destination pixel's samples go through the collector, which
// leaves key pixels out.
template <class F, class C>
void resample_area_loop(uint8_t* dbits, int32_t dpitch, const uint8_t* sbits, int32_t spitch, const Area& area,
                        C& collector) {
    constexpr int N = F::bytes;
    auto pixel = [&](int32_t c, int32_t r) {
        return load<N>(sbits + ptrdiff_t(r) * spitch + ptrdiff_t(c) * N);
    };
    for (size_t i = 0; i < area.rows.size(); ++i) {
        const Footprint& y = area.rows[i];
        uint8_t* d = dbits + ptrdiff_t(i) * dpitch;
        for (const Footprint& x : area.columns) {
            if (!area.integer_path) {
                collector.add_bilerp(pixel(x.at, y.at), pixel(x.partner, y.at), pixel(x.at, y.partner),
                                     pixel(x.partner, y.partner), x.frac, y.frac);
                for (int32_t c = x.inner_first; c <= x.inner_last; ++c)
                    collector.add_lerp(pixel(c, y.at), pixel(c, y.partner), y.frac);
            }
            for (int32_t r = y.inner_first; r <= y.inner_last; ++r) {
                if (!area.integer_path) collector.add_lerp(pixel(x.at, r), pixel(x.partner, r), x.frac);
                for (int32_t c = x.inner_first; c <= x.inner_last; ++c) collector.add(pixel(c, r));
            }
            store<N>(d, collector.average());
            d += N;
        }
    }
}

// The plain area loop, a source row at a time. A row's part of every destination column,
// per channel times 65536, is its partner blend (a << 16) + (b - a) * frac plus its whole
// pixels << 16. A destination row is then the part of its first source row, plus the
// difference to its partner row's part times frac >> 16, plus the parts of its whole rows:
// exactly the sum of the collector's bilinear, linear and whole samples.
template <class F>
class PlainArea {
public:
    PlainArea(const uint8_t* sbits, int32_t spitch, const Area& area)
        : sbits_(sbits), spitch_(spitch), area_(area), width_(area.columns.size()),
          parts_(slots * width_ * channels), sums_(width_ * channels) {
        column_counts_.reserve(width_);
        for (const Footprint& x : area.columns) column_counts_.push_back(uint32_t(x.count(area.integer_path)));
    }

    void run(uint8_t* dbits, int32_t dpitch) {
        for (size_t i = 0; i < area_.rows.size(); ++i) {
            const Footprint& y = area_.rows[i];
            int64_t* sums = sums_.data();
            if (area_.integer_path) {
                std::fill(sums_.begin(), sums_.end(), 0);
            } else {
                const int64_t* top = part(y.at);
                const int64_t* bottom = part(y.partner, last_slot_);
                const int64_t f = y.frac;
                for (size_t k = 0; k < sums_.size(); ++k) sums[k] = top[k] + (((bottom[k] - top[k]) * f) >> 16);
            }
            for (int32_t r = y.inner_first; r <= y.inner_last; ++r) {
                const int64_t* whole = part(r);
                for (size_t k = 0; k < sums_.size(); ++k) sums[k] += whole[k];
            }
            write_row(dbits + ptrdiff_t(i) * dpitch, uint32_t(y.count(area_.integer_path)));
        }
    }

private:
    static constexpr int channels = channel_count<F>;
    static constexpr int N = F::bytes;
    // Source rows kept: a destination row's first row and its partner are read before its
    // whole rows, so a few slots hold the rows shared with the next destination row.
    static constexpr size_t slots = 4;

    // Row r's part, from a slot other than `kept` (the slot of a part still in use).
    const int64_t* part(int32_t r, size_t kept = slots) {
        size_t slot = 0;
        while (slot < slots && tags_[slot] != r) ++slot;
        if (slot == slots) {
            // The slots are reused in turn, so the latest rows stay.
            slot = next_slot_;
            if (slot == kept) slot = (slot + 1) % slots;
            next_slot_ = (slot + 1) % slots;
            tags_[slot] = r;
            fill_part(r, parts_.data() + slot * width_ * channels);
        }
        last_slot_ = slot;
        return parts_.data() + slot * width_ * channels;
    }

    void fill_part(int32_t r, int64_t* out) const {
        const uint8_t* row = sbits_ + ptrdiff_t(r) * spitch_;
        for (const Footprint& x : area_.columns) {
            uint32_t whole[channels] = {};
            for (int32_t c = x.inner_first; c <= x.inner_last; ++c) {
                const uint32_t p = load<N>(row + ptrdiff_t(c) * N);
                for (int ch = 0; ch < channels; ++ch) whole[ch] += channel_of<F>(p, ch);
            }
            if (area_.integer_path) {
                for (int ch = 0; ch < channels; ++ch) out[ch] = int64_t(whole[ch]) << 16;
            } else {
                const uint32_t a = load<N>(row + ptrdiff_t(x.at) * N), b = load<N>(row + ptrdiff_t(x.partner) * N);
                for (int ch = 0; ch < channels; ++ch) {
                    const int64_t ca = channel_of<F>(a, ch), cb = channel_of<F>(b, ch);
                    out[ch] = ((ca + whole[ch]) << 16) + (cb - ca) * int64_t(x.frac);
                }
            }
            out += channels;
        }
    }

    void write_row(uint8_t* d, uint32_t row_count) {
        const int64_t* sums = sums_.data();
        for (size_t j = 0; j < width_; ++j, d += N, sums += channels) {
            const Reciprocals::Divisor divisor = reciprocals_.divisor(column_counts_[j] * row_count);
            uint32_t out = 0;
            for (int ch = 0; ch < channels; ++ch)
                out |= uint32_t(divisor.divide(uint64_t(sums[ch])) >> 16) << channel_field<F>(ch).shift;
            store<N>(d, out);
        }
    }

    const uint8_t* sbits_;
    int32_t spitch_;
    const Area& area_;
    size_t width_;
    std::vector<int64_t> parts_, sums_;
    std::vector<uint32_t> column_counts_;
    int32_t tags_[slots] = {-1, -1, -1, -1};
    size_t next_slot_ = 0, last_slot_ = 0;
    Reciprocals reciprocals_;
};

template <class F, uint32_t Mode>
void resample_area(uint8_t* dbits, int32_t dpitch, int32_t dw, int32_t dh, const uint8_t* sbits,
                   int32_t spitch, int32_t sw, int32_t sh) {
    const Area area(dw, dh, sw, sh, Mode == wrap_x || Mode == wrap, Mode == wrap_y || Mode == wrap);
    PlainArea<F>(sbits, spitch, area).run(dbits, dpitch);
}

template <class F, uint32_t Mode>
void resample_area_keyed(uint8_t* dbits, int32_t dpitch, int32_t dw, int32_t dh, const uint8_t* sbits,
                         int32_t spitch, int32_t sw, int32_t sh, uint32_t key) {
    const Area area(dw, dh, sw, sh, Mode == wrap_x || Mode == wrap, Mode == wrap_y || Mode == wrap);
    Collector<F, true> collector(key);
    resample_area_loop<F>(dbits, dpitch, sbits, spitch, area, collector);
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
