#include "kolta/math/matrix4.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kolta::math {

Matrix4<float> multiply(const Matrix4<float>& a, const Matrix4<float>& b) {
    Matrix4<float> r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] +
                        a.m[i][3] * b.m[3][j];
    return r;
}

template <class T>
Matrix4<T>& Matrix4<T>::post_multiply(const Matrix4& n) {
    *this = multiply(*this, n);
    return *this;
}

template <class T>
Matrix4<T>& Matrix4<T>::translate(const Vector3<T>& v) {
    for (int i = 0; i < 4; ++i) {
        m[i][0] += v.x * m[i][3];
        m[i][1] += v.y * m[i][3];
        m[i][2] += v.z * m[i][3];
    }
    return *this;
}

template <class T>
Matrix4<T>& Matrix4<T>::pre_translate(const Vector3<T>& v) {
    for (int j = 0; j < 4; ++j) m[3][j] += v.x * m[0][j] + v.y * m[1][j] + v.z * m[2][j];
    return *this;
}

template <class T>
Matrix4<T>& Matrix4<T>::rotate(const Matrix3<T>& r) {
    for (int i = 0; i < 4; ++i) {
        const T a = m[i][0], b = m[i][1], c = m[i][2];
        for (int j = 0; j < 3; ++j) m[i][j] = a * r.m[0][j] + b * r.m[1][j] + c * r.m[2][j];
    }
    return *this;
}

template <class T>
Matrix4<T>& Matrix4<T>::pre_rotate(const Matrix3<T>& r) {
    T rows[3][4];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) rows[i][j] = r.m[i][0] * m[0][j] + r.m[i][1] * m[1][j] + r.m[i][2] * m[2][j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) m[i][j] = rows[i][j];
    return *this;
}

template <class T>
Matrix4<T>& Matrix4<T>::scale(const Vector4<T>& s) {
    for (int i = 0; i < 4; ++i) {
        m[i][0] *= s.x;
        m[i][1] *= s.y;
        m[i][2] *= s.z;
        m[i][3] *= s.w;
    }
    return *this;
}

template <class T>
Matrix4<T>& Matrix4<T>::scale(const Vector4<std::int32_t>& s) {
    return scale(Vector4<T>(T(s.x), T(s.y), T(s.z), T(s.w)));
}

template <class T>
Matrix4<T>& Matrix4<T>::rotate_2d(T c, T s) {
    for (int i = 0; i < 4; ++i) {
        const T a = m[i][0], b = m[i][1];
        m[i][0] = a * c - b * s;
        m[i][1] = a * s + b * c;
    }
    return *this;
}

// Crout's decomposition with partial pivoting on implicitly scaled rows, then one
// forward and one back substitution per unit vector.
template <class T>
Matrix4<T> Matrix4<T>::inverse() const {
    T a[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) a[i][j] = m[i][j];
    T row_scale[4];
    int index[4];
    for (int i = 0; i < 4; ++i) {
        T big = 0;
        for (int j = 0; j < 4; ++j) big = std::max(big, T(std::fabs(a[i][j])));
        // A zero row cannot be scaled; its pivot becomes the tiny one below.
        row_scale[i] = big == 0 ? T(1) : T(1) / big;
    }
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < j; ++i) {
            T sum = a[i][j];
            for (int k = 0; k < i; ++k) sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
        }
        T big = 0;
        int pivot = j;
        for (int i = j; i < 4; ++i) {
            T sum = a[i][j];
            for (int k = 0; k < j; ++k) sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
            const T scaled = row_scale[i] * T(std::fabs(sum));
            if (scaled >= big) {
                big = scaled;
                pivot = i;
            }
        }
        if (pivot != j) {
            for (int k = 0; k < 4; ++k) std::swap(a[pivot][k], a[j][k]);
            row_scale[pivot] = row_scale[j];
        }
        index[j] = pivot;
        if (a[j][j] == 0) a[j][j] = T(1e-20);
        if (j != 3) {
            const T inverse_pivot = T(1) / a[j][j];
            for (int i = j + 1; i < 4; ++i) a[i][j] *= inverse_pivot;
        }
    }
    Matrix4 r;
    for (int column = 0; column < 4; ++column) {
        T b[4] = {0, 0, 0, 0};
        b[column] = 1;
        int first = -1;
        for (int i = 0; i < 4; ++i) {
            const int p = index[i];
            T sum = b[p];
            b[p] = b[i];
            if (first >= 0) {
                for (int j = first; j < i; ++j) sum -= a[i][j] * b[j];
            } else if (sum != 0) {
                first = i;
            }
            b[i] = sum;
        }
        for (int i = 3; i >= 0; --i) {
            T sum = b[i];
            for (int j = i + 1; j < 4; ++j) sum -= a[i][j] * b[j];
            b[i] = sum / a[i][i];
        }
        for (int i = 0; i < 4; ++i) r.m[i][column] = b[i];
    }
    return r;
}

template <class T>
bool Matrix4<T>::equals(const Matrix4& o) const {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (!(m[i][j] == o.m[i][j])) return false;
    return true;
}

template <class T>
Vector3<T> Matrix4<T>::transform_point(const Vector3<T>& p) const {
    return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
            p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
            p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]};
}

Matrix3<float> axis_angle_rotation(const Vector3<float>& u, float angle) {
    Matrix3<float> r;
    if (u.x == 0 && u.y == 0 && u.z == 0) return r;
    const float x = u.x, y = u.y, z = u.z;
    const float c = std::cos(angle), s = std::sin(angle), k = 1 - c;
    r.m[0][0] = c + x * x * k;
    r.m[0][1] = x * y * k + z * s;
    r.m[0][2] = x * z * k - y * s;
    r.m[1][0] = x * y * k - z * s;
    r.m[1][1] = c + y * y * k;
    r.m[1][2] = y * z * k + x * s;
    r.m[2][0] = x * z * k + y * s;
    r.m[2][1] = y * z * k - x * s;
    r.m[2][2] = c + z * z * k;
    return r;
}

Matrix3<float> rotation_from_vector(const Vector3<float>& r) {
    const float length = r.length();
    if (length == 0) return Matrix3<float>();
    return axis_angle_rotation(r * (1.0f / length), length);
}

Matrix4<float> viewport_matrix(float x, float y, float w, float h, float near_z, float far_z) {
    Matrix4<float> r;
    r.m[0][0] = w / 2;
    r.m[1][1] = h / 2;
    r.m[2][2] = far_z - near_z;
    r.m[3][0] = w / 2 + x;
    r.m[3][1] = h / 2 + y;
    r.m[3][2] = near_z;
    r.m[3][3] = 1;
    return r;
}

template class Matrix4<float>;

}  // namespace kolta::math
