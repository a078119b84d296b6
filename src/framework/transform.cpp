#include "framework/transform.h"

#include <cmath>

namespace Fw {

Matrix3 operator*(const Matrix3& a, const Matrix3& b) {
    Matrix3 r;
    r.m00 = a.m00 * b.m00 + a.m01 * b.m10 + a.m02 * b.m20;
    r.m01 = a.m00 * b.m01 + a.m01 * b.m11 + a.m02 * b.m21;
    r.m02 = a.m00 * b.m02 + a.m01 * b.m12 + a.m02 * b.m22;
    r.m10 = a.m10 * b.m00 + a.m11 * b.m10 + a.m12 * b.m20;
    r.m11 = a.m10 * b.m01 + a.m11 * b.m11 + a.m12 * b.m21;
    r.m12 = a.m10 * b.m02 + a.m11 * b.m12 + a.m12 * b.m22;
    r.m20 = a.m20 * b.m00 + a.m21 * b.m10 + a.m22 * b.m20;
    r.m21 = a.m20 * b.m01 + a.m21 * b.m11 + a.m22 * b.m21;
    r.m22 = a.m20 * b.m02 + a.m21 * b.m12 + a.m22 * b.m22;
    return r;
}

void Matrix3::Translate(float tx, float ty) {
    Matrix3 n;
    n.m02 = tx;
    n.m12 = ty;
    *this = n * *this;
}

void Matrix3::RotateRad(float angle) {
    Matrix3 n;
    n.m00 = std::cos(angle);
    n.m01 = std::sin(angle);
    n.m10 = -std::sin(angle);
    n.m11 = std::cos(angle);
    *this = n * *this;
}

void Matrix3::Scale(float sx, float sy) {
    Matrix3 n;
    n.m00 = sx;
    n.m11 = sy;
    *this = n * *this;
}

kolta::math::Vector2<float> Matrix3::TransformPoint(kolta::math::Vector2<float> p) const {
    return {m00 * p.x + m01 * p.y + m02, m10 * p.x + m11 * p.y + m12};
}

void Matrix3::TransformVector(const float in[3], float out[3]) const {
    float x = in[0], y = in[1], z = in[2];
    out[0] = m00 * x + m01 * y + m02 * z;
    out[1] = m10 * x + m11 * y + m12 * z;
    out[2] = m20 * x + m21 * y + m22 * z;
}

void Transform::Translate(float tx, float ty) {
    if (complex_) {
        matrix_.Translate(tx, ty);
        return;
    }
    need_recalculation_ = true;
    if (has_rotation_ || has_scale_) {
        translate2_x_ += tx;
        translate2_y_ += ty;
    } else {
        translate1_x_ += tx;
        translate1_y_ += ty;
    }
}

void Transform::RotateRad(float angle) {
    if (!complex_ && !has_scale_) {
        rotation_ += angle;
        need_recalculation_ = true;
        has_rotation_ = true;
        return;
    }
    if (!complex_) {
        MakeMatrix();
        complex_ = true;
    }
    matrix_.RotateRad(angle);
}

void Transform::RotateDeg(float degrees) { RotateRad(degrees * 3.1415927f / 180); }

void Transform::Scale(float sx, float sy) {
    bool cheap = !complex_ && !has_rotation_ && translate1_x_ == 0 && translate1_y_ == 0 &&
                 (sx >= 0 || sx * scale_x_ == -1) && sy >= 0;
    if (cheap) {
        scale_x_ *= sx;
        scale_y_ *= sy;
        need_recalculation_ = true;
        has_scale_ = true;
        return;
    }
    if (!complex_) {
        MakeMatrix();
        complex_ = true;
    }
    matrix_.Scale(sx, sy);
}

void Transform::MakeMatrix() {
    if (!need_recalculation_ || complex_) return;
    need_recalculation_ = false;
    matrix_.LoadIdentity();
    matrix_.m02 = translate1_x_;
    matrix_.m12 = translate1_y_;
    if (has_scale_) {
        matrix_.m00 = scale_x_;
        matrix_.m11 = scale_y_;
    } else if (has_rotation_) {
        matrix_.RotateRad(rotation_);
    }
    if (translate2_x_ != 0 || translate2_y_ != 0) matrix_.Translate(translate2_x_, translate2_y_);
}

const Matrix3& Transform::GetMatrix() {
    MakeMatrix();
    return matrix_;
}

}  // namespace Fw
