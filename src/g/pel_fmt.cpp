#include "g/pel_fmt.h"

#include "g/pixel.h"

namespace kolta::g {

namespace {

template <class S>
uint32_t convert_from(const uint8_t* src, int32_t target) {
    const uint32_t s = load<S::bytes>(src);
    uint32_t out = 0;
    bool done = false;
    for_each_format([&]<class D>() {
        if (!done && D::code == target) {
            out = convert_value<D, S>(s);
            done = true;
        }
    });
    return out;
}

}  // namespace

uint32_t convert_pel(int32_t source_type, const uint8_t* src, int32_t target_type) {
    uint32_t out = 0;
    for_each_format([&]<class S>() {
        if (S::code == source_type) out = convert_from<S>(src, target_type);
    });
    return out;
}

Palette::Palette(int32_t type, uint32_t count)
    : type_(type), count_(count), entries_(size_t(count) * pixel_size(type)) {}

Palette::Palette(const Palette& other)
    : type_(other.type_), count_(other.count_), entries_(other.entries_) {}

Palette& Palette::operator=(const Palette& other) {
    if (this == &other) return *this;
    type_ = other.type_;
    count_ = other.count_;
    entries_ = other.entries_;
    cache_type_ = 0;
    return *this;
}

const uint8_t* Palette::converted(int32_t target) {
    if (cache_type_ == target && target != 0) return cache_.empty() ? nullptr : cache_.data();
    const int32_t in = pixel_size(type_);
    const int32_t out = pixel_size(target);
    cache_.assign(size_t(count_) * out, 0);
    for (uint32_t i = 0; i < count_ && in > 0 && out > 0; ++i) {
        const uint32_t v = convert_pel(type_, entries_.data() + size_t(i) * in, target);
        for (int32_t b = 0; b < out; ++b) cache_[size_t(i) * out + b] = uint8_t(v >> (8 * b));
    }
    cache_type_ = target;
    return cache_.empty() ? nullptr : cache_.data();
}

uint32_t Palette::nearest(uint32_t colour) const {
    const int32_t size = pixel_size(type_);
    const int red = (colour >> 16) & 0xFF, green = (colour >> 8) & 0xFF, blue = colour & 0xFF;
    int best = 10000;
    uint32_t best_index = 0;
    for (uint32_t i = 0; i < count_ && size > 0; ++i) {
        const uint32_t c = convert_pel(type_, entries_.data() + size_t(i) * size, type_rgba8888);
        const int dr = int((c >> 16) & 0xFF) - red;
        const int dg = int((c >> 8) & 0xFF) - green;
        const int db = int(c & 0xFF) - blue;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance == 0) return i;
        if (distance < best) {
            best = distance;
            best_index = i;
        }
    }
    return best_index;
}

void Palette::device_entry(uint8_t out[4], uint32_t index) const {
    if ((type_ != type_rgbx8888 && type_ != type_rgba8888) || index >= count_) {
        out[0] = out[1] = out[2] = out[3] = 0;
        return;
    }
    const uint8_t* e = entries_.data() + size_t(index) * 4;
    out[0] = e[2];
    out[1] = e[1];
    out[2] = e[0];
    if (type_ == type_rgba8888) out[3] = e[3];
}

PelFmt::PelFmt(const PelFmt& other) : type_(other.type_) {
    if (other.palette_) {
        palette_ = new Palette(*other.palette_);
        owns_palette_ = 1;
    }
}

PelFmt& PelFmt::operator=(const PelFmt& other) {
    if (this == &other) return *this;
    Palette* copy = other.palette_ ? new Palette(*other.palette_) : nullptr;
    if (owns_palette_) delete palette_;
    type_ = other.type_;
    palette_ = copy;
    owns_palette_ = copy ? 1 : 0;
    return *this;
}

PelFmt::~PelFmt() {
    if (owns_palette_) delete palette_;
}

uint32_t PelFmt::convert(uint32_t value, int32_t target) const {
    if (palette_) {
        const int32_t size = pixel_size(palette_->type());
        if (value >= palette_->count() || size == 0) return 0;
        return convert_pel(palette_->type(), palette_->entries() + size_t(value) * size, target);
    }
    uint8_t bytes[4];
    store<4>(bytes, value);
    return convert_pel(type_, bytes, target);
}

uint32_t PelFmt::encode(uint32_t colour) const {
    if (palette_) return palette_->nearest(colour);
    uint8_t bytes[4];
    store<4>(bytes, colour);
    return convert_pel(type_rgba8888, bytes, type_);
}

}  // namespace kolta::g
