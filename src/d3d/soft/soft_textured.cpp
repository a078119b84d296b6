#include "d3d/soft/soft_textured.h"

#include <emmintrin.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "d3d/soft/soft_row_kernels.h"
#include "d3d/soft/soft_textured_kernels.h"
#include "d3d/soft/soft_vertex.h"

namespace kolta::g::d3d::soft {

namespace {

constexpr int kLanes = 4;

// Texture coordinates of n pixels from the edge values at the first one, lane by lane the
// operations of raster_triangle's per-pixel loop (l1 from edge 2, l2 from edge 0). The
// edge values are whole numbers below 2^53, exact in doubles.
void interpolate(const TexturedRows& r, int64_t e0, int64_t e2, int n, float* u, float* v) {
    const __m128d ia = _mm_set1_pd(r.inv_area);
    const double s0 = double(r.step0), s2 = double(r.step2);
    __m128d e0a = _mm_set_pd(double(e0) - s0, double(e0)), e0b = _mm_set_pd(double(e0) - 3 * s0, double(e0) - 2 * s0);
    __m128d e2a = _mm_set_pd(double(e2) - s2, double(e2)), e2b = _mm_set_pd(double(e2) - 3 * s2, double(e2) - 2 * s2);
    const __m128d step0 = _mm_set1_pd(4 * s0), step2 = _mm_set1_pd(4 * s2);
    const __m128 one = _mm_set1_ps(1.0f), zero = _mm_setzero_ps();
    const __m128 q0 = _mm_set1_ps(r.q[0]), q1 = _mm_set1_ps(r.q[1]), q2 = _mm_set1_ps(r.q[2]);
    const __m128 u0 = _mm_set1_ps(r.u[0]), u1 = _mm_set1_ps(r.u[1]), u2 = _mm_set1_ps(r.u[2]);
    const __m128 v0 = _mm_set1_ps(r.v[0]), v1 = _mm_set1_ps(r.v[1]), v2 = _mm_set1_ps(r.v[2]);
    for (int i = 0; i < n; i += kLanes) {
        const __m128 l1 = _mm_movelh_ps(_mm_cvtpd_ps(_mm_mul_pd(e2a, ia)), _mm_cvtpd_ps(_mm_mul_pd(e2b, ia)));
        const __m128 l2 = _mm_movelh_ps(_mm_cvtpd_ps(_mm_mul_pd(e0a, ia)), _mm_cvtpd_ps(_mm_mul_pd(e0b, ia)));
        const __m128 l0 = _mm_sub_ps(_mm_sub_ps(one, l1), l2);
        const __m128 q = _mm_add_ps(_mm_add_ps(_mm_mul_ps(l0, q0), _mm_mul_ps(l1, q1)), _mm_mul_ps(l2, q2));
        // 1/q, or 0 where q is 0 (NaN stays NaN, as in the per-pixel loop).
        const __m128 iq = _mm_and_ps(_mm_div_ps(one, q), _mm_cmpneq_ps(q, zero));
        const __m128 uu = _mm_add_ps(_mm_add_ps(_mm_mul_ps(l0, u0), _mm_mul_ps(l1, u1)), _mm_mul_ps(l2, u2));
        const __m128 vv = _mm_add_ps(_mm_add_ps(_mm_mul_ps(l0, v0), _mm_mul_ps(l1, v1)), _mm_mul_ps(l2, v2));
        _mm_storeu_ps(u + i, _mm_mul_ps(uu, iq));
        _mm_storeu_ps(v + i, _mm_mul_ps(vv, iq));
        e0a = _mm_sub_pd(e0a, step0);
        e0b = _mm_sub_pd(e0b, step0);
        e2a = _mm_sub_pd(e2a, step2);
        e2b = _mm_sub_pd(e2b, step2);
    }
}

// Coordinates past 1e6 (and NaN) read as 0, as sample() takes them.
inline __m128 sane(__m128 c) {
    const __m128 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.0f), c);
    return _mm_and_ps(c, _mm_cmplt_ps(magnitude, _mm_set1_ps(1.0e6f)));
}

