#include "framework/triangles/polygon_clip.h"

namespace Fw {
namespace {

constexpr int kPoolSize = 64;

// One pool per thread: a shared pool would let two drawing threads overwrite each other's
// clipped vertices.
struct VertexPool {
    TriangleVertex records[kPoolSize];
    int count = 0;
};
thread_local VertexPool pool;

TriangleVertex* NewPoolVertex() {
    if (pool.count >= kPoolSize) return nullptr;
    return &pool.records[pool.count++];
}

uint32_t LerpChannel(uint32_t from, uint32_t to, int shift, float t) {
    const double o = double((from >> shift) & 0xFF);
    const double i = double((to >> shift) & 0xFF);
    const double value = o + double(t) * (i - o);
    // Only a vertex with a NaN coordinate can push t out of [0, 1]; keep the byte a byte.
    if (!(value > 0.0)) return 0;
    if (value >= 255.0) return 255u << shift;
    return uint32_t(value) << shift;
}

float Lerp(float from, float to, float t) {
    return float(double(from) + double(t) * (double(to) - double(from)));
}

void Intersect(const TriangleVertex& outside, const TriangleVertex& inside, float t,
               TriangleVertex& result) {
    result.x = Lerp(outside.x, inside.x, t);
    result.y = Lerp(outside.y, inside.y, t);
    result.u = Lerp(outside.u, inside.u, t);
    result.v = Lerp(outside.v, inside.v, t);
    result.color = LerpChannel(outside.color, inside.color, 24, t) |
                   LerpChannel(outside.color, inside.color, 16, t) |
                   LerpChannel(outside.color, inside.color, 8, t) |
                   LerpChannel(outside.color, inside.color, 0, t);
}

enum class Side { Left, Right, Top, Bottom };

template <Side kSide>
bool IsOutside(const TriangleVertex& vertex, float bound) {
    // Comparisons with a NaN are false, so such a vertex counts as inside.
    if constexpr (kSide == Side::Left) return vertex.x < bound;
    if constexpr (kSide == Side::Right) return vertex.x > bound;
    if constexpr (kSide == Side::Top) return vertex.y < bound;
    return vertex.y > bound;
}

template <Side kSide>
const TriangleVertex* NewVertexOnBound(const TriangleVertex& outside, const TriangleVertex& inside,
                                       float bound) {
    TriangleVertex* created = NewPoolVertex();
    if (created == nullptr) return nullptr;
    if constexpr (kSide == Side::Left || kSide == Side::Right) {
        IntersectAtX(outside, inside, bound, *created);
    } else {
        IntersectAtY(outside, inside, bound, *created);
    }
    return created;
}

template <Side kSide>
int ClipPass(const TriangleVertex* const* input, const TriangleVertex** output, float bound) {
    int count = 0;
    while (input[count] != nullptr) ++count;
    int written = 0;
    for (int i = 0; i < count; ++i) {
        const TriangleVertex* p = input[i];
        const TriangleVertex* q = input[i + 1 < count ? i + 1 : 0];
        const bool p_out = IsOutside<kSide>(*p, bound);
        const bool q_out = IsOutside<kSide>(*q, bound);
        if (!p_out) output[written++] = p;
        if (p_out != q_out) {
            // Always measured from the outside vertex, so a shared edge gives one point.
            const TriangleVertex* created =
                p_out ? NewVertexOnBound<kSide>(*p, *q, bound) : NewVertexOnBound<kSide>(*q, *p, bound);
            // The pool only runs dry when passes are chained without a fresh clip: drop the polygon.
            if (created == nullptr) {
                output[0] = nullptr;
                return 0;
            }
            output[written++] = created;
        }
    }
    output[written] = nullptr;
    return written;
}

}  // namespace

void IntersectAtX(const TriangleVertex& outside, const TriangleVertex& inside, float bound,
                  TriangleVertex& result) {
    const float t = float((double(bound) - double(outside.x)) / (double(inside.x) - double(outside.x)));
    Intersect(outside, inside, t, result);
}

void IntersectAtY(const TriangleVertex& outside, const TriangleVertex& inside, float bound,
                  TriangleVertex& result) {
    const float t = float((double(bound) - double(outside.y)) / (double(inside.y) - double(outside.y)));
    Intersect(outside, inside, t, result);
}

int ClipPolygonLeft(const TriangleVertex* const* input, const TriangleVertex** output, float bound) {
    return ClipPass<Side::Left>(input, output, bound);
}
int ClipPolygonRight(const TriangleVertex* const* input, const TriangleVertex** output, float bound) {
    return ClipPass<Side::Right>(input, output, bound);
}
int ClipPolygonTop(const TriangleVertex* const* input, const TriangleVertex** output, float bound) {
    return ClipPass<Side::Top>(input, output, bound);
}
int ClipPolygonBottom(const TriangleVertex* const* input, const TriangleVertex** output, float bound) {
    return ClipPass<Side::Bottom>(input, output, bound);
}

int ClipPolygonToRect(const TriangleVertex* const corners[3], const TriangleVertex** output,
                      float left, float right, float top, float bottom) {
    pool.count = 0;
    const TriangleVertex* input[4] = {corners[0], corners[1], corners[2], nullptr};
    const TriangleVertex* own[kClipListSize];
    output[0] = nullptr;
    if (ClipPolygonLeft(input, own, left) < 3) return 0;
    if (ClipPolygonRight(own, output, right) < 3) {
        output[0] = nullptr;
        return 0;
    }
    if (ClipPolygonTop(output, own, top) < 3) {
        output[0] = nullptr;
        return 0;
    }
    return ClipPolygonBottom(own, output, bottom);
}

}  // namespace Fw
