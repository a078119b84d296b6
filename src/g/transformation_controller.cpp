#include "g/transformation_controller.h"

#include <algorithm>
#include <cmath>

#include "kolta/io/ptr_io.h"

namespace kolta::g {

using math::Matrix4;
using math::Quaternion;
using math::Vector3;

namespace {

Quaternion<float> normalized(const Quaternion<float>& q) {
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Matrix4<float> rotation_matrix(const Quaternion<float>& q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4<float> r;
    r.m[0][0] = 1 - 2 * (y * y + z * z);
    r.m[0][1] = 2 * (x * y - z * w);
    r.m[0][2] = 2 * (x * z + y * w);
    r.m[1][0] = 2 * (x * y + z * w);
    r.m[1][1] = 1 - 2 * (x * x + z * z);
    r.m[1][2] = 2 * (y * z - x * w);
    r.m[2][0] = 2 * (x * z - y * w);
    r.m[2][1] = 2 * (y * z + x * w);
    r.m[2][2] = 1 - 2 * (x * x + y * y);
    return r;
}

void read_matrix(io::IStream& s, Matrix4<float>& m) {
    for (auto& row : m.m)
        for (float& v : row) s >> v;
}

void write_matrix(io::OStream& s, const Matrix4<float>& m) {
    for (const auto& row : m.m)
        for (float v : row) s << v;
}

template <class Track>
void widen_range(const Ptr<Track>& track, float& first, float& last) {
    if (!track) return;
    first = std::min(first, track->start_time);
    last = std::max(last, track->end_time);
}

}  // namespace

template <class P, class R, class S>
Matrix4<float> BasicTransformationController<P, R, S>::transformation_at(float lt) const {
    const Vector3<float> p = position ? position->value(lt) : default_position;
    const Quaternion<float> q = rotation ? normalized(rotation->value(lt)) : default_rotation;
    const Vector3<float> s = scale ? scale->value(lt) : default_scale;
    Matrix4<float> m = pivot_inverse_;
    m.scale(math::Vector4<float>(s.x, s.y, s.z, 1));
    m.post_multiply(rotation_matrix(q));
    m.post_multiply(Matrix4<float>::translation(p));
    if (ends_with_pivot()) m.post_multiply(pivot_);
    return m;
}

template <class P, class R, class S>
void BasicTransformationController<P, R, S>::compute_key_range() {
    float first = 100000, last = 0;
    widen_range(position, first, last);
    widen_range(rotation, first, last);
    widen_range(scale, first, last);
    key_range_first = first;
    key_range_last = last;
    begin_key_time = first;
    end_key_time = last;
}

template <class P, class R, class S>
void BasicTransformationController<P, R, S>::read_defaults_and_pivot(io::IStream& s) {
    s >> default_position.x >> default_position.y >> default_position.z;
    s >> default_rotation.x >> default_rotation.y >> default_rotation.z >> default_rotation.w;
    s >> default_scale.x >> default_scale.y >> default_scale.z;
    Matrix4<float> pivot;
    read_matrix(s, pivot);
    set_pivot(pivot);
}

template <class P, class R, class S>
void BasicTransformationController<P, R, S>::write_defaults_and_pivot(io::OStream& s) const {
    s << default_position.x << default_position.y << default_position.z;
    s << default_rotation.x << default_rotation.y << default_rotation.z << default_rotation.w;
    s << default_scale.x << default_scale.y << default_scale.z;
    write_matrix(s, pivot_);
}

template class BasicTransformationController<Vector3Track, QuaternionTrack, Vector3Track>;
template class BasicTransformationController<DiscreteVector3Track, DiscreteQuaternionTrack, DiscreteVector3Track>;

void TransformationController::save(io::OStream& s) const {
    Controller::save(s);
    s << marker;
    s << position << rotation << scale;
    write_defaults_and_pivot(s);
}

void TransformationController::load(io::IStream& s) {
    Controller::load(s);
    std::uint32_t version = 0;
    s >> version;
    if (!s.ok()) return;
    if (version < 0xFFFFFF00u || version > 0xFFFFFF02u) {
        if (s.seek_relative(-4) == -1) {
            s.set_state(io::Stream::failbit);
            return;
        }
        version = 0xFFFFFF00u;
    }
    s >> position >> rotation >> scale;
    if (version == 0xFFFFFF01u) {
        // Discrete tracks that older tools kept beside the linear ones.
        Ptr<DiscreteVector3Track> old_position;
        Ptr<DiscreteQuaternionTrack> old_rotation;
        Ptr<DiscreteVector3Track> old_scale;
        s >> old_position >> old_rotation >> old_scale;
    }
    read_defaults_and_pivot(s);
    compute_key_range();
}

void DiscreteTransformationController::save(io::OStream& s) const {
    Controller::save(s);
    s << std::uint32_t(0);
    s << position << rotation << scale;
    write_defaults_and_pivot(s);
}

void DiscreteTransformationController::load(io::IStream& s) {
    Controller::load(s);
    std::uint32_t version = 0;
    s >> version;
    s >> position >> rotation >> scale;
    read_defaults_and_pivot(s);
    compute_key_range();
}

}  // namespace kolta::g
