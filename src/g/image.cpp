#include "g/image.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "g/op.h"
#include "g/pixel.h"
#include "kolta/exception.h"

namespace kolta::g {

Image::Lock::~Lock() {
    if (bits && image) image->unlock(*this);
}

Image::~Image() = default;

void Image::set_color_key(uint32_t value) {
    has_key_ = 1;
    key_value_ = value;
    key_color_ = format_.convert(value, type_rgbx8888);
}

void Image::clear_color_key() { has_key_ = 0; }

uint32_t Image::pixel(int32_t x, int32_t y) {
    const Rect one{x, y, x + 1, y + 1};
    Lock l(this, lock_read);
    lock(l, &one, lock_read);
    switch (format_.type()) {
        case type_rgb888:
        case type_rgbx8888: return load<3>(l.bits);
        case type_rgba8888: return load<4>(l.bits);
        case type_rgb565:
        case type_rgbx5551:
        case type_rgba5551:
        case type_rgbx4444:
        case type_rgba4444: return load<2>(l.bits);
        case type_index8: return load<1>(l.bits);
        default: return 0;
    }
}

Rect Image::bounds() const { return Rect{0, 0, width_, height_}; }

namespace {

// Whether pixel p of an image counts as opaque; mask is the compared bits.
struct OpaqueTest {
    int32_t size;
    uint32_t mask;
    uint32_t key;
    bool by_alpha;