// floor_to_int of finite lanes: clamped to +-1e9, then floored.
inline __m128i floor_lanes(__m128 f) {
    f = _mm_min_ps(_mm_max_ps(f, _mm_set1_ps(-1.0e9f)), _mm_set1_ps(1.0e9f));
    const __m128i t = _mm_cvttps_epi32(f);
    // Truncation rounds negative values up: one less where it did.
    return _mm_add_epi32(t, _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(t), f)));
}

// Whether every lane lies in [0, limit].
inline bool all_within(__m128i x, int limit) {
    const __m128i outside = _mm_or_si128(_mm_cmplt_epi32(x, _mm_setzero_si128()), _mm_cmpgt_epi32(x, _mm_set1_epi32(limit)));
    return _mm_movemask_epi8(outside) == 0;
}

// Two bilinear mixes at once, the same bits as bilinear(): rows t0 and t1 (each pointing
// at its top-left texel; the bottom row is pitch texels further), weights fx, fy.
inline void bilinear2(const uint32_t* t0, const uint32_t* t1, size_t pitch, int fx0, int fy0, int fx1, int fy1,
                      uint32_t* out) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t0)),
                                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t1)));
    const __m128i bottom = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t0 + pitch)),
                                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t1 + pitch)));
    const __m128i wx0 = _mm_set1_epi32(fx0 << 16 | (256 - fx0)), wx1 = _mm_set1_epi32(fx1 << 16 | (256 - fx1));
    const __m128i wy0 = _mm_set1_epi32(fy0 << 16 | (256 - fy0)), wy1 = _mm_set1_epi32(fy1 << 16 | (256 - fy1));
    // Each channel of the left texel beside the same channel of the right one, times
    // (256 - fx, fx): the horizontal mix of a row, at most 65280.
    auto across = [&](__m128i pair, __m128i w) {
        return _mm_madd_epi16(_mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8)), w);
    };
    const __m128i bias = _mm_set1_epi32(32768);
    const __m128i top0 = _mm_sub_epi32(across(_mm_unpacklo_epi8(top, zero), wx0), bias);
    const __m128i top1 = _mm_sub_epi32(across(_mm_unpackhi_epi8(top, zero), wx1), bias);
    const __m128i bottom0 = _mm_sub_epi32(across(_mm_unpacklo_epi8(bottom, zero), wx0), bias);
    const __m128i bottom1 = _mm_sub_epi32(across(_mm_unpackhi_epi8(bottom, zero), wx1), bias);
    // Less 32768 the rows fit signed 16 bits; the vertical mix adds 32768 x 256 back.
    const __m128i tops = _mm_packs_epi32(top0, top1), bottoms = _mm_packs_epi32(bottom0, bottom1);
    const __m128i back = _mm_set1_epi32(32768 * 256 + 32768);
    const __m128i v0 = _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(tops, bottoms), wy0), back), 16);
    const __m128i v1 = _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(tops, bottoms), wy1), back), 16);
    const __m128i words = _mm_packs_epi32(v0, v1);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(words, words));
}

// Lanes of i0 past [0, limit] moved onto it, in SSE2.
inline __m128i clamp_lanes(__m128i i0, int limit, __m128i& before, __m128i& past) {
    before = _mm_cmplt_epi32(i0, _mm_setzero_si128());
    past = _mm_cmpgt_epi32(i0, _mm_set1_epi32(limit));
    i0 = _mm_andnot_si128(before, i0);
    return _mm_or_si128(_mm_and_si128(past, _mm_set1_epi32(limit)), _mm_andnot_si128(past, i0));
}

