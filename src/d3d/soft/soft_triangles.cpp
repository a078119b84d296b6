#include "d3d/soft/soft_primitives.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "d3d/soft/soft_spans.h"
#include "d3d/soft/soft_textured.h"

namespace kolta::g::d3d::soft {

namespace {

// The three edge functions of a triangle in snapped coordinates. Edge k runs from vertex
// k to vertex k+1; at pixel (px, py) it is E = dx (py kSub - Y) - dy (px kSub - X), and
// the pixel is inside when E >= 0 on top and left edges and E > 0 on the others.
struct Edges {
    int64_t X[3], Y[3], dx[3], dy[3], bias[3];

    int64_t at(int k, int64_t px, int64_t py) const { return dx[k] * (py * kSub - Y[k]) - dy[k] * (px * kSub - X[k]); }

    // The pixels of row py inside all three edges, within [px0, px1): [start, end), exact
    // to the per-pixel test (a triangle covers one run per row).
    bool span(int64_t py, int64_t px0, int64_t px1, int64_t& start, int64_t& end) const {
        int64_t lo = px0, hi = px1 - 1;
        for (int k = 0; k < 3; ++k) {
            // E + bias >= 0  <=>  n >= a px, with n and a below.
            const int64_t n = dx[k] * (py * kSub - Y[k]) + dy[k] * X[k] + bias[k];
            const int64_t a = dy[k] * kSub;
            if (a > 0)
                hi = std::min(hi, floor_div(n, a));
            else if (a < 0)
                lo = std::max(lo, ceil_div(-n, -a));
            else if (n < 0)
                return false;
        }
        start = lo;
        end = hi + 1;
        return start < end;
    }
};

void raster_triangle(Pipeline& p, const SVtx& a, const SVtx& b0, const SVtx& c0, DWORD cull) {
    Edges ed;
    int64_t* X = ed.X;
    int64_t* Y = ed.Y;
    X[0] = snap(a.x), X[1] = snap(b0.x), X[2] = snap(c0.x);
    Y[0] = snap(a.y), Y[1] = snap(b0.y), Y[2] = snap(c0.y);
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (area == 0)
        return;
    // Positive area is clockwise on the screen (y grows downwards).
    if ((cull == D3DCULL_CW && area > 0) || (cull == D3DCULL_CCW && area < 0))
        return;
    const SVtx* v[3] = {&a, &b0, &c0};
    if (area < 0) {
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        std::swap(v[1], v[2]);
        area = -area;
    }
    choose_filters(p, *v[0], *v[1], *v[2]);
    int64_t minx = std::min({X[0], X[1], X[2]}), maxx = std::max({X[0], X[1], X[2]});
    int64_t miny = std::min({Y[0], Y[1], Y[2]}), maxy = std::max({Y[0], Y[1], Y[2]});
    int64_t px0 = std::max<int64_t>(ceil_div(minx, kSub), p.clip.left);
    int64_t px1 = std::min<int64_t>(floor_div(maxx, kSub) + 1, p.clip.right);
    int64_t py0 = std::max<int64_t>(ceil_div(miny, kSub), p.clip.top);
    int64_t py1 = std::min<int64_t>(floor_div(maxy, kSub) + 1, p.clip.bottom);
    if (px0 >= px1 || py0 >= py1)
        return;
    for (int k = 0; k < 3; ++k) {
        int j = (k + 1) % 3;
        ed.dx[k] = X[j] - X[k];
        ed.dy[k] = Y[j] - Y[k];
        bool top_left = (ed.dy[k] == 0 && ed.dx[k] > 0) || ed.dy[k] < 0;
        ed.bias[k] = top_left ? 0 : -1;
    }
    bool one_color = p.fast_paths;
    for (int k = 0; k < 4; ++k)
        one_color = one_color && v[0]->attr[k] == v[1]->attr[k] && v[0]->attr[k] == v[2]->attr[k];
    const uint32_t shared_diffuse = to_color(v[0]->attr);
    // A triangle of one colour that maps pixels one to one onto texels (half of an
    // unscaled sprite quad), or reads no texture at all, goes through the span kernels.
    Span span;
    if (unscaled_single_color(p, *v[0], *v[1], *v[2], span) || (one_color && make_solid_span(p, shared_diffuse, span))) {
        for (int64_t py = py0; py < py1; ++py) {
            int64_t start, end;
            if (!ed.span(py, px0, px1, start, end))
                continue;
            if (p.veil)
                draw_span(*p.veil, int(py), int(start), int(end));
            draw_span(span, int(py), int(start), int(end));
        }
        return;
    }
    // Attributes premultiplied by 1/w for perspective-correct interpolation.
    float A[3][kAttrs], Q[3];
    for (int i = 0; i < 3; ++i) {
        Q[i] = v[i]->rhw;
        for (int k = 0; k < kAttrs; ++k)
            A[i][k] = v[i]->attr[k] * v[i]->rhw;
    }
    const double inv_area = 1.0 / double(area);
    // Textured triangles of one colour: whole rows interpolated, sampled and blended at
    // once. Their edge values stay below 2^52 while positions stay within 2^24 steps.
    constexpr int64_t kNear = int64_t(1) << 24;
    bool near = true;
    for (int k = 0; k < 3; ++k)
        near = near && std::abs(X[k]) < kNear && std::abs(Y[k]) < kNear;
    TexturedRows rows;
    if (one_color && near &&
        make_textured_rows(p, v, shared_diffuse, area, ed.dy[0] * kSub, ed.dy[2] * kSub, int64_t(1) << 51, rows)) {
        for (int64_t py = py0; py < py1; ++py) {
            int64_t start, end;
            if (ed.span(py, px0, px1, start, end))
                draw_textured_row(rows, int(py), int(start), int(end), ed.at(0, start, py), ed.at(2, start, py));
        }
        return;
    }
    // Only the attributes the pixels read are interpolated. A colour shared by the three
    // vertices is whole numbers that interpolation would only give back (rounded), so it
    // is taken as it is.
    int used[kAttrs], n_used = 0;
    const uint32_t* diffuse_of_all = one_color ? &shared_diffuse : nullptr;
    for (int k = 0; k < 4 && !one_color; ++k)
        used[n_used++] = k;
    bool set_used[kSets] = {};
    for (int i = 0; i < p.stage_count; ++i)
        set_used[p.stages[i].coord_set] = true;
    for (int set = 0; set < kSets; ++set)
        if (set_used[set]) {
            used[n_used++] = 4 + 2 * set;
            used[n_used++] = 5 + 2 * set;
        }
    if (p.fog)
        used[n_used++] = kFog;
    float attr[kAttrs] = {};
    attr[kFog] = 1.0f;
    for (int64_t py = py0; py < py1; ++py) {
        int64_t start, end;
        if (!ed.span(py, px0, px1, start, end))
            continue;
        if (p.veil)
            draw_span(*p.veil, int(py), int(start), int(end));
        int64_t e0 = ed.at(0, start, py), e2 = ed.at(2, start, py);
        const int64_t step0 = ed.dy[0] * kSub, step2 = ed.dy[2] * kSub;
        for (int64_t px = start; px < end; ++px, e0 -= step0, e2 -= step2) {
            // Weight of a vertex: the edge opposite it over the area.
            float l1 = float(double(e2) * inv_area), l2 = float(double(e0) * inv_area);
            float l0 = 1.0f - l1 - l2;
            float q = l0 * Q[0] + l1 * Q[1] + l2 * Q[2];
            float iq = q != 0.0f ? 1.0f / q : 0.0f;
            for (int j = 0; j < n_used; ++j) {
                const int k = used[j];
                attr[k] = (l0 * A[0][k] + l1 * A[1][k] + l2 * A[2][k]) * iq;
            }
            shade(p, int(px), int(py), attr, diffuse_of_all);
        }
    }
}

// Lines light one pixel per step along their major axis, from the first vertex's pixel
// to the last one's (the last one only with D3DRS_LASTPIXEL).
void raster_line(Pipeline& p, const SVtx& a, const SVtx& b) {
    for (int i = 0; i < p.stage_count; ++i)
        p.stages[i].linear = p.stages[i].mag_filter == D3DTEXF_LINEAR;
    float ddx = b.x - a.x, ddy = b.y - a.y;
    bool x_major = std::fabs(ddx) >= std::fabs(ddy);
    float start = x_major ? a.x : a.y, end = x_major ? b.x : b.y;
    auto round_half_down = [](float f) {
        return f == f ? int(std::ceil(std::clamp(f, -4.0e6f, 4.0e6f) - 0.5f)) : 0;
    };
    int s = round_half_down(start), e = round_half_down(end);
    if (s == e && !p.last_pixel)
        return;
    int step = e >= s ? 1 : -1;
    // The pixels from s to e (e only with D3DRS_LASTPIXEL), limited to the clip range
    // along the major axis; each is drawn once, so the walking order does not matter.
    int last = p.last_pixel ? e : e - step;
    int lo = std::min(s, last), hi = std::max(s, last);
    lo = std::max(lo, x_major ? int(p.clip.left) : int(p.clip.top));
    hi = std::min(hi, (x_major ? int(p.clip.right) : int(p.clip.bottom)) - 1);
    float length = end - start;
    float attr[kAttrs];
    for (int i = lo; i <= hi; ++i) {
        float t = length != 0.0f ? std::clamp((float(i) - start) / length, 0.0f, 1.0f) : 0.0f;
        float minor = x_major ? a.y + t * ddy : a.x + t * ddx;
        int m = round_half_down(minor);
        int x = x_major ? i : m, y = x_major ? m : i;
        if (x < p.clip.left || x >= p.clip.right || y < p.clip.top || y >= p.clip.bottom)
            continue;
        float qa = a.rhw * (1 - t), qb = b.rhw * t, q = qa + qb;
        for (int k = 0; k < kAttrs; ++k)
            attr[k] = q != 0.0f ? (a.attr[k] * qa + b.attr[k] * qb) / q : a.attr[k];
        shade(p, x, y, attr);
    }
}

// The screen-space primitives of one triangle: near-clipped into a fan, wireframe
// triangles (culled here, by the winding on the screen) as their three edges.
void assemble_triangle(const Pipeline& p, const VertexProcessor& vp, const uint8_t* a, const uint8_t* b,
                       const uint8_t* c, PrimitiveList& out) {
    const bool wire = p.fill_mode == D3DFILL_WIREFRAME;
    SVtx s[8];
    int n;
    if (!vp.f.transformed) {
        vp.screen(a, s[0]);
        vp.screen(b, s[1]);
        vp.screen(c, s[2]);
        n = 3;
    } else {
        CVtx cv[3], clipped[8];
        vp.clip(a, cv[0]);
        vp.clip(b, cv[1]);
        vp.clip(c, cv[2]);
        n = clip_near(cv, 3, clipped);
        for (int i = 0; i < n; ++i)
            vp.project(clipped[i], s[i]);
    }
    for (int i = 1; i + 1 < n; ++i) {
        if (wire) {
            float area = (s[i].x - s[0].x) * (s[i + 1].y - s[0].y) - (s[i].y - s[0].y) * (s[i + 1].x - s[0].x);
            if ((p.cull == D3DCULL_CW && area > 0) || (p.cull == D3DCULL_CCW && area < 0))
                continue;
            out.add(PrimitiveList::line, {&s[0], &s[i]});
            out.add(PrimitiveList::line, {&s[i], &s[i + 1]});
            out.add(PrimitiveList::line, {&s[i + 1], &s[0]});
        } else {
            out.add(PrimitiveList::triangle, {&s[0], &s[i], &s[i + 1]});
        }
    }
}

void assemble_line(const VertexProcessor& vp, const uint8_t* a, const uint8_t* b, PrimitiveList& out) {
    SVtx s[2];
    if (!vp.f.transformed) {
        vp.screen(a, s[0]);
        vp.screen(b, s[1]);
    } else {
        CVtx cv[2];
        vp.clip(a, cv[0]);
        vp.clip(b, cv[1]);
        for (int i = 0; i < 2; ++i)
            if (cv[i].c[2] < 0 || cv[i].c[3] <= 0)
                return;  // lines crossing the near plane are dropped
        vp.project(cv[0], s[0]);
        vp.project(cv[1], s[1]);
    }
    out.add(PrimitiveList::line, {&s[0], &s[1]});
}

// A screen-space quad in strip order (a, b, c, d): the two triangles (a, b, c) and
// (c, b, d), which the quad path may draw row by row.
void assemble_quad(const VertexProcessor& vp, const uint8_t* a, const uint8_t* b, const uint8_t* c,
                   const uint8_t* d, PrimitiveList& out) {
    SVtx q[4];
    vp.screen(a, q[0]);
    vp.screen(b, q[1]);
    vp.screen(c, q[2]);
    vp.screen(d, q[3]);
    out.add(PrimitiveList::quad, {&q[0], &q[1], &q[2], &q[3]});
}

}  // namespace

void PrimitiveList::add(Kind kind, std::initializer_list<const SVtx*> v) {
    kinds.push_back(kind);
    starts.push_back(uint32_t(vertices.size()));
    Rows r{std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    bool nan = false;
    for (const SVtx* s : v) {
        vertices.push_back(*s);
        r.top = std::min(r.top, s->y);
        r.bottom = std::max(r.bottom, s->y);
        nan = nan || s->y != s->y;
    }
    if (nan)
        r = {-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    rows.push_back(r);
}

void PrimitiveList::pop_back() {
    vertices.resize(starts.back());
    kinds.pop_back();
    starts.pop_back();
    rows.pop_back();
}

void PrimitiveList::clear() {
    kinds.clear();
    starts.clear();
    vertices.clear();
    rows.clear();
}

uint64_t vertices_needed(D3DPRIMITIVETYPE type, UINT count) {
    switch (type) {
    case D3DPT_POINTLIST:
        return count;
    case D3DPT_LINELIST:
        return 2ull * count;
    case D3DPT_LINESTRIP:
        return count + 1ull;
    case D3DPT_TRIANGLELIST:
        return 3ull * count;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        return count + 2ull;
    default:
        return 0;
    }
}

void assemble_primitives(const Pipeline& p, const VertexProcessor& vp, D3DPRIMITIVETYPE type, UINT count,
                         const uint8_t* data, UINT stride, PrimitiveList& out) {
    auto at = [&](uint64_t i) { return data + i * stride; };
    const bool quads = !vp.f.transformed && p.fill_mode != D3DFILL_WIREFRAME;
    switch (type) {
    case D3DPT_POINTLIST:
        for (UINT i = 0; i < count; ++i)
            assemble_line(vp, at(i), at(i), out);
        break;
    case D3DPT_LINELIST:
        for (UINT i = 0; i < count; ++i)
            assemble_line(vp, at(2ull * i), at(2ull * i + 1), out);
        break;
    case D3DPT_LINESTRIP:
        for (UINT i = 0; i < count; ++i)
            assemble_line(vp, at(i), at(i + 1ull), out);
        break;
    case D3DPT_TRIANGLELIST:
        for (UINT i = 0; i < count; ++i) {
            const uint8_t* a = at(3ull * i);
            const uint8_t* b = at(3ull * i + 1);
            const uint8_t* c = at(3ull * i + 2);
            // Batched sprites arrive as pairs (a, b, c), (c, b, d).
            if (quads && p.fast_paths && i + 1 < count && std::memcmp(c, at(3ull * i + 3), stride) == 0 &&
                std::memcmp(b, at(3ull * i + 4), stride) == 0) {
                assemble_quad(vp, a, b, c, at(3ull * i + 5), out);
                ++i;
                continue;
            }
            assemble_triangle(p, vp, a, b, c, out);
        }
        break;
    case D3DPT_TRIANGLESTRIP:
        if (count == 2 && quads) {
            assemble_quad(vp, at(0), at(1), at(2), at(3), out);
            break;
        }
        for (UINT i = 0; i < count; ++i) {
            // Every second triangle of a strip is reversed to keep the winding.
            if (i % 2 == 0)
                assemble_triangle(p, vp, at(i), at(i + 1ull), at(i + 2ull), out);
            else
                assemble_triangle(p, vp, at(i + 1ull), at(i), at(i + 2ull), out);
        }
        break;
    case D3DPT_TRIANGLEFAN:
        for (UINT i = 0; i < count; ++i)
            assemble_triangle(p, vp, at(0), at(i + 1ull), at(i + 2ull), out);
        break;
    default:
        break;
    }
}

void raster_primitives(Pipeline& p, const PrimitiveList& list, size_t first, size_t count) {
    // A band of a frame skips the primitives that lie wholly above or below its rows (a
    // row of slack each way; NaN positions are never skipped).
    const float above = float(p.clip.top) - 1.0f, below = float(p.clip.bottom) + 1.0f;
    for (size_t i = first; i < first + count; ++i) {
        const PrimitiveList::Rows rows = list.rows[i];
        if (rows.bottom < above || rows.top > below)
            continue;
        const SVtx* v = list.vertices.data() + list.starts[i];
        switch (list.kinds[i]) {
        case PrimitiveList::triangle:
            raster_triangle(p, v[0], v[1], v[2], p.cull);
            break;
        case PrimitiveList::line:
            raster_line(p, v[0], v[1]);
            break;
        default:
            if (!try_fast_quad(p, v)) {
                raster_triangle(p, v[0], v[1], v[2], p.cull);
                raster_triangle(p, v[2], v[1], v[3], p.cull);
            }
            break;
        }
    }
}

int band_count(int workers, int64_t rows, int64_t pixels) {
    // Below these a draw is done before the threads would have started on it.
    constexpr int64_t kMinPixels = 48 * 1024, kMinRows = 16;
    if (workers <= 1 || pixels < kMinPixels || rows < 2 * kMinRows)
        return 1;
    return int(std::min<int64_t>(workers, rows / kMinRows));
}

int frame_band_count(int workers, int64_t rows, int64_t pixels, int64_t min_pixels) {
    if (pixels < min_pixels)
        return 1;
    return band_count(workers, rows, pixels);
}

}  // namespace kolta::g::d3d::soft
