#include "g/row_kernels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "g/pixel.h"

namespace kolta::g::detail {
namespace {

struct Table {
    const char* name;
    const RowKernels* kernels;
};

std::vector<Table> tables() {
    return {{"plain", &plain_row_kernels()}, {"sse2", &sse2_row_kernels()}, {"chosen", &row_kernels()}};
}

uint32_t next_random(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// The rule of the per-pixel draw loop: alpha 0 leaves the pixel, 255 copies the source,
// any other blends the source narrowed to D by its alpha.
template <class D>
uint32_t drawn(uint32_t d, uint32_t s) {
    const uint32_t a = alpha8<Rgba8888>(s);
    if (a == 0) return d;
    if (a == 255) return copy_value<D, Rgba8888>(d, s);
    return blend_channels<D>(d, write_channels<D, Rgba8888>(0, s), a);
}

uint32_t lerped_565(uint32_t d, uint32_t s, uint32_t k) {
    uint32_t out = 0;
    for (Field f : {Rgb565::red, Rgb565::green, Rgb565::blue}) {
        const int32_t dc = int32_t((d >> f.shift) & max_of(f.bits)), sc = int32_t((s >> f.shift) & max_of(f.bits));
        out |= uint32_t(dc + (((sc - dc) * int32_t(k)) >> 8)) << f.shift;
    }
    return out;
}

// One kernel run over `count` pixels of the given sizes: param is the weight or unused.
struct KernelCase {
    const char* name;
    int dst_bytes, src_bytes;
    std::vector<uint32_t> params;
    std::function<void(const RowKernels&, uint8_t*, const uint8_t*, int32_t, uint32_t)> run;
    std::function<uint32_t(uint32_t d, uint32_t s, uint32_t param)> expected;
};

std::vector<uint32_t> every_weight() {
    std::vector<uint32_t> k;
    for (uint32_t i = 0; i <= 256; ++i) k.push_back(i);
    return k;
}

std::vector<KernelCase> kernel_cases() {
    const auto draw = [](const RowKernels& t, uint8_t* d, const uint8_t* s, int32_t n, uint32_t) { t.draw_8888(d, s, n); };
    return {
        {"draw onto x8888", 4, 4, {0}, draw, [](uint32_t d, uint32_t s, uint32_t) { return drawn<Rgbx8888>(d, s); }},
        {"draw onto 8888", 4, 4, {0}, draw, [](uint32_t d, uint32_t s, uint32_t) { return drawn<Rgba8888>(d, s); }},
        {"draw onto 565", 2, 4, {0},
         [](const RowKernels& t, uint8_t* d, const uint8_t* s, int32_t n, uint32_t) { t.draw_8888_to_565(d, s, n); },
         [](uint32_t d, uint32_t s, uint32_t) { return drawn<Rgb565>(d, s); }},
        {"blend x8888", 4, 4, every_weight(),
         [](const RowKernels& t, uint8_t* d, const uint8_t* s, int32_t n, uint32_t k) { t.blend_8888(d, s, n, k); },
         [](uint32_t d, uint32_t s, uint32_t k) { return blend_channels<Rgbx8888>(d, s, k); }},
        {"lerp 565", 2, 2, every_weight(),
         [](const RowKernels& t, uint8_t* d, const uint8_t* s, int32_t n, uint32_t k) { t.lerp_565(d, s, n, k); },
         lerped_565},
        {"8888 to 565", 2, 4, {0},
         [](const RowKernels& t, uint8_t* d, const uint8_t* s, int32_t n, uint32_t) { t.convert_8888_to_565(d, s, n); },
         [](uint32_t, uint32_t s, uint32_t) { return convert_value<Rgb565, Rgba8888>(s); }},
        {"565 to x8888", 4, 2, {0},
         [](const RowKernels& t, uint8_t* d, const uint8_t* s, int32_t n, uint32_t) {
             t.convert_565_to_8888(d, s, n, 0xFF000000u, 0);
         },
         [](uint32_t d, uint32_t s, uint32_t) { return copy_value<Rgbx8888, Rgb565>(d, s); }},
        {"565 to 8888", 4, 2, {0},
         [](const RowKernels& t, uint8_t* d, const uint8_t* s, int32_t n, uint32_t) {
             t.convert_565_to_8888(d, s, n, 0, 0xFF000000u);
         },
         [](uint32_t d, uint32_t s, uint32_t) { return copy_value<Rgba8888, Rgb565>(d, s); }},
    };
}

uint32_t get(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    std::memcpy(&v, p, size_t(bytes));
    return v;
}

// Every kernel of every table against the per-pixel rules: rows of 1 to 40 pixels and a
// long one, starting off any alignment, source alphas running through every value (the
// long row holds each many times), and the bytes past the row left alone.
TEST(RowKernels, MatchThePixelRulesBitForBit) {
    std::vector<int32_t> widths;
    for (int32_t w = 1; w <= 40; ++w) widths.push_back(w);
    widths.push_back(1027);
    for (const KernelCase& c : kernel_cases()) {
        for (const Table& table : tables()) {
            uint32_t state = 0x9E3779B9u;
            for (uint32_t param : c.params) {
                for (int32_t width : widths) {
                    for (int offset = 0; offset < 4; ++offset) {
                        const size_t dst_size = size_t(width) * c.dst_bytes, src_size = size_t(width) * c.src_bytes;
                        std::vector<uint8_t> dst(dst_size + 8), src(src_size + 8), before;
                        for (auto& b : dst) b = uint8_t(next_random(state));
                        for (auto& b : src) b = uint8_t(next_random(state));
                        uint8_t* d = dst.data() + offset;
                        const uint8_t* s = src.data() + (3 - offset);
                        if (c.src_bytes == 4) {
                            for (int32_t i = 0; i < width; ++i)
                                src[size_t(3 - offset) + size_t(i) * 4 + 3] = uint8_t(i + width + offset);
                        }
                        before = dst;
                        c.run(*table.kernels, d, s, width, param);
                        for (int32_t i = 0; i < width; ++i) {
                            const uint32_t want = c.expected(get(before.data() + offset + size_t(i) * c.dst_bytes, c.dst_bytes),
                                                             get(s + size_t(i) * c.src_bytes, c.src_bytes), param);
                            ASSERT_EQ(get(d + size_t(i) * c.dst_bytes, c.dst_bytes), want)
                                << c.name << " " << table.name << " param " << param << " width " << width << " offset "
                                << offset << " pixel " << i;
                        }
                        for (size_t b = 0; b < dst.size(); ++b) {
                            if (b < size_t(offset) || b >= size_t(offset) + dst_size) {
                                ASSERT_EQ(dst[b], before[b]) << c.name << " " << table.name << " wrote past the row";
                            }
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace kolta::g::detail
