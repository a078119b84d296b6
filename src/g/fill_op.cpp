// Rectangle fill: one worker per pixel size, reached through the generated stage.
#include "g/op.h"
#include "g/op_internal.h"

namespace kolta::g {

namespace {

template <int N>
void fill_worker(Image& image, const Rect& rect, uint32_t colour) {
    // The rectangle is clipped to the image: a fill never writes outside it.
    const Rect r = detail::clip_to_image(image, rect);
    Image::Lock l(&image, Image::lock_read_write);
    image.lock(l, &r, Image::lock_read_write);
    const int32_t w = r.width(), h = r.height();
    for (int32_t row = 0; row < h; ++row) {
        uint8_t* p = l.bits + ptrdiff_t(row) * l.pitch;
        for (int32_t i = 0; i < w; ++i, p += N) store<N>(p, colour);
    }
}

}  // namespace

template <class F>
class UOpFillStdImplementation : public FormatEntries<UOpFillStd, UOpFillStdImplementation<F>> {
public:
    using Base = FormatEntries<UOpFillStd, UOpFillStdImplementation<F>>;
    explicit UOpFillStdImplementation(const UOpFillStd& op) : Base(op) {}

    template <class S>
    void run_format() {
        fill_worker<S::bytes>(*this->dst_image, *this->dst_rect, this->colour);
    }
};

KOLTA_G_FORMAT_STAGES(UOpFillStd, UOpFillStdImplementation, dst_image)

}  // namespace kolta::g
