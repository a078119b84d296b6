// Drives every raster operation and resampling with arbitrary formats, palettes, keys,
// sizes and rectangles: nothing may read or write outside the images, and the only
// failure allowed is a kolta::Exception.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "g/image.h"
#include "g/op.h"
#include "kolta/exception.h"

namespace {

using namespace kolta::g;

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint32_t u32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | byte();
        return v;
    }
    uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    int32_t small(int32_t limit) { return int32_t(byte() % uint32_t(limit)); }
    // Mostly small coordinates, sometimes extreme ones.
    int32_t coordinate() {
        const uint8_t kind = byte();
        if (kind < 200) return int32_t(int8_t(byte()));
        return int32_t(u32());
    }
    float real() {
        const uint32_t bits = u32();
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

struct Subject {
    Palette palette;
    ImageRow image;
};

void make(Reader& in, Subject& s) {
    const int32_t type = in.small(13);
    const int32_t w = in.small(9), h = in.small(9);
    if (in.byte() & 1) {
        s.palette = Palette(1 + in.small(8), uint32_t(in.small(300)));
        for (uint32_t i = 0; i < s.palette.count() * uint32_t(pixel_size(s.palette.type())); ++i)
            s.palette.entries()[i] = in.byte();
        s.image.reset(w, h, PelFmt(type, &s.palette));
    } else {
        s.image.reset(w, h, PelFmt(type));
    }
    if (s.image.width() > 0 && s.image.height() > 0) {
        Image::Lock l(&s.image, Image::lock_write);
        s.image.lock(l, nullptr, Image::lock_write);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t i = 0; i < l.pitch; ++i) l.bits[ptrdiff_t(y) * l.pitch + i] = in.byte();
    }
    if (in.byte() & 1) s.image.set_color_key(in.u32());
}

Rect rect(Reader& in) {
    return Rect{in.coordinate(), in.coordinate(), in.coordinate(), in.coordinate()};
}

void run(Reader& in) {
    Subject dst, src;
    make(in, dst);
    make(in, src);
    ImageContext& context = dst.image.context();
    const Rect dst_rect = rect(in);
    const Rect src_rect = rect(in);
    const bool whole = in.byte() & 1;
    switch (in.small(9)) {
        case 0: dst.image.fill(in.u32(), whole ? nullptr : &dst_rect); break;
        case 1: {
            auto op = context.make_h_line(in.u32(), in.coordinate(), in.coordinate(), in.coordinate(), in.u32());
            op->dst_image = &dst.image;
            op->dst_rect = whole ? nullptr : &dst_rect;
            dst.image.apply(*op);
            break;
        }
        case 2: {
            auto op = context.make_v_line(in.u32(), in.coordinate(), in.coordinate(), in.coordinate(), in.u32());
            op->dst_image = &dst.image;
            op->dst_rect = whole ? nullptr : &dst_rect;
            dst.image.apply(*op);
            break;
        }
        case 3: {
            auto op = context.make_line(in.u32(), in.real(), in.real(), in.real(), in.real(), 0);
            op->dst_image = &dst.image;
            op->dst_rect = whole ? nullptr : &dst_rect;
            dst.image.apply(*op);
            break;
        }
        case 4: dst.image.assign(in.coordinate(), in.coordinate(), &src.image, whole ? nullptr : &src_rect); break;
        case 5: {
            auto op = context.make_draw();
            dst.image.apply_binary(&dst_rect, &src.image, whole ? nullptr : &src_rect, *op);
            break;
        }
        case 6: {
            auto op = context.make_alpha_k(in.small(300));
            dst.image.apply_binary(&dst_rect, &src.image, whole ? nullptr : &src_rect, *op);
            break;
        }
        case 7: dst.image.resample(src.image, in.small(20) - 1, in.small(20) - 1, in.small(7)); break;
        default: src.image.resample(src.image, in.small(20) - 1, in.small(20) - 1, in.small(7)); break;
    }
    dst.image.opaque_bounds();
    if (dst.image.width() > 0 && dst.image.height() > 0) dst.image.pixel(0, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader in(data, size);
    try {
        run(in);
    } catch (const kolta::Exception&) {
    }
    return 0;
}
