#include "kolta/fw/a3d/ray.h"

#include "kolta/fw/a3d/scene.h"

namespace kolta::fw::a3d {

using math::Matrix4;
using math::Vector3;

Vector3<float> unproject_point(const Camera& camera, float x, float y, float z) {
    const float w = camera.width(), h = camera.height();
    Matrix4<float> viewport;
    viewport.m[0][0] = w / 2;
    viewport.m[1][1] = -h / 2;
    viewport.m[3][0] = w / 2 + camera.viewport[0];
    viewport.m[3][1] = h / 2 + camera.viewport[1];
    const Matrix4<float> m = (camera.view * camera.projection * viewport).inverse();
    const Vector3<float> p = m.transform_point({x, y, z});
    return {p.x, -p.y, p.z};
}

Ray camera_ray(const Camera& camera, float x, float y) {
    const Matrix4<float> i = camera.view.inverse();
    float dx = 0, dy = 0;
    Vector3<float> origin;
    if (camera.orthographic) {
        origin = unproject_point(camera, x, y, 0);
    } else {
        const float w = camera.width(), h = camera.height();
        dx = (2 * x / w - 1) / camera.projection.m[0][0];
        dy = -((2 * y / h - 1) / camera.projection.m[1][1]);
        origin = {i.m[3][0], -i.m[3][1], i.m[3][2]};
    }
    const Vector3<float> d{dy * i.m[1][0] + dx * i.m[0][0] + i.m[2][0],
                           -(dy * i.m[1][1] + dx * i.m[0][1] + i.m[2][1]),
                           dy * i.m[1][2] + dx * i.m[0][2] + i.m[2][2]};
    return {origin, origin + d};
}

bool intersect_segment_triangle(const Vector3<float>& start, const Vector3<float>& end, const Vector3<float>& c0,
                                const Vector3<float>& c1, const Vector3<float>& c2, SegmentHit& hit) {
    const Vector3<float> d = end - start;
    const Vector3<float> e1 = c1 - c0, e2 = c2 - c0;
    const Vector3<float> p = d.cross(e2);
    float det = e1.dot(p);
    Vector3<float> t;
    if (det > 0) {
        t = start - c0;
    } else {
        det = -det;
        t = c0 - start;
    }
    if (!(det >= 0.0001f)) return false;
    const float u = t.dot(p);
    if (u < 0 || u > det) return false;
    const Vector3<float> q = t.cross(e1);
    const float v = d.dot(q);
    if (v < 0 || u + v > det) return false;
    const float f = 1 / det;
    hit.t = e2.dot(q) * f;
    hit.u = u * f;
    hit.v = v * f;
    return true;
}

}  // namespace kolta::fw::a3d
