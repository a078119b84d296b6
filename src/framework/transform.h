#pragma once
// 2-D affine transforms in homogeneous coordinates for the drawing code.
#include "kolta/math/vector2.h"

namespace Fw {

// A 3 x 3 matrix, row-major. A point (x, y) maps to
// (m00 x + m01 y + m02, m10 x + m11 y + m12).
struct Matrix3 {
    float m00 = 1, m01 = 0, m02 = 0;
    float m10 = 0, m11 = 1, m12 = 0;
    float m20 = 0, m21 = 0, m22 = 1;

    void LoadIdentity() { *this = Matrix3(); }

    // Each of these pre-multiplies the new matrix: M becomes N x M.
    void Translate(float tx, float ty);
    void RotateRad(float angle);
    void Scale(float sx, float sy);

    kolta::math::Vector2<float> TransformPoint(kolta::math::Vector2<float> point) const;
    // The plain matrix product with the column (x, y, z).
    void TransformVector(const float in[3], float out[3]) const;
};

Matrix3 operator*(const Matrix3& a, const Matrix3& b);

// A sequence of translations, rotations and scalings. Simple sequences stay in a cheap
// form that the drawing code can recognise (a first translation, one rotation or one
// non-negative scale, a second translation); anything else becomes the full matrix.
class Transform {
public:
    Transform() = default;

    void Translate(float tx, float ty);
    void RotateRad(float angle);
    void RotateDeg(float degrees);
    void Scale(float sx, float sy);

    // Rebuilds the matrix of the cheap form when it changed.
    void MakeMatrix();
    const Matrix3& GetMatrix();

    bool IsComplex() const { return complex_; }
    bool HasRotation() const { return has_rotation_; }
    bool HasScale() const { return has_scale_; }
    float GetTranslateX1() const { return translate1_x_; }
    float GetTranslateY1() const { return translate1_y_; }
    float GetTranslateX2() const { return translate2_x_; }
    float GetTranslateY2() const { return translate2_y_; }
    float GetScaleX() const { return scale_x_; }
    float GetScaleY() const { return scale_y_; }
    float GetRotation() const { return rotation_; }

private:
    Matrix3 matrix_;
    bool need_recalculation_ = true;
    bool complex_ = false;
    bool has_rotation_ = false;
    bool has_scale_ = false;
    float translate1_x_ = 0, translate1_y_ = 0;
    float translate2_x_ = 0, translate2_y_ = 0;
    float scale_x_ = 1, scale_y_ = 1;
    float rotation_ = 0;
};

}  // namespace Fw
