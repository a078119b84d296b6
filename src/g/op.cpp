#include "g/op.h"

#include <algorithm>

#include "g/op_internal.h"
#include "kolta/exception.h"

namespace kolta::g {

namespace detail {

void not_implemented() { throw_exception("NOT IMPLEMENTED"); }

namespace {

int64_t clamp64(int64_t v, int64_t lo, int64_t hi) { return std::min(std::max(v, lo), hi); }

}  // namespace

Rect clip_to_image(const Image& image, const Rect& r) {
    const int64_t w = image.width(), h = image.height();
    const int64_t left = clamp64(r.left, 0, w), top = clamp64(r.top, 0, h);
    const int64_t right = clamp64(r.right, left, w), bottom = clamp64(r.bottom, top, h);
    return Rect{int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)};
}

Transfer clip_transfer(const Image& dst, int32_t x, int32_t y, const Image& src,
                       const Rect& src_rect) {
    // In 64 bits: positions plus sizes from outside must not wrap around.
    int64_t sl = src_rect.left, st = src_rect.top, sr = src_rect.right, sb = src_rect.bottom;
    int64_t dx = x, dy = y;
    const int64_t sw = src.width(), sh = src.height(), dw = dst.width(), dh = dst.height();
    if (sl < 0) { dx -= sl; sl = 0; }
    if (st < 0) { dy -= st; st = 0; }
    sr = std::min(sr, sw);
    sb = std::min(sb, sh);
    if (dx < 0) { sl -= dx; dx = 0; }
    if (dy < 0) { st -= dy; dy = 0; }
    int64_t w = std::min(sr - sl, dw - dx);
    int64_t h = std::min(sb - st, dh - dy);
    Transfer t;
    if (w <= 0 || h <= 0) {
        const int32_t cdx = int32_t(clamp64(dx, 0, dw)), cdy = int32_t(clamp64(dy, 0, dh));
        const int32_t csx = int32_t(clamp64(sl, 0, sw)), csy = int32_t(clamp64(st, 0, sh));
        t.dst = Rect{cdx, cdy, cdx, cdy};
        t.src = Rect{csx, csy, csx, csy};
        return t;
    }
    t.dst = Rect{int32_t(dx), int32_t(dy), int32_t(dx + w), int32_t(dy + h)};
    t.src = Rect{int32_t(sl), int32_t(st), int32_t(sl + w), int32_t(st + h)};
    return t;
}

void assign_rect_index8(Image& dst, int32_t x, int32_t y, Image& src, const Rect& src_rect) {
    for_each_pixel<1, 1>(dst, x, y, src, src_rect, [](uint8_t* d, const uint8_t* s) { *d = *s; });
}

void assign_rect_index8_keyed(Image& dst, int32_t x, int32_t y, Image& src, const Rect& src_rect) {
    const uint8_t key = uint8_t(src.key_value());
    for_each_pixel<1, 1>(dst, x, y, src, src_rect, [key](uint8_t* d, const uint8_t* s) {
        if (*s != key) *d = *s;
    });
}

void assign_indexed_destination(const BOp& op) {
    Image& dst = *op.dst_image;
    Image& src = *op.src_image;
    // Indices are copied only from a one-byte index source; other sources are ignored.
    if (src.format().type() != type_index8) return;
    if (src.has_key())
        assign_rect_index8_keyed(dst, op.dst_rect->left, op.dst_rect->top, src, *op.src_rect);
    else
        assign_rect_index8(dst, op.dst_rect->left, op.dst_rect->top, src, *op.src_rect);
}

}  // namespace detail

Op::~Op() = default;

void UOp::run_indexed() { detail::not_implemented(); }
void UOp::run(const Code12*) { detail::not_implemented(); }
void UOp::run(const Index8*) { detail::not_implemented(); }
void UOp::run(const Code10*) { detail::not_implemented(); }
void UOp::run(const Code11*) { detail::not_implemented(); }

ImageContext::~ImageContext() = default;

std::unique_ptr<UOpFillStd> ImageContext::make_fill(uint32_t colour) {
    return std::make_unique<UOpFillStd>(colour);
}

std::unique_ptr<UOpHLineStd> ImageContext::make_h_line(uint32_t colour, int32_t x, int32_t y,
                                                       int32_t length, uint32_t pattern) {
    return std::make_unique<UOpHLineStd>(colour, x, y, length, pattern);
}

std::unique_ptr<UOpVLineStd> ImageContext::make_v_line(uint32_t colour, int32_t x, int32_t y,
                                                       int32_t length, uint32_t pattern) {
    return std::make_unique<UOpVLineStd>(colour, x, y, length, pattern);
}

std::unique_ptr<UOpLineStd> ImageContext::make_line(uint32_t colour, float x0, float y0, float x1,
                                                    float y1, uint32_t pattern) {
    return std::make_unique<UOpLineStd>(colour, x0, y0, x1, y1, pattern);
}

std::unique_ptr<OpAssignStd> ImageContext::make_assign() { return std::make_unique<OpAssignStd>(); }

std::unique_ptr<OpDrawStd> ImageContext::make_draw() { return std::make_unique<OpDrawStd>(); }

std::unique_ptr<BOpAlphaK> ImageContext::make_alpha_k(uint32_t k) {
    return std::make_unique<BOpAlphaK>(k);
}

}  // namespace kolta::g