// For a texture side of at least two texels under clamped addressing: lanes before the
// first texel pair take it with weight 0 (all on the first texel), lanes past the last
// pair take it with weight 256 (all on the last texel) - the same bits as reading the
// edge texel twice.
inline void clamp_to_pair(__m128i& i0, __m128i& f, int size) {
    if (size < 2)
        return;
    __m128i before, past;
    i0 = clamp_lanes(i0, size - 2, before, past);
    f = _mm_andnot_si128(before, f);
    f = _mm_or_si128(_mm_and_si128(past, _mm_set1_epi32(256)), _mm_andnot_si128(past, f));
}

// Samples n pixels at (u, v) into out: four at a time by whole-texel offsets where all
// four read texels inside the texture (clamped addressing moves them there), else through
// sample().
void sample_row(const StageSetup& s, bool clamp_u, bool clamp_v, const float* u, const float* v, int n,
                uint32_t* out) {
    const __m128 w = _mm_set1_ps(float(s.width)), h = _mm_set1_ps(float(s.height));
    const size_t pitch = size_t(s.width);
    alignas(16) int32_t xs[kLanes], ys[kLanes], fxs[kLanes], fys[kLanes];
    for (int i = 0; i < n; i += kLanes) {
        const __m128 uu = sane(_mm_loadu_ps(u + i)), vv = sane(_mm_loadu_ps(v + i));
        const int lanes = std::min(kLanes, n - i);
        if (!s.linear) {
            __m128i x = floor_lanes(_mm_mul_ps(uu, w)), y = floor_lanes(_mm_mul_ps(vv, h));
            __m128i before, past;
            if (clamp_u)
                x = clamp_lanes(x, s.width - 1, before, past);
            if (clamp_v)
                y = clamp_lanes(y, s.height - 1, before, past);
            if (all_within(x, s.width - 1) && all_within(y, s.height - 1)) {
                _mm_store_si128(reinterpret_cast<__m128i*>(xs), x);
                _mm_store_si128(reinterpret_cast<__m128i*>(ys), y);
                for (int k = 0; k < lanes; ++k)
                    out[i + k] = s.texels[size_t(ys[k]) * pitch + size_t(xs[k])];
                continue;
            }
        } else {
            const __m128 half = _mm_set1_ps(0.5f), scale = _mm_set1_ps(256.0f);
            const __m128 fu = _mm_sub_ps(_mm_mul_ps(uu, w), half), fv = _mm_sub_ps(_mm_mul_ps(vv, h), half);
            __m128i x0 = floor_lanes(fu), y0 = floor_lanes(fv);
            if ((clamp_u || all_within(x0, s.width - 1)) && (clamp_v || all_within(y0, s.height - 1))) {
                __m128i fx = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(fu, _mm_cvtepi32_ps(x0)), scale), half));
                __m128i fy = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(fv, _mm_cvtepi32_ps(y0)), scale), half));
                // A weight that rounds to a whole texel moves to the next texel.
                const __m128i x_over = _mm_cmpgt_epi32(fx, _mm_set1_epi32(255));
                const __m128i y_over = _mm_cmpgt_epi32(fy, _mm_set1_epi32(255));
                x0 = _mm_sub_epi32(x0, x_over);
                y0 = _mm_sub_epi32(y0, y_over);
                fx = _mm_andnot_si128(x_over, fx);
                fy = _mm_andnot_si128(y_over, fy);
                if (clamp_u)
                    clamp_to_pair(x0, fx, s.width);
                if (clamp_v)
                    clamp_to_pair(y0, fy, s.height);
                if (all_within(x0, s.width - 2) && all_within(y0, s.height - 2)) {
                    _mm_store_si128(reinterpret_cast<__m128i*>(xs), x0);
                    _mm_store_si128(reinterpret_cast<__m128i*>(ys), y0);
                    _mm_store_si128(reinterpret_cast<__m128i*>(fxs), fx);
                    _mm_store_si128(reinterpret_cast<__m128i*>(fys), fy);
                    auto at = [&](int k) { return s.texels + size_t(ys[k]) * pitch + size_t(xs[k]); };
                    int k = 0;
                    for (; k + 1 < lanes; k += 2)
                        bilinear2(at(k), at(k + 1), pitch, fxs[k], fys[k], fxs[k + 1], fys[k + 1], out + i + k);
                    if (k < lanes) {
                        const uint32_t* t = at(k);
                        out[i + k] = bilinear(t[0], t[1], t[pitch], t[pitch + 1], fxs[k], fys[k]);
                    }
                    continue;
                }
            }
        }
        for (int k = 0; k < lanes; ++k)
            out[i + k] = sample(s, u[i + k], v[i + k]);
    }
}

