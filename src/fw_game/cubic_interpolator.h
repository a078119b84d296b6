#pragma once
// In kolta::g as the whole program names it; it lives with the game layer, its users.
//
// A keyed cubic spline: keys (a value at a time) joined by cubic Hermite segments whose
// tangents follow Kochanek-Bartels (bias, tension, continuity). The tangents, and the
// order of keys added out of time order, are worked out lazily at the next evaluation.
// Instantiated for float and Vector2<float> (every step per component). Main thread only.
#include <vector>

#include "kolta/io/object.h"
#include "kolta/math/vector2.h"

namespace kolta::g {

template <class T>
class CubicInterpolator : public io::Object {
public:
    struct Key {
        T value{};
        float time = 0;
        // Leaves the key: the start tangent of the segment that begins here.
        T out_tangent{};
        // Arrives at the key: the end tangent of the segment that ends here.
        T in_tangent{};
    };

    void add_key(const T& value, float time);
    // Fixes the first key's leaving tangent.
    void set_ra(const T& tangent);
    // Fixes the last key's arriving tangent.
    void set_rb(const T& tangent);
    // Sorts the keys by time and works out their tangents.
    void calculate_tangents();
    // The first value before the first key, the last from the last key on; a default
    // value without keys.
    T value(float time);

    // Version 1, the parameters, the keys, the flags and both fixed tangents. A loaded
    // interpolator keeps the saved tangents. A key count the stream cannot hold fails the
    // stream with no keys.
    void save(io::OStream& stream) const override;
    void load(io::IStream& stream) override;

    const std::vector<Key>& keys() const { return keys_; }
    bool tangents_ready() const { return tangents_ready_; }

    // Written directly by users; a change takes effect at the next calculate_tangents.
    float bias = 0;
    float tension = 0;
    float continuity = 0;

private:
    std::vector<Key> keys_;
    bool tangents_ready_ = false;
    bool ra_fixed_ = false;
    bool rb_fixed_ = false;
    T ra_{};
    T rb_{};
};

extern template class CubicInterpolator<float>;
extern template class CubicInterpolator<math::Vector2<float>>;

}  // namespace kolta::g
