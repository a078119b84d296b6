#include "g/projection.h"

#include <cmath>

namespace kolta::g {

using math::Matrix4;
using math::Vector3;

namespace {

Vector3<float> normalized(const Vector3<float>& v) {
    const float length = v.length();
    return length == 0 ? v : v * (1.0f / length);
}

}  // namespace

Matrix4<float> perspective_matrix(float near_z, float far_z, float fov, float aspect) {
    Matrix4<float> r = Matrix4<float>::diagonal(0, 0, 0, 0);
    const float c = 1.0f / std::tan(fov * 0.5f);
    r.m[0][0] = c;
    r.m[1][1] = c * aspect;
    r.m[2][2] = far_z / (far_z - near_z);
    r.m[2][3] = 1;
    r.m[3][2] = -near_z * far_z / (far_z - near_z);
    r.m[3][3] = 0;
    return r;
}

Matrix4<float> orthographic_matrix(float near_z, float far_z, float width, float height) {
    Matrix4<float> r = Matrix4<float>::diagonal(0, 0, 0, 0);
    r.m[0][0] = 2 / width;
    r.m[1][1] = 2 / height;
    r.m[2][2] = 1 / (far_z - near_z);
    r.m[3][2] = -near_z / (far_z - near_z);
    r.m[3][3] = 1;
    return r;
}

Matrix4<float> look_at_matrix(const Vector3<float>& eye, const Vector3<float>& target, const Vector3<float>& up) {
    return look_along_matrix(eye, target - eye, up);
}

Matrix4<float> look_along_matrix(const Vector3<float>& eye, const Vector3<float>& direction, Vector3<float> up) {
    const Vector3<float> z = direction * (1.0f / direction.length());
    // An up parallel to the direction is replaced by a perpendicular.
    if (std::fabs(std::fabs(up.dot(z)) - 1) < 1.1920929e-7f) {
        if (up.x != 0 || up.y != 0)
            up = normalized(up.cross(Vector3<float>(0, 0, 1)));
        else if (up.z != 0)
            up = normalized(up.cross(Vector3<float>(1, 0, 0)));
        else
            up = Vector3<float>(0, 0, 0);
    }
    const Vector3<float> ux = up.cross(z);
    const Vector3<float> x = ux * (1.0f / ux.length());
    const Vector3<float> zx = z.cross(x);
    const Vector3<float> y = zx * (1.0f / zx.length());
    Matrix4<float> r;
    r.m[0][0] = x.x;
    r.m[0][1] = y.x;
    r.m[0][2] = z.x;
    r.m[0][3] = 0;
    r.m[1][0] = x.y;
    r.m[1][1] = y.y;
    r.m[1][2] = z.y;
    r.m[1][3] = 0;
    r.m[2][0] = x.z;
    r.m[2][1] = y.z;
    r.m[2][2] = z.z;
    r.m[2][3] = 0;
    r.m[3][0] = -x.dot(eye);
    r.m[3][1] = -y.dot(eye);
    r.m[3][2] = -z.dot(eye);
    r.m[3][3] = 1;
    return r;
}

}  // namespace kolta::g