uint32_t sample_one(const void* stage, float u, float v) { return sample(*static_cast<const StageSetup*>(stage), u, v); }

std::atomic<bool> wide_rows_allowed{true};
std::atomic<bool> runs_allowed{true};
std::atomic<bool> steps_allowed{true};

// Distance of x from the nearest whole number, |x - nearbyint(x)|: the nearest one (ties to
// even) as the default rounding gives it when 2^52 is added and taken away, without the
// library call that keeps the rounding flags, which a row makes four times.
double off_whole(double x) {
    constexpr double kWhole = 4503599627370496.0;  // 2^52: every double past it is whole
    double nearest = x;
    if (std::abs(x) < kWhole)
        nearest = x >= 0 ? (x + kWhole) - kWhole : (x - kWhole) + kWhole;
    return std::abs(x - nearest);
}

// Sets up rows.runs for a point-sampled triangle whose texel coordinates are a whole-texel
// scale of the screen's, unrotated: the coordinates as planes over the snapped vertex
// positions (pixels sample at whole pixel positions), in doubles.
void make_runs(const StageSetup& stage, const SVtx* const v[3], int set, TexturedRows& rows) {
    rows.runs = false;
    rows.steps = false;
    if (stage.width < 1 || stage.height < 1)
        return;
    // Bilinear steps read only texels inside the texture, where no addressing mode moves them.
    const bool linear = stage.linear;
    if (linear ? !steps_allowed.load(std::memory_order_relaxed) : !runs_allowed.load(std::memory_order_relaxed))
        return;
    auto clamps = [](DWORD mode) { return mode != D3DTADDRESS_WRAP && mode != D3DTADDRESS_MIRROR; };
    if (!linear && (!clamps(stage.address_u) || !clamps(stage.address_v)))
        return;
    if (!(rows.q[0] == rows.q[1] && rows.q[0] == rows.q[2]) || !std::isfinite(rows.q[0]) || rows.q[0] == 0.0f)
        return;
    double x[3], y[3], tu[3], tv[3];
    double largest = 0;
    for (int i = 0; i < 3; ++i) {
        x[i] = double(snap(v[i]->x)) / kSub;
        y[i] = double(snap(v[i]->y)) / kSub;
        tu[i] = double(v[i]->attr[4 + 2 * set]) * stage.width;
        tv[i] = double(v[i]->attr[5 + 2 * set]) * stage.height;
        if (!std::isfinite(tu[i]) || !std::isfinite(tv[i]))
            return;
        largest = std::max({largest, std::abs(tu[i]), std::abs(tv[i])});
    }
    // Coordinates far out read as 0 in the sampling: not here.
    if (largest > 1.0e5 * std::min(stage.width, stage.height))
        return;
    const double det = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (det == 0)
        return;
    auto plane = [&](const double* t, double& a, double& b, double& c) {
        a = ((t[1] - t[0]) * (y[2] - y[0]) - (t[2] - t[0]) * (y[1] - y[0])) / det;
        b = ((x[1] - x[0]) * (t[2] - t[0]) - (x[2] - x[0]) * (t[1] - t[0])) / det;
        c = t[0] - a * x[0] - b * y[0];
    };
    double ua, ub, uc, va, vb, vc;
    plane(tu, ua, ub, uc);
    plane(tv, va, vb, vc);
    // Along a row the column grows by about 1/scale a pixel and the row stays; what they
    // drift from that over the triangle's width (the float coordinates of clipped
    // vertices are not exact) widens the margin.
    if (!(ua > 0))
        return;
    const double across = std::max({x[0], x[1], x[2]}) - std::min({x[0], x[1], x[2]}) + 1;
    // The per-pixel path rounds its barycentric weights, coordinates and products to
    // floats: a few float steps of the largest coordinate; far more is allowed here.
    const double rounding = (largest + 1.0) * std::ldexp(1.0, -16) + 1e-6;
    rows.col_x = ua;
    rows.col_y = ub;
    rows.col_c = uc;
    rows.row_x = va;
    rows.row_y = vb;
    rows.row_c = vc;
    if (linear) {
        const double texels = std::nearbyint(ua);
        if (texels < 1 || texels > 8)
            return;
        const double col_drift = std::abs(ua - texels) * across, row_drift = std::abs(va) * across;
        if (col_drift > 1e-3 || row_drift > 1e-3)
            return;
        // A weight is the coordinate's fraction in 1/256: the float steps of the per-pixel
        // path move it by well under a quarter of a unit at these coordinates (about
        // (largest + 1) x 2^-21 texels), which the margin below holds twice.
        const double weight_rounding = (largest + 1.0) * std::ldexp(1.0, -20) + 1e-7;
        rows.step = int(texels);
        rows.col_margin = weight_rounding + col_drift;
        rows.row_margin = weight_rounding + row_drift;
        rows.steps = true;
        return;
    }
    const double pixels = std::nearbyint(1.0 / ua);
    if (pixels < 1 || pixels > 64)
        return;
    const double col_drift = std::abs(ua - 1.0 / pixels) * across, row_drift = std::abs(va) * across;
    if (col_drift > 1e-3 || row_drift > 1e-3)
        return;
    rows.scale = int(pixels);
    rows.col_margin = rounding + col_drift;
    rows.row_margin = rounding + row_drift;
    rows.runs = true;
}

