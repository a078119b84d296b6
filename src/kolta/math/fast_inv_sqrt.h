#pragma once
// Approximations of 1/sqrt(x) with one Newton step (relative error about -0.17 % to
// +0.01 %). Their exact results matter: vector normalisation and angle helpers use
// fast_inv_sqrt, the particle code fast_inverse_sqrt, and 0 gives a large finite factor
// (about 1.98e19) instead of infinity.
namespace kolta::math {

float fast_inv_sqrt(float x);
// The particle code's form: a × (1.5 − a × (x × 0.4999 × a)) with the 0.4999 in double.
float fast_inverse_sqrt(float x);

}  // namespace kolta::math
