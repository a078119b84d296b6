#pragma once
// Polygon clipping of vertex lists, one bound at a time (Sutherland-Hodgman), with
// every interpolated attribute carried along: positions, rhw, both texture-coordinate
// pairs and the diffuse colour.
#include "d3d/vertices.h"

namespace kolta::g::d3d {

class Device;

enum class ClipCoord { x, y, z, tu, tv };

template <class V>
float clip_coordinate(const V& v, ClipCoord c) {
    switch (c) {
    case ClipCoord::x: return v.x;
    case ClipCoord::y: return v.y;
    case ClipCoord::z: return v.z;
    case ClipCoord::tu: return v.tu;
    case ClipCoord::tv: return v.tv;
    }
    return 0.0f;
}

// The point at fraction t from a to b. Colour channels are interpolated (truncated)
// only when the two colours differ; specular stays a's.
template <class V>
V lerp_vertex(const V& a, const V& b, float t) {
    V out = a;
    out.x = a.x + t * (b.x - a.x);
    out.y = a.y + t * (b.y - a.y);
    out.z = a.z + t * (b.z - a.z);
    if constexpr (VertexFormat<V>::has_rhw)
        out.rhw = a.rhw + t * (b.rhw - a.rhw);
    out.tu = a.tu + t * (b.tu - a.tu);
    out.tv = a.tv + t * (b.tv - a.tv);
    out.tu2 = a.tu2 + t * (b.tu2 - a.tu2);
    out.tv2 = a.tv2 + t * (b.tv2 - a.tv2);
    if (a.diffuse != b.diffuse) {
        D3DCOLOR c = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            float ca = float((a.diffuse >> shift) & 0xFF), cb = float((b.diffuse >> shift) & 0xFF);
            int v = int(ca + t * (cb - ca));
            c |= D3DCOLOR(std::clamp(v, 0, 255)) << shift;
        }
        out.diffuse = c;
    }
    out.specular = a.specular;
    return out;
}

namespace detail {
template <class V, class Inside>
void clip_polygon(ClipCoord c, float bound, const VertexList<V>& in, VertexList<V>& out,
                  Inside inside) {
    out.clear();
    const int n = in.count();
    if (n < 2)
        return;
    for (int i = 0; i < n; ++i) {
        const V& a = in[i == 0 ? n - 1 : i - 1];
        const V& b = in[i];
        float ca = clip_coordinate(a, c), cb = clip_coordinate(b, c);
        bool a_in = inside(ca), b_in = inside(cb);
        if (a_in && b_in) {
            out.push_back(b);
        } else if (a_in != b_in) {
            out.push_back(lerp_vertex(a, b, (bound - ca) / (cb - ca)));
            if (b_in)
                out.push_back(b);
        }
    }
}
}  // namespace detail

// Keeps the part where the coordinate is at or above the bound.
template <class V>
void clip_polygon_min(ClipCoord c, float bound, const VertexList<V>& in, VertexList<V>& out) {
    detail::clip_polygon(c, bound, in, out, [bound](float v) { return v >= bound; });
}

// Keeps the part where the coordinate is below the bound.
template <class V>
void clip_polygon_max(ClipCoord c, float bound, const VertexList<V>& in, VertexList<V>& out) {
    detail::clip_polygon(c, bound, in, out, [bound](float v) { return v < bound; });
}

// Clips the list in place to tu and tv in [0, 1).
template <class V>
void clip_polygon_to_unit_uv(VertexList<V>& list) {
    VertexList<V> other;
    clip_polygon_min(ClipCoord::tu, 0.0f, list, other);
    clip_polygon_min(ClipCoord::tv, 0.0f, other, list);
    clip_polygon_max(ClipCoord::tu, 1.0f, list, other);
    clip_polygon_max(ClipCoord::tv, 1.0f, other, list);
}

// Clips a screen-space polygon to the rectangle (x, y, width, height) in place and, when
// more than two vertices remain, draws it from memory as a triangle fan.
void clip_polygon_to_rect(int x, int y, int width, int height, VertexList<_D3DTLVERTEX>& list,
                          Device& device);

}  // namespace kolta::g::d3d