// The texels of pixels [x, x + n) of row y as runs, when the row lies clear of the texel
// edges; false otherwise (nothing written).
bool run_texels(const TexturedRows& rows, const StageSetup& stage, int y, int x, int n, uint32_t* out) {
    const double r = rows.row_x * x + rows.row_y * y + rows.row_c;
    const double t0 = rows.col_x * x + rows.col_y * y + rows.col_c;
    if (off_whole(r) <= rows.row_margin)
        return false;
    // Each pixel's column is t0 + k / scale, give or take the drift: scale phases repeat
    // along the row.
    const int scale = rows.scale;
    const double first = std::floor(t0), phase = t0 - first;
    for (int k = 0; k < std::min(scale, n); ++k)
        if (off_whole(phase + double(k) / scale) <= rows.col_margin)
            return false;
    const int row = std::clamp(int(std::floor(r)), 0, stage.height - 1);
    const uint32_t* texels = stage.texels + size_t(row) * size_t(stage.width);
    int64_t column = int64_t(first);
    // Pixels before the next column: the first k with phase + k / scale past 1.
    int left = std::max(1, int(std::ceil((1.0 - phase) * scale)));
    for (int k = 0; k < n;) {
        const int count = std::min(left, n - k);
        const uint32_t texel = texels[std::clamp<int64_t>(column, 0, stage.width - 1)];
        std::fill(out + k, out + k + count, texel);
        k += count;
        ++column;
        left = scale;
    }
    return true;
}

// The texel pair and weight (1/256 towards the second) of a bilinear sample at texel
// coordinate t, as the per-pixel path rounds them; false when t lies within margin of where
// the weight would round the other way.
bool steady_weight(double t, double margin, int64_t& first, int& weight) {
    const double f = t - 0.5, whole = std::floor(f);
    const double scaled = (f - whole) * 256.0 + 0.5;
    if (off_whole(scaled) <= margin * 256.0)
        return false;
    first = int64_t(whole);
    weight = int(std::floor(scaled));
    // A weight that rounds to a whole texel moves to the next texel.
    if (weight >= 256) {
        ++first;
        weight = 0;
    }
    return true;
}

