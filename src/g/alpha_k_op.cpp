// Constant-alpha blend: every destination pixel moves towards the source pixel by k/256.
#include "g/op.h"
#include "g/op_internal.h"
#include "g/row_kernels.h"

namespace kolta::g {

namespace {

// Rgb565 onto Rgb565 (and a palette onto Rgb565) interpolates each field in signed
// arithmetic at every k: d + ((s - d) * k >> 8).
inline uint32_t lerp_565(uint32_t d, uint32_t s, uint32_t k) {
    uint32_t out = 0;
    for (Field f : {Rgb565::red, Rgb565::green, Rgb565::blue}) {
        const int32_t dc = int32_t((d >> f.shift) & max_of(f.bits));
        const int32_t sc = int32_t((s >> f.shift) & max_of(f.bits));
        const int32_t c = dc + (((sc - dc) * int32_t(k)) >> 8);
        out |= (uint32_t(c) & max_of(f.bits)) << f.shift;
    }
    return out;
}

// Source value sv (of format S, or an entry already converted to D when S is D and
// converted is set) over destination pixel d.
template <class D, class S, bool converted_entry>
inline void blend_pixel(uint8_t* d, uint32_t sv, uint32_t k) {
    const uint32_t dv = load<D::bytes>(d);
    constexpr bool same = std::is_same_v<D, S> || converted_entry;
    if constexpr (same && std::is_same_v<D, Rgbx8888>) {
        store<4>(d, blend_channels<D>(dv, sv, k));
    } else if constexpr (same && std::is_same_v<D, Rgb565>) {
        store<2>(d, lerp_565(dv, sv, k));
    } else {
        if (k == 0) return;
        if (k == 255) {
            store<D::bytes>(d, converted_entry ? sv : copy_value<D, S>(dv, sv));
            return;
        }
        const uint32_t s_at_d = converted_entry ? sv : write_channels<D, S>(0, sv);
        store<D::bytes>(d, blend_channels<D>(dv, s_at_d, k));
    }
}

template <class D, class S, bool keyed>
void blend_rect(Image& dst, int32_t x, int32_t y, Image& src, const Rect& src_rect, uint32_t k) {
    // Rows of the same format several pixels at a time; a weight past 256 keeps the
    // per-pixel arithmetic.
    if constexpr (!keyed && std::is_same_v<D, S> && (std::is_same_v<D, Rgbx8888> || std::is_same_v<D, Rgb565>)) {
        if (k <= 256) {
            const auto blend = std::is_same_v<D, Rgb565> ? detail::row_kernels().lerp_565 : detail::row_kernels().blend_8888;
            detail::for_each_row(dst, x, y, src, src_rect,
                                 [blend, k](uint8_t* d, const uint8_t* s, int32_t w) { blend(d, s, w, k); });
            return;
        }
    }
    const uint32_t key = src.key_value() & S::key_mask;
    detail::for_each_pixel<D::bytes, S::bytes>(dst, x, y, src, src_rect, [key, k](uint8_t* d, const uint8_t* s) {
        const uint32_t sv = load<S::bytes>(s);
        if (keyed && (sv & S::key_mask) == key) return;
        blend_pixel<D, S, false>(d, sv, k);
    });
}

template <class D, bool keyed>
void blend_rect_palette(Image& dst, int32_t x, int32_t y, Image& src, const Rect& src_rect, uint32_t k) {
    const detail::ConvertedEntries<D::bytes> entries(*src.format().palette(), D::code);
    const uint32_t key = src.key_value();
    detail::for_each_pixel<D::bytes, 1>(dst, x, y, src, src_rect, [&entries, key, k](uint8_t* d, const uint8_t* s) {
        // The whole key is compared: a key above 255 matches no index.
        if (keyed && uint32_t(*s) == key) return;
        blend_pixel<D, D, true>(d, entries[*s], k);
    });
}

}  // namespace

template <class F>
class BOpAlphaKImplementation : public FormatEntries<BOpAlphaK, BOpAlphaKImplementation<F>> {
public:
    using Base = FormatEntries<BOpAlphaK, BOpAlphaKImplementation<F>>;
    explicit BOpAlphaKImplementation(const BOpAlphaK& op) : Base(op) {}
    using Base::run;

    void run_indexed() override {
        Image& dst = *this->dst_image;
        Image& src = *this->src_image;
        const int32_t x = this->dst_rect->left, y = this->dst_rect->top;
        if (src.has_key())
            blend_rect_palette<F, true>(dst, x, y, src, *this->src_rect, this->k);
        else
            blend_rect_palette<F, false>(dst, x, y, src, *this->src_rect, this->k);
    }
    void run(const Code12*) override { detail::not_implemented(); }
    void run(const Index8*) override { detail::not_implemented(); }
    void run(const Code10*) override { detail::not_implemented(); }
    void run(const Code11*) override { detail::not_implemented(); }

    template <class S>
    void run_format() {
        Image& dst = *this->dst_image;
        Image& src = *this->src_image;
        const int32_t x = this->dst_rect->left, y = this->dst_rect->top;
        if (src.has_key())
            blend_rect<F, S, true>(dst, x, y, src, *this->src_rect, this->k);
        else
            blend_rect<F, S, false>(dst, x, y, src, *this->src_rect, this->k);
    }
};

void BOpAlphaK::run_indexed() { detail::not_implemented(); }
void BOpAlphaK::run(const Code12*) { detail::not_implemented(); }
void BOpAlphaK::run(const Index8*) { detail::not_implemented(); }
void BOpAlphaK::run(const Code10*) { detail::not_implemented(); }
void BOpAlphaK::run(const Code11*) { detail::not_implemented(); }

KOLTA_G_FORMAT_STAGES(BOpAlphaK, BOpAlphaKImplementation, src_image)

}  // namespace kolta::g
