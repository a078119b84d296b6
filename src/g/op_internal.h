#pragma once
// Shared pieces of the operation workers (included by the operation sources only):
// the refusal, clipping of a transfer to both images, and the generic row loop.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "g/image.h"
#include "g/op.h"
#include "g/pixel.h"
#include "g/row_kernels.h"

// Expands X(A, F) for each of the eight format structs F (explicit instantiations).
#define KOLTA_G_FOR_EACH_FORMAT_OF(X, A)                                                     \
    X(A, Rgb888) X(A, Rgbx8888) X(A, Rgba8888) X(A, Rgb565) X(A, Rgbx5551) X(A, Rgba5551) \
    X(A, Rgbx4444) X(A, Rgba4444)
#define KOLTA_G_FORMAT_ONLY(X, F) X(F)
// Expands X(F) for each of the eight format structs.
#define KOLTA_G_FOR_EACH_FORMAT(X) KOLTA_G_FOR_EACH_FORMAT_OF(KOLTA_G_FORMAT_ONLY, X)

#define KOLTA_G_RUN_FORMAT_OF(Op, F) template void Op::run_format<F>();
// Defines Op::run_format<F> for the eight formats F: the stage Stage<F>, made from the
// operation, applied to its image (src_image for the second stage of a two-image
// operation, dst_image for a one-image operation).
#define KOLTA_G_FORMAT_STAGES(Op, Stage, image) \
    template <class F>                          \
    void Op::run_format() {                     \
        Stage<F> stage(*this);                  \
        image->apply(stage);                    \
    }                                           \
    KOLTA_G_FOR_EACH_FORMAT_OF(KOLTA_G_RUN_FORMAT_OF, Op)

