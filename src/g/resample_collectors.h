#pragma once
// The collectors of area resampling: they sum the samples of one destination pixel in the
// raw field units of a format, times 65536, in 64 bits, and give back their average. The
// keyed ("Void") collectors leave pixels equal to the key out and move their weight to
// the interpolation partner.
#include <cstdint>

#include "g/pixel.h"

namespace kolta::g {

// The channels of F in the order red, green, blue, alpha, and their raw values.
template <class F>
inline constexpr int channel_count = has_alpha<F> ? 4 : 3;
template <class F>
constexpr Field channel_field(int c) {
    return c == 0 ? F::red : c == 1 ? F::green : c == 2 ? F::blue : F::alpha;
}
template <class F>
[[gnu::always_inline]] inline uint32_t channel_of(uint32_t p, int c) {
    return (p >> channel_field<F>(c).shift) & max_of(channel_field<F>(c).bits);
}

// Sums of samples (each below 2^24) divided by their count: below 256 samples by a
// multiplication with the count's reciprocal, found once per count, instead of a division.
class Reciprocals {
public:
    class Divisor {
    public:
        // floor(sum / count).
        [[gnu::always_inline]] uint64_t divide(uint64_t sum) const {
            if (count_ == 1) return sum;
            if (m_ == 0) return sum / count_;
            return uint64_t((static_cast<unsigned __int128>(sum) * m_) >> 64);
        }

    private:
        friend class Reciprocals;
        Divisor(uint32_t count, uint64_t m) : count_(count), m_(m) {}
        uint32_t count_;
        uint64_t m_;
    };

    // count >= 1.
    Divisor divisor(uint32_t count) {
        if (count < 2 || count >= reciprocal_count) return Divisor(count, 0);
        if (reciprocal_[count] == 0) reciprocal_[count] = ~uint64_t{0} / count + 1;
        return Divisor(count, reciprocal_[count]);
    }

private:
    // ceil(2^64 / d) for d >= 2. For a sum x below 2^32 (fewer than 256 samples) the high
    // word of x * m is floor(x / d) exactly: the error of m is below d, and x * d stays far
    // below 2^64.
    static constexpr uint32_t reciprocal_count = 256;
    uint64_t reciprocal_[reciprocal_count] = {};
};

// The adding calls are forced inline: they run once or more per source pixel, and a
// call each costs more than their arithmetic.
template <class F, bool keyed>
class Collector {
public:
    Collector() = default;
    // key: the source's key value as a native value of F.
    explicit Collector(uint32_t key) : key_(key) {}

    [[gnu::always_inline]] void add(uint32_t p) {
        if (keyed && is_key(p)) return;
        for (int c = 0; c < channels; ++c) sum_[c] += int64_t(ch(p, c)) << 16;
        ++count_;
    }

    // f: the weight of b, 0 to 65535.
    [[gnu::always_inline]] void add_lerp(uint32_t a, uint32_t b, uint32_t f) {
        if (keyed) {
            const bool ka = is_key(a), kb = is_key(b);
            if (ka && kb) return;
            if (ka) f = 65536;
            else if (kb) f = 0;
        }
        for (int c = 0; c < channels; ++c)
            sum_[c] += int64_t(ch(a, c)) * (65536 - f) + int64_t(ch(b, c)) * f;
        ++count_;
    }

    // fx: the weight of the right column, fy: the weight of the bottom row.
    [[gnu::always_inline]] void add_bilerp(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t fx, uint32_t fy) {
        int64_t fx_top = fx, fx_bottom = fx, wy = fy;
        if (keyed) {
            const bool ktl = is_key(tl), ktr = is_key(tr), kbl = is_key(bl), kbr = is_key(br);
            bool top_gone = false;
            if (ktl && ktr) {
                wy = 65536;
                top_gone = true;
            } else if (ktl) {
                fx_top = 65536;
            } else if (ktr) {
                fx_top = 0;
            }
            if (kbl && kbr) {
                if (top_gone) return;
                wy = 0;
            } else if (kbl) {
                fx_bottom = 65536;
            } else if (kbr) {
                fx_bottom = 0;
            }
        }
        for (int c = 0; c < channels; ++c) {
            const int64_t top = int64_t(ch(tl, c)) * (65536 - fx_top) + int64_t(ch(tr, c)) * fx_top;
            const int64_t bottom =
                int64_t(ch(bl, c)) * (65536 - fx_bottom) + int64_t(ch(br, c)) * fx_bottom;
            sum_[c] += (top * (65536 - wy) + bottom * wy) >> 16;
        }
        ++count_;
    }

    // The mean of the samples packed into F (filler bits 0), then empty again. With no
    // sample (every one was a key pixel) the key value itself.
    uint32_t average() {
        if (count_ == 0) return key_;
        const Reciprocals::Divisor divisor = reciprocals_.divisor(count_);
        uint32_t out = 0;
        for (int c = 0; c < channels; ++c) {
            out |= uint32_t(divisor.divide(uint64_t(sum_[c])) >> 16) << field(c).shift;
            sum_[c] = 0;
        }
        count_ = 0;
        return out;
    }

    uint32_t count() const { return count_; }

private:
    static constexpr int channels = channel_count<F>;

    static constexpr Field field(int c) { return channel_field<F>(c); }
    [[gnu::always_inline]] static uint32_t ch(uint32_t p, int c) { return channel_of<F>(p, c); }
    bool is_key(uint32_t p) const { return (p & F::key_mask) == (key_ & F::key_mask); }

    int64_t sum_[4] = {};
    uint32_t count_ = 0;
    uint32_t key_ = 0;
    Reciprocals reciprocals_;
};

// Plain collectors, for the formats without and with alpha.
template <class F>
using RGBCollector = Collector<F, false>;
template <class F>
using RGBACollector = Collector<F, false>;
// Keyed collectors.
template <class F>
using RGBCollectorVoid = Collector<F, true>;
template <class F>
using RGBACollectorVoid = Collector<F, true>;

}  // namespace kolta::g