// The eight-lane kernels where the processor has them (and tests allow them).
const TexturedRowKernels* wide_kernels() {
    static const TexturedRowKernels* const kernels = avx2_textured_row_kernels();
    return wide_rows_allowed.load(std::memory_order_relaxed) ? kernels : nullptr;
}

// Two by two texels at even offsets averaged: rows top and bottom, n pixels; the bits of
// bilinear() at weights 128 and 128, (sum + 2) / 4 per channel. Per channel, from the means
// rounded up of the texel above and the one below (u of the left texels, v of the right):
// (u + v + 1) / 2 is one more than (sum + 2) / 4 exactly when a mean rounded (its two
// texels' sum odd) and u + v is odd.
void halve_row(const uint32_t* top, const uint32_t* bottom, int n, uint32_t* out) {
    const __m128i one = _mm_set1_epi8(1);
    // The even and the odd words of a and b (the shuffle's choice must be a constant).
    auto evens = [](__m128i a, __m128i b) {
        return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), 0x88));
    };
    auto odds = [](__m128i a, __m128i b) {
        return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), 0xDD));
    };
    int k = 0;
    // The two rows the next row of pixels averages, a line of each every other group: each
    // row is a page of its own in a large picture, where the processor's own fetching of what
    // comes next starts anew.
    // (Addresses past the picture's last row are only fetched, never read.)
    const uintptr_t ahead = 2 * (reinterpret_cast<uintptr_t>(bottom) - reinterpret_cast<uintptr_t>(top));
    for (; k + 4 <= n; k += 4) {
        if ((k & 7) == 0) {
            _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(top + 2 * k) + ahead), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(bottom + 2 * k) + ahead),
                         _MM_HINT_T0);
        }
        const __m128i t0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + 2 * k));
        const __m128i t1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + 2 * k + 4));
        const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + 2 * k));
        const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + 2 * k + 4));
        const __m128i up = _mm_avg_epu8(t0, b0), up1 = _mm_avg_epu8(t1, b1);
        const __m128i odd = _mm_xor_si128(t0, b0), odd1 = _mm_xor_si128(t1, b1);
        // The left texels' means and the right ones', pixels k..k + 3 in order.
        const __m128i left = evens(up, up1), right = odds(up, up1);
        const __m128i rounded = _mm_or_si128(evens(odd, odd1), odds(odd, odd1));
        const __m128i fix = _mm_and_si128(_mm_and_si128(rounded, _mm_xor_si128(left, right)), one);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_sub_epi8(_mm_avg_epu8(left, right), fix));
    }
    for (; k < n; ++k)
        out[k] = bilinear(top[2 * k], top[2 * k + 1], bottom[2 * k], bottom[2 * k + 1], 128, 128);
}

// Where the bilinear samples of pixels [x, x + n) of row y read when the row's weights hold
// for all of them and their texels lie inside the texture: the first pixel's top-left
// texel and the weights; false otherwise.
bool step_at(const TexturedRows& rows, const StageSetup& stage, int y, int x, int n, const uint32_t*& top, int& fx,
             int& fy) {
    int64_t row = 0, column = 0;
    if (!steady_weight(rows.row_x * x + rows.row_y * y + rows.row_c, rows.row_margin, row, fy))
        return false;
    TexturedRows::ColumnMemo& memo = rows.column_memo;
    if (rows.col_y != 0 || memo.x != x) {
        memo.steady = steady_weight(rows.col_x * x + rows.col_y * y + rows.col_c, rows.col_margin, memo.column,
                                    memo.weight);
        memo.x = rows.col_y == 0 ? x : INT_MIN;
    }
    if (!memo.steady)
        return false;
    column = memo.column;
    fx = memo.weight;
    const int64_t step = rows.step;
    if (row < 0 || row + 1 >= stage.height || column < 0 || column + step * (n - 1) + 1 >= stage.width)
        return false;
    top = stage.texels + size_t(row) * size_t(stage.width) + size_t(column);
    return true;
}

