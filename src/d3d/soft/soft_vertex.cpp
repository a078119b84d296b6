#include "d3d/soft/soft_vertex.h"

#include <cmath>

namespace kolta::g::d3d::soft {

D3DMATRIX identity() {
    D3DMATRIX m;
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

uint32_t float_bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

float bits_float(DWORD u) {
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

void mul_row(const float in[4], const D3DMATRIX& m, float out[4]) {
    for (int j = 0; j < 4; ++j)
        out[j] = in[0] * m.m[0][j] + in[1] * m.m[1][j] + in[2] * m.m[2][j] + in[3] * m.m[3][j];
}

D3DMATRIX mul(const D3DMATRIX& a, const D3DMATRIX& b) {
    D3DMATRIX r;
    for (int i = 0; i < 4; ++i)
        mul_row(a.m[i], b, r.m[i]);
    return r;
}

Fetch layout(DWORD fvf) {
    Fetch f{fvf, (fvf & D3DFVF_POSITION_MASK) != D3DFVF_XYZRHW};
    int at = (fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW ? 16 : 12;
    if (fvf & D3DFVF_NORMAL)
        at += 12;
    if (fvf & D3DFVF_DIFFUSE) {
        f.diffuse_at = at;
        at += 4;
    }
    if (fvf & D3DFVF_SPECULAR) {
        f.specular_at = at;
        at += 4;
    }
    f.tex_count = int((fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT);
    f.tex_at = at;
    return f;
}

CVtx lerp(const CVtx& a, const CVtx& b, float t) {
    CVtx r;
    for (int i = 0; i < 4; ++i)
        r.c[i] = a.c[i] + t * (b.c[i] - a.c[i]);
    for (int k = 0; k < kAttrs; ++k)
        r.attr[k] = a.attr[k] + t * (b.attr[k] - a.attr[k]);
    return r;
}

int clip_near(const CVtx* in, int n, CVtx* out) {
    CVtx tmp[8];
    int m = 0;
    auto dz = [](const CVtx& v) { return v.c[2]; };
    for (int i = 0; i < n; ++i) {
        const CVtx &a = in[(i + n - 1) % n], &b = in[i];
        bool ain = dz(a) >= 0, bin = dz(b) >= 0;
        if (ain != bin)
            tmp[m++] = lerp(a, b, dz(a) / (dz(a) - dz(b)));
        if (bin)
            tmp[m++] = b;
    }
    const float min_w = 1e-6f;
    int k = 0;
    for (int i = 0; i < m; ++i) {
        const CVtx &a = tmp[(i + m - 1) % m], &b = tmp[i];
        bool ain = a.c[3] >= min_w, bin = b.c[3] >= min_w;
        if (ain != bin)
            out[k++] = lerp(a, b, (a.c[3] - min_w) / (a.c[3] - b.c[3]));
        if (bin)
            out[k++] = b;
    }
    return k;
}

}  // namespace kolta::g::d3d::soft
