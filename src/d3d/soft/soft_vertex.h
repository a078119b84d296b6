#pragma once
// Vertex fetch and transform of the software device: the vertex layouts of a flexible
// vertex format, world-view-projection with the viewport, fog factors, texture
// transforms and clipping against the near plane. Internal to the software device.
#include <cstdint>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "d3d/soft/soft_color.h"
#include "d3d/soft/soft_raster.h"

namespace kolta::g::d3d::soft {

constexpr int kSub = 256;  // sub-pixel steps per pixel of snapped positions
constexpr int kSets = 4;   // texture coordinate sets carried through the pipeline
constexpr int kAttrs = 4 + 2 * kSets + 1;  // a, r, g, b; u, v per set; fog factor
constexpr int kFog = kAttrs - 1;

D3DMATRIX identity();
uint32_t float_bits(float f);
float bits_float(DWORD u);

// A vertex after transform: screen position, 1/w and the attributes.
struct SVtx {
    float x, y, z, rhw;
    float attr[kAttrs];
};

// A vertex in clip space, before the perspective division.
struct CVtx {
    float c[4];
    float attr[kAttrs];
};

void mul_row(const float in[4], const D3DMATRIX& m, float out[4]);
D3DMATRIX mul(const D3DMATRIX& a, const D3DMATRIX& b);

struct Fetch {
    DWORD fvf;
    bool transformed;  // positions need world, view, projection and viewport
    int diffuse_at = -1, specular_at = -1, tex_at = -1, tex_count = 0;
};

Fetch layout(DWORD fvf);

inline float read_float(const uint8_t* p) {
    float f;
    std::memcpy(&f, p, 4);
    return f;
}

inline uint32_t read_u32(const uint8_t* p) {
    uint32_t u;
    std::memcpy(&u, p, 4);
    return u;
}

struct VertexProcessor {
    RasterState& st;
    Fetch f;
    D3DMATRIX world_view, wvp;
    bool fog_table, fog_vertex, range_fog;
    float density;
    bool texture_transform[8] = {};

    VertexProcessor(RasterState& s) : st(s), f(layout(s.fvf)) {
        // Screen-space vertices go through no matrix.
        if (f.transformed) {
            world_view = mul(st.world, st.view);
            wvp = mul(world_view, st.projection);
        }
        fog_table = st.render[D3DRS_FOGTABLEMODE] != D3DFOG_NONE;
        fog_vertex = st.render[D3DRS_FOGVERTEXMODE] != D3DFOG_NONE;
        range_fog = st.render[D3DRS_RANGEFOGENABLE] != 0;
        density = bits_float(st.render[D3DRS_FOGDENSITY]);
        for (int i = 0; i < 8; ++i)
            texture_transform[i] = (st.stage[i][D3DTSS_TEXTURETRANSFORMFLAGS] & 0xFF) != 0;
    }

    void attributes(const uint8_t* v, float* attr) const {
        uint32_t diffuse = f.diffuse_at >= 0 ? read_u32(v + f.diffuse_at) : 0xFFFFFFFFu;
        attr[0] = float(ch(diffuse, 24));
        attr[1] = float(ch(diffuse, 16));
        attr[2] = float(ch(diffuse, 8));
        attr[3] = float(ch(diffuse, 0));
        for (int i = 0; i < kSets; ++i) {
            bool present = i < f.tex_count;
            attr[4 + 2 * i] = present ? read_float(v + f.tex_at + 8 * i) : 0.0f;
            attr[5 + 2 * i] = present ? read_float(v + f.tex_at + 8 * i + 4) : 0.0f;
        }
        attr[kFog] = 1.0f;
    }

    float fog_factor(float depth, float range, uint32_t specular) const {
        if (fog_table)
            return std::exp(-std::fabs(depth) * density);
        if (fog_vertex) {
            if (!f.transformed)
                return float(ch(specular, 24)) / 255.0f;
            return std::exp(-(range_fog ? range : std::fabs(depth)) * density);
        }
        return 1.0f;
    }

    // Texture transforms of the 3-D path: (u, v, 1, 0) times the stage's matrix.
    void transform_texture_coords(float* attr) const {
        for (int i = 0; i < 8; ++i) {
            if (!texture_transform[i])
                continue;
            int set = int(st.stage[i][D3DTSS_TEXCOORDINDEX] & 0xFFFF) % kSets;
            float in[4] = {attr[4 + 2 * set], attr[5 + 2 * set], 1.0f, 0.0f}, out[4];
            mul_row(in, st.texture_transform[i], out);
            attr[4 + 2 * set] = out[0];
            attr[5 + 2 * set] = out[1];
        }
    }

    void screen(const uint8_t* v, SVtx& out) const {
        out.x = read_float(v);
        out.y = read_float(v + 4);
        out.z = read_float(v + 8);
        out.rhw = read_float(v + 12);
        attributes(v, out.attr);
        uint32_t specular = f.specular_at >= 0 ? read_u32(v + f.specular_at) : 0;
        out.attr[kFog] = fog_factor(out.rhw != 0.0f ? 1.0f / out.rhw : 0.0f, 0.0f, specular);
    }

    void clip(const uint8_t* v, CVtx& out) const {
        float p[4] = {read_float(v), read_float(v + 4), read_float(v + 8), 1.0f}, eye[4];
        mul_row(p, world_view, eye);
        mul_row(p, wvp, out.c);
        attributes(v, out.attr);
        transform_texture_coords(out.attr);
        float range = std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2]);
        out.attr[kFog] = fog_factor(eye[2], range, 0);
    }

    void project(const CVtx& c, SVtx& out) const {
        const D3DVIEWPORT9& vp = st.viewport;
        float iw = 1.0f / c.c[3];
        out.x = float(vp.X) + (1.0f + c.c[0] * iw) * float(vp.Width) * 0.5f;
        out.y = float(vp.Y) + (1.0f - c.c[1] * iw) * float(vp.Height) * 0.5f;
        out.z = vp.MinZ + c.c[2] * iw * (vp.MaxZ - vp.MinZ);
        out.rhw = iw;
        std::memcpy(out.attr, c.attr, sizeof out.attr);
    }
};

CVtx lerp(const CVtx& a, const CVtx& b, float t);
// Clips a polygon in clip space to z >= 0 and w >= a small positive bound.
int clip_near(const CVtx* in, int n, CVtx* out);

// Positions snapped to 1/kSub pixel, and integer division rounding up or down.
inline int64_t snap(float f) {
    if (!(f == f))
        return 0;
    f = std::clamp(f, -4.0e6f, 4.0e6f);
    return int64_t(std::lround(double(f) * kSub));
}

inline int64_t ceil_div(int64_t a, int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }
inline int64_t floor_div(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace kolta::g::d3d::soft