    bool operator()(const uint8_t* p) const {
        uint32_t v;
        switch (size) {
            case 1: v = load<1>(p); break;
            case 2: v = load<2>(p); break;
            case 3: v = load<3>(p); break;
            default: v = load<4>(p); break;
        }
        if (by_alpha) return (v >> 24) != 0;
        return (v & mask) != (key & mask);
    }
};

}  // namespace

Rect Image::opaque_bounds() {
    Rect result;
    const int32_t type = format_.type();
    if (type <= type_none || type > 12 || width_ <= 0 || height_ <= 0) return result;
    OpaqueTest test{pixel_size(type), 0xFFFFFFFF, key_value_, false};
    switch (type) {
        case type_rgb888:
        case type_rgbx8888: test = {3, 0xFFFFFF, key_value_, false}; break;
        case type_rgba8888: test = {4, 0, 0, true}; break;
        case type_rgbx5551: test.mask = 0x7FFF; break;
        case type_rgbx4444: test.mask = 0x0FFF; break;
        case type_rgb565:
        case type_rgba5551:
        case type_rgba4444:
        case 10:
        case 12: test.mask = 0xFFFF; break;
        case type_index8: test.mask = 0xFF; break;
        default: break;
    }
    Lock l(this, lock_read);
    lock(l, nullptr, lock_read);
    const int32_t step = pixel_size(type);
    auto at = [&](int32_t x, int32_t y) { return test(l.bits + size_t(y) * l.pitch + size_t(x) * step); };
    auto column_has = [&](int32_t x) {
        for (int32_t y = 0; y < height_; ++y)
            if (at(x, y)) return true;
        return false;
    };
    auto row_has = [&](int32_t y) {
        for (int32_t x = 0; x < width_; ++x)
            if (at(x, y)) return true;
        return false;
    };
    for (int32_t x = 0; x < width_; ++x)
        if (column_has(x)) { result.left = x; break; }
    for (int32_t x = width_ - 1; x >= 0; --x)
        if (column_has(x)) { result.right = x + 1; break; }
    for (int32_t y = 0; y < height_; ++y)
        if (row_has(y)) { result.top = y; break; }
    for (int32_t y = height_ - 1; y >= 0; --y)
        if (row_has(y)) { result.bottom = y + 1; break; }
    return result;
}

ImageContext& Image::context() const {
    static ImageContext* const the_context = new ImageContext;
    return *the_context;
}

void Image::reset(int32_t width, int32_t height, const PelFmt& format) {
    if (width < 0 || height < 0)
        throw_exception("image size must not be negative");
    if (int64_t(width) * pixel_size(format.type()) > std::numeric_limits<int32_t>::max())
        throw_exception("image rows are too long");
    release();
    width_ = width;
    height_ = height;
    format_ = format;
    allocate();
}

void Image::apply(Op& op) {
    const Rect whole = bounds();
    const Rect* given = op.dst_rect;
    if (!given) op.dst_rect = &whole;
    struct Restore {
        Op& op;
        const Rect* rect;
        ~Restore() { op.dst_rect = rect; }
    } restore{op, given};
    if (format_.palette()) {
        op.run_indexed();
        return;
    }
    switch (format_.type()) {
        case type_rgb888: op.run(static_cast<const Rgb888*>(nullptr)); break;
        case type_rgbx8888: op.run(static_cast<const Rgbx8888*>(nullptr)); break;
        case type_rgba8888: op.run(static_cast<const Rgba8888*>(nullptr)); break;
        case type_rgb565: op.run(static_cast<const Rgb565*>(nullptr)); break;
        case type_rgbx5551: op.run(static_cast<const Rgbx5551*>(nullptr)); break;
        case type_rgba5551: op.run(static_cast<const Rgba5551*>(nullptr)); break;
        case type_rgbx4444: op.run(static_cast<const Rgbx4444*>(nullptr)); break;
        case type_rgba4444: op.run(static_cast<const Rgba4444*>(nullptr)); break;
        case type_index8: op.run(static_cast<const Index8*>(nullptr)); break;
        case 10: op.run(static_cast<const Code10*>(nullptr)); break;
        case 11: op.run(static_cast<const Code11*>(nullptr)); break;
        case 12: op.run(static_cast<const Code12*>(nullptr)); break;
        default: break;
    }
}

void Image::apply_binary(const Rect* dst_rect, Image* source, const Rect* src_rect, BOp& op) {
    const Rect whole_source = source ? source->bounds() : Rect{};
    op.dst_rect = dst_rect;
    op.dst_image = this;
    op.src_image = source;
    op.src_rect = src_rect ? src_rect : &whole_source;
    if (!source) return;
    // The whole-source rectangle lives in this frame only.
    struct Restore {
        BOp& op;
        const Rect* given;
        ~Restore() { op.src_rect = given; }
    } restore{op, src_rect};
    apply(op);
}

void Image::fill(uint32_t value, const Rect* rect) {
    std::unique_ptr<UOpFillStd> op = context().make_fill(value);
    op->dst_image = this;
    op->dst_rect = rect;
    apply(*op);
}

void Image::assign(int32_t x, int32_t y, Image* source, const Rect* src_rect) {
    if (!source) return;
    const Rect area = src_rect ? *src_rect : source->bounds();
    auto clamp32 = [](int64_t v) {
        return int32_t(std::max<int64_t>(std::numeric_limits<int32_t>::min(),
                                         std::min<int64_t>(std::numeric_limits<int32_t>::max(), v)));
    };
    // In 64 bits: rectangles from outside may span more than 32 bits can hold.
    const int64_t w = int64_t(area.right) - area.left, h = int64_t(area.bottom) - area.top;
    const Rect dst{x, y, clamp32(int64_t(x) + w), clamp32(int64_t(y) + h)};
    std::unique_ptr<OpAssignStd> op = context().make_assign();
    apply_binary(&dst, source, src_rect, *op);
}

void Image::set_color_key_rgb(uint32_t colour) {
    const uint32_t value = format_.palette() ? format_.palette()->nearest(colour)
                                             : format_.encode(colour);
    set_color_key(value);
    key_color_ = colour;
}

Rect Image::checked_lock_rect(const Rect* rect) const {
    const Rect r = rect ? *rect : bounds();
    if (r.left < 0 || r.top < 0 || r.left > r.right || r.top > r.bottom || r.right > width_ ||
        r.bottom > height_)
        throw_exception("lock rectangle lies outside the image");
    return r;
}

void copy_color_key(Image& to, const Image& from) {
    to.has_key_ = from.has_key_;
    to.key_value_ = from.key_value_;
    to.key_color_ = from.key_color_;
}

ImageRow::~ImageRow() {
    pixels_.reset();
    has_key_ = 0;
}

std::unique_ptr<Image> ImageRow::clone() {
    auto copy = std::make_unique<ImageRow>();
    copy->reset(width_, height_, format_);
    copy->assign(0, 0, this, nullptr);
    return copy;
}

void ImageRow::allocate() {
    pitch_ = pixel_size(format_.type()) * width_;
    // Zero-filled: pixels that no operation writes must not hold stale memory.
    pixels_.reset(new uint8_t[size_t(pitch_) * size_t(height_)]());
}

void ImageRow::release() {
    pixels_.reset();
    has_key_ = 0;
}

void ImageRow::lock(Lock& lock, const Rect* rect, int32_t mode) {
    const Rect r = checked_lock_rect(rect);
    lock.image = this;
    lock.rect = r;
    lock.mode = mode;
    lock.pitch = pitch_;
    lock.bits = pixels_ ? pixels_.get() + size_t(pixel_size(format_.type())) * r.left +
                              size_t(pitch_) * r.top
                        : nullptr;
}

void ImageRow::unlock(Lock&) {}

}  // namespace kolta::g