// The bilinear samples of pixels [x, x + n) of row y when the row's weights hold for all of
// them and their texels lie inside the texture; false otherwise (nothing written).
bool step_texels(const TexturedRows& rows, const StageSetup& stage, int y, int x, int n, uint32_t* out) {
    const uint32_t* top = nullptr;
    int fx = 0, fy = 0;
    if (!step_at(rows, stage, y, x, n, top, fx, fy))
        return false;
    const int64_t step = rows.step;
    const size_t pitch = size_t(stage.width);
    const uint32_t* bottom = top + pitch;
    if (step == 2 && fx == 128 && fy == 128) {
        const TexturedRowKernels* wide = wide_kernels();
        const int done = wide ? wide->halve(top, bottom, n, out) : 0;
        halve_row(top + 2 * done, bottom + 2 * done, n - done, out + done);
        return true;
    }
    int k = 0;
    for (; k + 1 < n; k += 2)
        bilinear2(top + step * k, top + step * (k + 1), pitch, fx, fy, fx, fy, out + k);
    if (k < n)
        out[k] = bilinear(top[step * k], top[step * k + 1], bottom[step * k], bottom[step * k + 1], fx, fy);
    return true;
}

// The fade of opaque colours (see the row kernels' modulate_alpha) that the rows' blend is,
// when it is one: halved rows may then be drawn in one pass with it.
bool fade_of(const TexturedRows& rows, uint32_t& fade) {
    const Span& sp = rows.span;
    if (!rows.steps || rows.step != 2 || sp.texel_only || sp.blend != SpanBlend::alpha || !fused_span_kernels_allowed())
        return false;
    if ((sp.k & 0x00FFFFFFu) != 0x00FFFFFFu || (sp.keep & 0x00FFFFFFu) != 0x00FFFFFFu || (sp.set & 0x00FFFFFFu) != 0)
        return false;
    fade = ((sp.k & sp.keep) | sp.set) >> 24;
    // Colours of alpha 0 that an alpha test gives back: the kernel leaves those to the caller.
    const Pipeline& p = *sp.p;
    return !(p.alpha_test && sp.alpha_or != 0 && fade == 0);
}

}  // namespace

void allow_wide_textured_rows(bool allowed) { wide_rows_allowed.store(allowed, std::memory_order_relaxed); }

void allow_textured_runs(bool allowed) { runs_allowed.store(allowed, std::memory_order_relaxed); }

void allow_textured_steps(bool allowed) { steps_allowed.store(allowed, std::memory_order_relaxed); }

bool make_textured_rows(const Pipeline& p, const SVtx* const v[3], uint32_t diffuse, int64_t area, int64_t step0,
                        int64_t step2, int64_t max_abs_edge, TexturedRows& rows) {
    if (p.fog || !kernels_take_test(p) || p.stage_count != 1 || !p.stages[0].texels || p.blend_kind == SpanBlend::generic)
        return false;
    // Edge values must stay exact in doubles.
    if (max_abs_edge >= (int64_t(1) << 52))
        return false;
    if (!make_span(p, diffuse, 255, 0, 0, rows.span) || !rows.span.constant_stage ||
        rows.span.blend == SpanBlend::generic)
        return false;
    const int set = p.stages[0].coord_set;
    for (int i = 0; i < 3; ++i) {
        rows.q[i] = v[i]->rhw;
        rows.u[i] = v[i]->attr[4 + 2 * set] * v[i]->rhw;
        rows.v[i] = v[i]->attr[5 + 2 * set] * v[i]->rhw;
    }
    rows.inv_area = 1.0 / double(area);
    rows.step0 = step0;
    rows.step2 = step2;
    make_runs(p.stages[0], v, set, rows);
    rows.halved_over = wide_kernels() && fade_of(rows, rows.over.fade);
    rows.over.alpha_or = rows.span.alpha_or;
    const Span* veil = p.veil;
    if (rows.halved_over && veil && veil->alpha_or == rows.span.alpha_or)
        rows.over.veiled = solid_span_fill(*veil, rows.over.veil_pm, rows.over.veil_alpha);
    // A veil the pass cannot take is drawn chunk by chunk before the rows.
    rows.halved_over = rows.halved_over && (rows.over.veiled || !veil);
    return true;
}

