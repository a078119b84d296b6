#pragma once
// Controllers that place an object over time: keyed position, rotation and scale (each
// track may be missing, its default then applies) around a pivot matrix. The linear one
// blends keys; the discrete one holds them and multiplies by the pivot once more at the
// end.
#include "g/controller.h"
#include "g/keyed_tracks.h"
#include "kolta/math/matrix4.h"
#include "kolta/math/quaternion.h"
#include "kolta/math/vector3.h"
#include "kolta/ptr.h"

namespace kolta::g {

using Vector3Track = LinearInterpolator<LinearKey<math::Vector3<float>>>;
using QuaternionTrack = LinearInterpolator<LinearKey<math::Quaternion<float>>>;
using DiscreteVector3Track = DiscreteInterpolator<DiscreteKey<math::Vector3<float>>>;
using DiscreteQuaternionTrack = DiscreteInterpolator<DiscreteKey<math::Quaternion<float>>>;

template <class PositionTrack, class RotationTrack, class ScaleTrack>
class BasicTransformationController : public Controller {
public:
    BasicTransformationController() = default;
    // Shares the tracks and recomputes the pivot's inverse.
    BasicTransformationController(const BasicTransformationController& other)
        : Controller(other),
          position(other.position),
          rotation(other.rotation),
          scale(other.scale),
          default_position(other.default_position),
          default_rotation(other.default_rotation),
          default_scale(other.default_scale),
          key_range_first(other.key_range_first),
          key_range_last(other.key_range_last),
          transformation(other.transformation),
          pivot_(other.pivot_),
          pivot_inverse_(other.pivot_.inverse()) {}
    // Takes every field as it stands, the target and the pivot's inverse included.
    BasicTransformationController& operator=(const BasicTransformationController&) = default;

    void update(float t) override {
        if (active) transformation = transformation_at(local_time(t));
    }

    // The matrix at local time lt; the controller's state is not touched.
    math::Matrix4<float> transformation_at(float lt) const;

    void set_position(const math::Vector3<float>& p) { default_position = p; }
    void set_rotation(const math::Quaternion<float>& q) { default_rotation = q; }
    void set_scale(const math::Vector3<float>& s) { default_scale = s; }
    void set_pivot(const math::Matrix4<float>& pivot) {
        pivot_ = pivot;
        pivot_inverse_ = pivot.inverse();
    }
    const math::Matrix4<float>& pivot() const { return pivot_; }
    const math::Matrix4<float>& pivot_inverse() const { return pivot_inverse_; }

    Ptr<PositionTrack> position;
    Ptr<RotationTrack> rotation;
    Ptr<ScaleTrack> scale;
    math::Vector3<float> default_position{0, 0, 0};
    math::Quaternion<float> default_rotation{0, 0, 0, 1};
    math::Vector3<float> default_scale{1, 1, 1};
    float key_range_first = 0;
    float key_range_last = 1;
    math::Matrix4<float> transformation;

protected:
    // Only the discrete controller ends with the pivot.
    virtual bool ends_with_pivot() const { return false; }
    // Range of the tracks present: 100000 to 0 without any.
    void compute_key_range();
    void read_defaults_and_pivot(io::IStream& s);
    void write_defaults_and_pivot(io::OStream& s) const;

    math::Matrix4<float> pivot_;
    math::Matrix4<float> pivot_inverse_;
};

class TransformationController
    : public BasicTransformationController<Vector3Track, QuaternionTrack, Vector3Track> {
public:
    static constexpr std::uint32_t marker = 0xFFFFFF02u;

    void save(io::OStream& s) const override;
    // Markers 0xFFFFFF00 to 0xFFFFFF02; without one the record reads as 0xFFFFFF00.
    void load(io::IStream& s) override;
};

class DiscreteTransformationController
    : public BasicTransformationController<DiscreteVector3Track, DiscreteQuaternionTrack, DiscreteVector3Track> {
public:
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

protected:
    bool ends_with_pivot() const override { return true; }
};

extern template class BasicTransformationController<Vector3Track, QuaternionTrack, Vector3Track>;
extern template class BasicTransformationController<DiscreteVector3Track, DiscreteQuaternionTrack,
                                                    DiscreteVector3Track>;

}  // namespace kolta::g
