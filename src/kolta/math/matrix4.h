#pragma once
// The 4×4 float matrix of the animation code: sixteen floats, m[row][column], used with
// row vectors. A point p = (x, y, z, 1) maps to p·M, so the translation sits in row 3,
// and applying a step X after M is M := M·X. Every placement in the animation code
// multiplies in this order, so it can be checked by hand.
#include <cstdint>

#include "kolta/math/vector3.h"

namespace kolta::math {

// A 3×3 rotation, m[row][column], for the rotate and pre_rotate steps.
template <class T>
struct Matrix3 {
    T m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

template <class T>
class Matrix4 {
public:
    T m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    // The identity.
    Matrix4() = default;
    // Sixteen values row by row.
    explicit Matrix4(const T* values) {
        for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = values[i];
    }

    static Matrix4 identity() { return Matrix4(); }
    static Matrix4 diagonal(T a, T b, T c, T d) {
        Matrix4 r;
        r.m[0][0] = a;
        r.m[1][1] = b;
        r.m[2][2] = c;
        r.m[3][3] = d;
        return r;
    }
    static Matrix4 translation(const Vector3<T>& v) {
        Matrix4 r;
        r.m[3][0] = v.x;
        r.m[3][1] = v.y;
        r.m[3][2] = v.z;
        return r;
    }

    const T* data() const { return &m[0][0]; }

    // M := M·N.
    Matrix4& post_multiply(const Matrix4& n);
    // M := M·T(v).
    Matrix4& translate(const Vector3<T>& v);
    // M := T(v)·M.
    Matrix4& pre_translate(const Vector3<T>& v);
    // M := M·R, R acting on columns 0 to 2.
    Matrix4& rotate(const Matrix3<T>& r);
    // M := R'·M, R' being R with a unit row and column 3.
    Matrix4& pre_rotate(const Matrix3<T>& r);
    // M := M·diag(s): column j multiplied by s[j].
    Matrix4& scale(const Vector4<T>& s);
    Matrix4& scale(const Vector4<std::int32_t>& s);
    // M := M·R2 with R2 turning columns 0 and 1 by the cosine c and sine s.
    Matrix4& rotate_2d(T c, T s);

    // The inverse by LU decomposition; a singular matrix gives huge entries, not a failure.
    Matrix4 inverse() const;
    bool equals(const Matrix4& o) const;
    bool operator==(const Matrix4& o) const { return equals(o); }

    // (x, y, z) of (p, 1)·M, without the division by w.
    Vector3<T> transform_point(const Vector3<T>& p) const;
    // Inline: render chunks transform every vertex of every triangle through it.
    Vector4<T> transform_vector4(const Vector4<T>& v) const {
        return {v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0] + v.w * m[3][0],
                v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1] + v.w * m[3][1],
                v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2] + v.w * m[3][2],
                v.x * m[0][3] + v.y * m[1][3] + v.z * m[2][3] + v.w * m[3][3]};
    }
};

// A·B.
Matrix4<float> multiply(const Matrix4<float>& a, const Matrix4<float>& b);
inline Matrix4<float> operator*(const Matrix4<float>& a, const Matrix4<float>& b) { return multiply(a, b); }

// The rotation by angle radians about the unit axis u; the identity for a zero axis.
Matrix3<float> axis_angle_rotation(const Vector3<float>& u, float angle);
// The rotation by |r| radians about r / |r|; the identity for a zero vector.
Matrix3<float> rotation_from_vector(const Vector3<float>& r);
// Rows (w/2, 0, 0, 0), (0, h/2, 0, 0), (0, 0, far − near, 0), (w/2 + x, h/2 + y, near, 1).
Matrix4<float> viewport_matrix(float x, float y, float w, float h, float near_z, float far_z);

extern template class Matrix4<float>;

}  // namespace kolta::math
