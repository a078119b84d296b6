// Alpha draw: sources with alpha are blended by their own alpha; every other source is
// copied exactly as the copy and convert does.
#include <cstring>
#include <type_traits>

#include "g/op.h"
#include "g/op_internal.h"
#include "g/row_kernels.h"

namespace kolta::g {

namespace {

// Source pixel sv over destination pixel d, by the source's alpha.
template <class D, class S>
inline void draw_pixel(uint8_t* d, uint32_t sv) {
    const uint32_t a = alpha8<S>(sv);
    if (a == 0) return;
    const uint32_t dv = load<D::bytes>(d);
    if (a == 255) {
        store<D::bytes>(d, copy_value<D, S>(dv, sv));
        return;
    }
    store<D::bytes>(d, blend_channels<D>(dv, write_channels<D, S>(0, sv), a));
}

template <class D, class S>
void draw_rect(Image& dst, int32_t x, int32_t y, Image& src, const Rect& src_rect) {
    if constexpr (std::is_same_v<S, Rgba8888> && (std::is_same_v<D, Rgba8888> || std::is_same_v<D, Rgbx8888>)) {
        detail::for_each_row(dst, x, y, src, src_rect, detail::row_kernels().draw_8888);
    } else if constexpr (std::is_same_v<S, Rgba8888> && std::is_same_v<D, Rgb565>) {
        detail::for_each_row(dst, x, y, src, src_rect, detail::row_kernels().draw_8888_to_565);
    } else {
        detail::for_each_pixel<D::bytes, S::bytes>(dst, x, y, src, src_rect, [](uint8_t* d, const uint8_t* s) {
            draw_pixel<D, S>(d, load<S::bytes>(s));
        });
    }
}

template <class D, class S>
void draw_rect_keyed(Image& dst, int32_t x, int32_t y, Image& src, const Rect& src_rect) {
    const uint32_t key = src.key_value() & S::key_mask;
    detail::for_each_pixel<D::bytes, S::bytes>(dst, x, y, src, src_rect, [key](uint8_t* d, const uint8_t* s) {
        const uint32_t sv = load<S::bytes>(s);
        if ((sv & S::key_mask) != key) draw_pixel<D, S>(d, sv);
    });
}

}  // namespace

template <class F>
class OpDrawStdImplementation : public detail::CopyStage<OpDrawStd, OpDrawStdImplementation<F>, F> {
public:
    explicit OpDrawStdImplementation(const OpDrawStd& op)
        : detail::CopyStage<OpDrawStd, OpDrawStdImplementation<F>, F>(op) {}

    template <class S>
    void run_format() {
        if constexpr (has_alpha<S>) {
            Image& dst = *this->dst_image;
            Image& src = *this->src_image;
            const int32_t x = this->dst_rect->left, y = this->dst_rect->top;
            if (src.has_key())
                draw_rect_keyed<F, S>(dst, x, y, src, *this->src_rect);
            else
                draw_rect<F, S>(dst, x, y, src, *this->src_rect);
        } else {
            detail::assign_pair<F, S>(*this);
        }
    }
};

void OpDrawStd::run_indexed() { detail::assign_indexed_destination(*this); }

void OpDrawStd::run(const Index8*) { detail::assign_indexed_destination(*this); }

KOLTA_G_FORMAT_STAGES(OpDrawStd, OpDrawStdImplementation, src_image)

}  // namespace kolta::g