namespace kolta::g::detail {

[[noreturn]] void not_implemented();

// A transfer of equal-sized areas, clipped so that both lie inside their images. Empty
// transfers keep valid (zero-sized) rectangles so that both images can still be locked.
struct Transfer {
    Rect dst;
    Rect src;
};

Transfer clip_transfer(const Image& dst, int32_t x, int32_t y, const Image& src,
                       const Rect& src_rect);

// r intersected with the image; an empty result keeps a valid zero-sized rectangle.
Rect clip_to_image(const Image& image, const Rect& r);

// Locks both areas of the clipped transfer (destination read-write, source read-only) and
// calls step(dst_row, src_row, width) for every row, from the top.
template <class Step>
void for_each_row(Image& dst, int32_t x, int32_t y, Image& src, const Rect& src_rect, Step step) {
    const Transfer t = clip_transfer(dst, x, y, src, src_rect);
    Image::Lock dl(&dst, Image::lock_read_write);
    dst.lock(dl, &t.dst, Image::lock_read_write);
    Image::Lock sl(&src, Image::lock_read);
    src.lock(sl, &t.src, Image::lock_read);
    const int32_t w = t.dst.width(), h = t.dst.height();
    for (int32_t row = 0; row < h; ++row)
        step(dl.bits + ptrdiff_t(row) * dl.pitch, sl.bits + ptrdiff_t(row) * sl.pitch, w);
}

// The same, calling step(dst_pixel, src_pixel) for every pixel, each row from the left.
template <int DB, int SB, class Step>
void for_each_pixel(Image& dst, int32_t x, int32_t y, Image& src, const Rect& src_rect, Step step) {
    for_each_row(dst, x, y, src, src_rect, [&step](uint8_t* d, const uint8_t* s, int32_t w) {
        for (int32_t i = 0; i < w; ++i, d += DB, s += SB) step(d, s);
    });
}

// The pixel copy of one (destination, source) pair, plain or keyed.
template <class D, class S>
void assign_rect(Image& dst, int32_t x, int32_t y, Image& src, const Rect& src_rect) {
    if constexpr (std::is_same_v<D, Rgb565> && (std::is_same_v<S, Rgba8888> || std::is_same_v<S, Rgbx8888>)) {
        for_each_row(dst, x, y, src, src_rect, row_kernels().convert_8888_to_565);
    } else if constexpr (std::is_same_v<S, Rgb565> && (std::is_same_v<D, Rgba8888> || std::is_same_v<D, Rgbx8888>)) {
        // Rgbx8888 keeps its filler byte, Rgba8888 becomes opaque.
        constexpr uint32_t keep = D::x_mask, set = max_of(D::alpha.bits) << D::alpha.shift;
        const auto convert = row_kernels().convert_565_to_8888;
        for_each_row(dst, x, y, src, src_rect,
                     [convert](uint8_t* d, const uint8_t* s, int32_t w) { convert(d, s, w, keep, set); });
    } else {
        for_each_pixel<D::bytes, S::bytes>(dst, x, y, src, src_rect, [](uint8_t* d, const uint8_t* s) {
            store<D::bytes>(d, copy_value<D, S>(load<D::bytes>(d), load<S::bytes>(s)));
        });
    }
}

template <class D, class S>
void assign_rect_keyed(Image& dst, int32_t x, int32_t y, Image& src, const Rect& src_rect) {
    const uint32_t key = src.key_value() & S::key_mask;
    for_each_pixel<D::bytes, S::bytes>(dst, x, y, src, src_rect, [key](uint8_t* d, const uint8_t* s) {
        const uint32_t sv = load<S::bytes>(s);
        if ((sv & S::key_mask) == key) return;
        store<D::bytes>(d, copy_value<D, S>(load<D::bytes>(d), sv));
    });
}

// A palette's entries converted to a destination format, padded to 256 entries of zeros so
// that any index byte finds one.
template <int N>
struct ConvertedEntries {
    explicit ConvertedEntries(Palette& palette, int32_t target) {
        std::memset(bytes, 0, sizeof bytes);
        const uint8_t* entries = palette.converted(target);
        const uint32_t count = palette.count() < 256 ? palette.count() : 256;
        if (entries) std::memcpy(bytes, entries, size_t(count) * N);
    }
    uint32_t operator[](uint32_t index) const { return load<N>(bytes + size_t(index) * N); }
    uint8_t bytes[256 * N];
};

// Palette indices of src written as its entries converted to D, copied whole.
template <class D>
void assign_rect_palette(Image& dst, int32_t x, int32_t y, Image& src, const Rect& src_rect) {
    const ConvertedEntries<D::bytes> entries(*src.format().palette(), D::code);
    for_each_pixel<D::bytes, 1>(dst, x, y, src, src_rect, [&entries](uint8_t* d, const uint8_t* s) {
        store<D::bytes>(d, entries[*s]);
    });
}

template <class D>
void assign_rect_palette_keyed(Image& dst, int32_t x, int32_t y, Image& src, const Rect& src_rect) {
    const ConvertedEntries<D::bytes> entries(*src.format().palette(), D::code);
    const uint32_t key = src.key_value();
    for_each_pixel<D::bytes, 1>(dst, x, y, src, src_rect, [&entries, key](uint8_t* d, const uint8_t* s) {
        if (uint32_t(*s) == key) return;
        store<D::bytes>(d, entries[*s]);
    });
}

void assign_rect_index8(Image& dst, int32_t x, int32_t y, Image& src, const Rect& src_rect);
void assign_rect_index8_keyed(Image& dst, int32_t x, int32_t y, Image& src, const Rect& src_rect);

// The entries shared by the copy and the alpha draw.
// First stage, destination with a palette or of code 9: the one-byte copy from a code 9 source.
void assign_indexed_destination(const BOp& op);
// Second stage, source with a palette: the palette copy into D.
template <class D>
void assign_palette_source(const BOp& op) {
    Image& dst = *op.dst_image;
    Image& src = *op.src_image;
    if (src.has_key())
        assign_rect_palette_keyed<D>(dst, op.dst_rect->left, op.dst_rect->top, src, *op.src_rect);
    else
        assign_rect_palette<D>(dst, op.dst_rect->left, op.dst_rect->top, src, *op.src_rect);
}
// Second stage, source format S into D.
template <class D, class S>
void assign_pair(const BOp& op) {
    Image& dst = *op.dst_image;
    Image& src = *op.src_image;
    if (src.has_key())
        assign_rect_keyed<D, S>(dst, op.dst_rect->left, op.dst_rect->top, src, *op.src_rect);
    else
        assign_rect<D, S>(dst, op.dst_rect->left, op.dst_rect->top, src, *op.src_rect);
}

// The second stage of the copy and of the alpha draw, fixed to destination format D: a
// palette source is copied through its entries converted to D, the codes without a
// layout are refused, and each source format S goes to Self::run_format<S>.
template <class Op, class Self, class D>
class CopyStage : public FormatEntries<Op, Self> {
public:
    explicit CopyStage(const Op& op) : FormatEntries<Op, Self>(op) {}
    using FormatEntries<Op, Self>::run;

    void run_indexed() override { assign_palette_source<D>(*this); }
    void run(const Code12*) override { not_implemented(); }
    void run(const Index8*) override { not_implemented(); }
    void run(const Code10*) override { not_implemented(); }
    void run(const Code11*) override { not_implemented(); }
};

}  // namespace kolta::g::detail
