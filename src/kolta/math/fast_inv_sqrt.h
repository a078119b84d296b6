#pragma once
// An approximation of 1/sqrt(x) with one Newton step (relative error about -0.17 %
// to +0.01 %). Its exact results matter: vector normalisation and angle helpers use
// it, and 0 gives a large finite factor (about 1.98e19) instead of infinity.
namespace kolta::math {

float fast_inv_sqrt(float x);

}  // namespace kolta::math
