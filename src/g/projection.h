#pragma once
// View and projection matrices of animation cameras, in the row-vector convention of
// kolta::math::Matrix4.
#include "kolta/math/matrix4.h"
#include "kolta/math/vector3.h"

namespace kolta::g {

// fov: horizontal field of view in radians; aspect: width / height.
math::Matrix4<float> perspective_matrix(float near_z, float far_z, float fov, float aspect);
math::Matrix4<float> orthographic_matrix(float near_z, float far_z, float width, float height);
// Looking from eye at the point target, with up as the up direction.
math::Matrix4<float> look_at_matrix(const math::Vector3<float>& eye, const math::Vector3<float>& target,
                                    const math::Vector3<float>& up);
math::Matrix4<float> look_along_matrix(const math::Vector3<float>& eye, const math::Vector3<float>& direction,
                                       math::Vector3<float> up);

}  // namespace kolta::g
