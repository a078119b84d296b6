#pragma once
// The eight software pixel formats as layout structs, and the per-pixel helpers that
// every raster loop is built from: reading and writing native values, the rounding
// depth tables and the in-place channel writers. Everything here is a template over
// the format structs, so the loops resolve their formats at compile time.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace kolta::g {

static_assert(std::endian::native == std::endian::little,
              "native pixel values are little-endian numbers");

// One channel of a format: its lowest bit and its width (width 0: the format lacks it).
struct Field {
    int shift;
    int bits;
};

// Type codes of PelFmt.
enum TypeCode : int32_t {
    type_none = 0,
    type_rgb888 = 1,
    type_rgbx8888 = 2,
    type_rgba8888 = 3,
    type_rgb565 = 4,
    type_rgbx5551 = 5,
    type_rgba5551 = 6,
    type_rgbx4444 = 7,
    type_rgba4444 = 8,
    type_index8 = 9,
};

// x_mask: filler bits, kept by channel writers. key_mask: the bits compared with a colour
// key (the filler bits never count).
struct Rgb888 {
    static constexpr int32_t code = type_rgb888;
    static constexpr int bytes = 3;
    static constexpr Field red{16, 8}, green{8, 8}, blue{0, 8}, alpha{24, 0};
    static constexpr uint32_t x_mask = 0, key_mask = 0xFFFFFF;
};
struct Rgbx8888 {
    static constexpr int32_t code = type_rgbx8888;
    static constexpr int bytes = 4;
    static constexpr Field red{16, 8}, green{8, 8}, blue{0, 8}, alpha{24, 0};
    static constexpr uint32_t x_mask = 0xFF000000, key_mask = 0xFFFFFF;
};
struct Rgba8888 {
    static constexpr int32_t code = type_rgba8888;
    static constexpr int bytes = 4;
    static constexpr Field red{16, 8}, green{8, 8}, blue{0, 8}, alpha{24, 8};
    static constexpr uint32_t x_mask = 0, key_mask = 0xFFFFFFFF;
};
struct Rgb565 {
    static constexpr int32_t code = type_rgb565;
    static constexpr int bytes = 2;
    static constexpr Field red{11, 5}, green{5, 6}, blue{0, 5}, alpha{16, 0};
    static constexpr uint32_t x_mask = 0, key_mask = 0xFFFF;
};
struct Rgbx5551 {
    static constexpr int32_t code = type_rgbx5551;
    static constexpr int bytes = 2;
    static constexpr Field red{10, 5}, green{5, 5}, blue{0, 5}, alpha{15, 0};
    static constexpr uint32_t x_mask = 0x8000, key_mask = 0x7FFF;
};
struct Rgba5551 {
    static constexpr int32_t code = type_rgba5551;
    static constexpr int bytes = 2;
    static constexpr Field red{10, 5}, green{5, 5}, blue{0, 5}, alpha{15, 1};
    static constexpr uint32_t x_mask = 0, key_mask = 0xFFFF;
};
struct Rgbx4444 {
    static constexpr int32_t code = type_rgbx4444;
    static constexpr int bytes = 2;
    static constexpr Field red{8, 4}, green{4, 4}, blue{0, 4}, alpha{12, 0};
    static constexpr uint32_t x_mask = 0xF000, key_mask = 0x0FFF;
};
struct Rgba4444 {
    static constexpr int32_t code = type_rgba4444;
    static constexpr int bytes = 2;
    static constexpr Field red{8, 4}, green{4, 4}, blue{0, 4}, alpha{12, 4};
    static constexpr uint32_t x_mask = 0, key_mask = 0xFFFF;
};
// One palette index per byte.
struct Index8 {
    static constexpr int32_t code = type_index8;
    static constexpr int bytes = 1;
};
// The reserved codes 10, 11 and 12 have no layout; these tags only select entries.
struct Code10;
struct Code11;
struct Code12;

template <class F>
inline constexpr bool has_alpha = F::alpha.bits > 0;

// Calls fn.template operator()<F>() for each of the eight formats.
template <class Fn>
constexpr void for_each_format(Fn&& fn) {
    fn.template operator()<Rgb888>();
    fn.template operator()<Rgbx8888>();
    fn.template operator()<Rgba8888>();
    fn.template operator()<Rgb565>();
    fn.template operator()<Rgbx5551>();
    fn.template operator()<Rgba5551>();
    fn.template operator()<Rgbx4444>();
    fn.template operator()<Rgba4444>();
}

