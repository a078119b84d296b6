#include "fw_game/cubic_interpolator.h"

#include <algorithm>

#include "kolta/io/stream.h"

namespace kolta::g {
namespace {

using Vector = math::Vector2<float>;

float add(float a, float b) { return a + b; }
float sub(float a, float b) { return a - b; }
float scale(float a, float f) { return a * f; }
Vector add(const Vector& a, const Vector& b) { return {a.x + b.x, a.y + b.y}; }
Vector sub(const Vector& a, const Vector& b) { return {a.x - b.x, a.y - b.y}; }
Vector scale(const Vector& a, float f) { return {a.x * f, a.y * f}; }

void write_value(io::OStream& stream, float value) { stream << value; }
void write_value(io::OStream& stream, const Vector& value) { stream << value.x << value.y; }
void read_value(io::IStream& stream, float& value) { stream >> value; }
void read_value(io::IStream& stream, Vector& value) { stream >> value.x >> value.y; }

template <class T>
constexpr uint64_t key_bytes = 3 * sizeof(T) + 4;

constexpr int32_t kCountMarker = -2;

}  // namespace

template <class T>
void CubicInterpolator<T>::add_key(const T& value, float time) {
    keys_.push_back(Key{value, time, T{}, T{}});
    tangents_ready_ = false;
}

template <class T>
void CubicInterpolator<T>::set_ra(const T& tangent) {
    ra_ = tangent;
    ra_fixed_ = true;
    tangents_ready_ = false;
}

template <class T>
void CubicInterpolator<T>::set_rb(const T& tangent) {
    rb_ = tangent;
    rb_fixed_ = true;
    tangents_ready_ = false;
}

template <class T>
void CubicInterpolator<T>::calculate_tangents() {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    const size_t n = keys_.size();
    if (n >= 2) {
        keys_[0].out_tangent = ra_fixed_ ? ra_ : sub(keys_[1].value, keys_[0].value);
        keys_[n - 1].in_tangent = rb_fixed_ ? rb_ : sub(keys_[n - 1].value, keys_[n - 2].value);
    }
    for (size_t i = 1; i + 1 < n; ++i) {
        const T a = scale(sub(keys_[i].value, keys_[i - 1].value), 1 + bias);
        const T b = scale(sub(keys_[i + 1].value, keys_[i].value), 1 - bias);
        const T h = scale(sub(b, a), 0.5f);
        keys_[i].out_tangent = scale(add(a, scale(h, 1 + continuity)), 1 - tension);
        keys_[i].in_tangent = scale(add(a, scale(h, 1 - continuity)), 1 - tension);
    }
    tangents_ready_ = true;
}

template <class T>
T CubicInterpolator<T>::value(float time) {
    if (keys_.empty()) return T{};
    if (!tangents_ready_) calculate_tangents();
    if (time < keys_.front().time) return keys_.front().value;
    size_t i = 1;
    while (i < keys_.size() && !(keys_[i].time > time)) ++i;
    if (i == keys_.size()) return keys_.back().value;
    const Key& a = keys_[i - 1];
    const Key& b = keys_[i];
    const float s = (time - a.time) / (b.time - a.time);
    const float s2 = s * s;
    const float s3 = s * s2;
    const float h1 = 2 * s3 - 3 * s2 + 1;
    const float h2 = s3 - 2 * s2 + s;
    const float h3 = 3 * s2 - 2 * s3;
    const float h4 = s3 - s2;
    return add(add(scale(a.value, h1), scale(a.out_tangent, h2)), add(scale(b.value, h3), scale(b.in_tangent, h4)));
}

template <class T>
void CubicInterpolator<T>::save(io::OStream& stream) const {
    stream << int32_t{1} << bias << tension << continuity << uint32_t(keys_.size());
    for (const Key& key : keys_) {
        write_value(stream, key.value);
        stream << key.time;
        write_value(stream, key.out_tangent);
        write_value(stream, key.in_tangent);
    }
    io::write_byte(stream, tangents_ready_);
    io::write_byte(stream, ra_fixed_);
    io::write_byte(stream, rb_fixed_);
    write_value(stream, ra_);
    write_value(stream, rb_);
}

template <class T>
void CubicInterpolator<T>::load(io::IStream& stream) {
    int32_t version = 0;
    stream >> version >> bias >> tension >> continuity;
    keys_.clear();
    int32_t count = 0;
    stream >> count;
    if (count == kCountMarker) stream >> count;
    // A damaged save must neither allocate for keys it cannot hold nor pass for a good one.
    if (!stream.ok() || count < 0 || !stream.count_fits(uint64_t(count) * key_bytes<T>)) {
        stream.set_state(io::Stream::failbit);
        return;
    }
    keys_.reserve(size_t(count));
    for (int32_t i = 0; i < count && stream.ok(); ++i) {
        Key key;
        read_value(stream, key.value);
        stream >> key.time;
        read_value(stream, key.out_tangent);
        read_value(stream, key.in_tangent);
        if (stream.ok()) keys_.push_back(key);
    }
    io::read_byte(stream, tangents_ready_);
    io::read_byte(stream, ra_fixed_);
    io::read_byte(stream, rb_fixed_);
    read_value(stream, ra_);
    read_value(stream, rb_);
}

template class CubicInterpolator<float>;
template class CubicInterpolator<math::Vector2<float>>;

}  // namespace kolta::g