void draw_textured_row(const TexturedRows& rows, int y, int x0, int x1, int64_t e0, int64_t e2) {
    const Span& sp = rows.span;
    const Pipeline& p = *sp.p;
    uint32_t* out = reinterpret_cast<uint32_t*>(p.target->row(y));
    // Room for the last group of four; the wide kernels' groups of eight end with the chunk.
    static_assert(kSpanChunk % 8 == 0);
    alignas(16) float u[kSpanChunk + kLanes], v[kSpanChunk + kLanes];
    uint32_t color[kSpanChunk], modulated[kSpanChunk];
    const StageSetup& stage = p.stages[0];
    const TexturedRowKernels* wide = wide_kernels();
    const RowInterpolation interpolation{rows.inv_area,
                                         double(rows.step0),
                                         double(rows.step2),
                                         {rows.q[0], rows.q[1], rows.q[2]},
                                         {rows.u[0], rows.u[1], rows.u[2]},
                                         {rows.v[0], rows.v[1], rows.v[2]}};
    auto clamps = [](DWORD mode) { return mode != D3DTADDRESS_WRAP && mode != D3DTADDRESS_MIRROR; };
    const RowTexels texels{stage.texels, stage.width, stage.height, stage.linear, clamps(stage.address_u),
                           clamps(stage.address_v)};
    const Span* veil = p.veil;
    // The whole row at once: its weights hold for every pixel of it when they do for the
    // row (as for each part of it).
    fetch_target_ahead(p, y, x0, x1);
    int from = x0;
    const uint32_t* top = nullptr;
    int fx = 0, fy = 0;
    if (rows.halved_over && wide && step_at(rows, stage, y, x0, x1 - x0, top, fx, fy) && fx == 128 && fy == 128)
        from += wide->halve_over(top, top + stage.width, x1 - x0, out + x0, rows.over);
    for (int x = from; x < x1; x += kSpanChunk) {
        const int n = std::min(kSpanChunk, x1 - x);
        if (veil)
            draw_span(*veil, y, x, x + n);
        const int64_t done = x - x0;
        if (rows.runs && run_texels(rows, stage, y, x, n, color)) {
        } else if (rows.steps && step_texels(rows, stage, y, x, n, color)) {
        } else if (wide) {
            wide->interpolate(interpolation, e0 - done * rows.step0, e2 - done * rows.step2, n, u, v);
            wide->sample(texels, u, v, n, color, &sample_one, &stage);
        } else {
            interpolate(rows, e0 - done * rows.step0, e2 - done * rows.step2, n, u, v);
            sample_row(stage, texels.clamp_u, texels.clamp_v, u, v, n, color);
        }
        if (!sp.texel_only && sp.blend == SpanBlend::alpha && fused_span_kernels_allowed()) {
            row_kernels().modulate_alpha(out + x, color, n, sp.k, sp.keep, sp.set, sp.alpha_or,
                                         p.alpha_test && sp.alpha_or != 0 ? 1u : 0u);
            continue;
        }
        const uint32_t* c = color;
        if (!sp.texel_only) {
            row_kernels().modulate(modulated, color, n, sp.k, sp.keep, sp.set);
            c = modulated;
        }
        blend_run_tested(sp, out + x, c, nullptr, n);
    }
}

}  // namespace kolta::g::d3d::soft