// Reads the native value of an N-byte pixel (no alignment assumed).
template <int N>
inline uint32_t load(const uint8_t* p) {
    if constexpr (N == 1) {
        return p[0];
    } else if constexpr (N == 2) {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    } else if constexpr (N == 3) {
        return p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
    } else {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
}

// Writes the low N bytes of a native value.
template <int N>
inline void store(uint8_t* p, uint32_t v) {
    if constexpr (N == 1) {
        p[0] = uint8_t(v);
    } else if constexpr (N == 2) {
        const uint16_t w = uint16_t(v);
        std::memcpy(p, &w, 2);
    } else if constexpr (N == 3) {
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        p[2] = uint8_t(v >> 16);
    } else {
        std::memcpy(p, &v, 4);
    }
}

constexpr uint32_t max_of(int bits) { return (1u << bits) - 1; }

// Width change n -> m bits: entry i is i * (2^m - 1) / (2^n - 1) rounded to nearest.
template <int N, int M>
struct DepthTable {
    static constexpr std::array<uint8_t, (1u << N)> values = [] {
        std::array<uint8_t, (1u << N)> t{};
        const uint32_t from = max_of(N), to = max_of(M);
        for (uint32_t i = 0; i <= from; ++i) t[i] = uint8_t((i * to * 2 + from) / (from * 2));
        return t;
    }();
};

template <int N, int M>
inline uint32_t depth(uint32_t v) {
    if constexpr (N == M) return v;
    else return DepthTable<N, M>::values[v];
}

// The channel writer of the pair: each colour channel from its own field through the
// depth table; alpha from the source's or all ones when it has none; the destination's
// filler bits (of d) kept.
template <class D, class S>
inline uint32_t write_channels(uint32_t d, uint32_t s) {
    uint32_t out = d & D::x_mask;
    out |= depth<S::red.bits, D::red.bits>((s >> S::red.shift) & max_of(S::red.bits))
           << D::red.shift;
    out |= depth<S::green.bits, D::green.bits>((s >> S::green.shift) & max_of(S::green.bits))
           << D::green.shift;
    out |= depth<S::blue.bits, D::blue.bits>((s >> S::blue.shift) & max_of(S::blue.bits))
           << D::blue.shift;
    if constexpr (has_alpha<D>) {
        uint32_t a;
        if constexpr (has_alpha<S>)
            a = depth<S::alpha.bits, D::alpha.bits>((s >> S::alpha.shift) & max_of(S::alpha.bits));
        else
            a = max_of(D::alpha.bits);
        out |= a << D::alpha.shift;
    }
    return out;
}

// Whole-pixel conversion (PelFmt::convert): filler bits come out 0; a format converted
// to itself is unchanged, except that Rgbx8888 loses its x byte.
template <class D, class S>
inline uint32_t convert_value(uint32_t s) {
    if constexpr (std::is_same_v<D, S>) {
        if constexpr (std::is_same_v<D, Rgbx8888>) return s & 0xFFFFFF;
        else return s;
    } else {
        return write_channels<D, S>(0, s);
    }
}

// What the copy writes over destination pixel d: the source whole for equal formats and
// for Rgba8888 onto Rgbx8888 (its alpha lands in the x byte), else the channel writer.
template <class D, class S>
inline uint32_t copy_value(uint32_t d, uint32_t s) {
    if constexpr (std::is_same_v<D, S> || (std::is_same_v<D, Rgbx8888> && std::is_same_v<S, Rgba8888>))
        return s;
    else
        return write_channels<D, S>(d, s);
}

// The source's alpha on the scale 0 to 255.
template <class S>
inline uint32_t alpha8(uint32_t s) {
    return depth<S::alpha.bits, 8>((s >> S::alpha.shift) & max_of(S::alpha.bits));
}

// d's colour channels moved towards those of s (already at D's widths) by weight w of 256;
// each product truncated before the sum. Alpha and filler bits of d are kept.
template <class D>
inline uint32_t blend_channels(uint32_t d, uint32_t s, uint32_t w) {
    const uint32_t keep = 0xFFFFFFFFu & ~((max_of(D::red.bits) << D::red.shift) |
                                          (max_of(D::green.bits) << D::green.shift) |
                                          (max_of(D::blue.bits) << D::blue.shift));
    uint32_t out = d & keep;
    for (Field f : {D::red, D::green, D::blue}) {
        const uint32_t dc = (d >> f.shift) & max_of(f.bits);
        const uint32_t sc = (s >> f.shift) & max_of(f.bits);
        const uint32_t c = ((dc * (256 - w)) >> 8) + ((sc * w) >> 8);
        out |= (c & max_of(f.bits)) << f.shift;
    }
    if constexpr (D::bytes == 3) out &= 0xFFFFFF;
    return out;
}

}  // namespace kolta::g
