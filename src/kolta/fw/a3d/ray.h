#pragma once
// Rays through animation cameras and segment hits on triangles.
#include "kolta/math/matrix4.h"
#include "kolta/math/vector3.h"

namespace kolta::fw::a3d {

class Camera;

// The scene point under screen point (x, y) at depth z, through the camera's view,
// projection and viewport (y flipped on both sides).
math::Vector3<float> unproject_point(const Camera& camera, float x, float y, float z);

struct Ray {
    math::Vector3<float> origin;
    math::Vector3<float> second;  // a point one direction step from the origin
};
Ray camera_ray(const Camera& camera, float x, float y);

struct SegmentHit {
    float t = 0;  // along end − start: 0 at start, 1 at end; not limited to the segment
    float u = 0;  // weight of c1
    float v = 0;  // weight of c2
};

// The two-sided test of the segment's line against the triangle; edge-on triangles
// (|det| < 0.0001) are never hit.
bool intersect_segment_triangle(const math::Vector3<float>& start, const math::Vector3<float>& end,
                                const math::Vector3<float>& c0, const math::Vector3<float>& c1,
                                const math::Vector3<float>& c2, SegmentHit& hit);

}  // namespace kolta::fw::a3d
