#include "d3d/soft/soft_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "d3d/soft/soft_color.h"
#include "d3d/soft/soft_row_kernels.h"
#include "d3d/soft/soft_workers.h"

namespace kolta::g::d3d::soft {

void fill_rect(SoftSurface& t, const RECT& r, uint32_t word) {
    const int size = stored_pixel_size(t.format());
    uint8_t encoded[4];
    std::memcpy(encoded, &word, 4);
    for (int y = r.top; y < r.bottom; ++y) {
        uint8_t* row = t.row(y) + r.left * size;
        if (size == 4) {
            fill_row(reinterpret_cast<uint32_t*>(row), word, r.right - r.left);
            continue;
        }
        for (int x = r.left; x < r.right; ++x, row += size)
            std::memcpy(row, encoded, size_t(size));
    }
}

namespace {
void stretch_rows(SoftSurface& src, const RECT& sr, SoftSurface& dst, const RECT& dr, bool linear,
                  int first_row, int end_row);
}

void stretch_copy(SoftSurface& src, const RECT& sr, SoftSurface& dst, const RECT& dr, bool linear,
                  int workers) {
    const int sw = sr.right - sr.left, sh = sr.bottom - sr.top;
    const int dw = dr.right - dr.left, dh = dr.bottom - dr.top;
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0)
        return;
    const int bands = band_count(workers, dh, int64_t(dw) * dh);
    run_bands(bands, workers, [&](int band) {
        stretch_rows(src, sr, dst, dr, linear, int(int64_t(dh) * band / bands),
                     int(int64_t(dh) * (band + 1) / bands));
    });
    dst.touch(dr.top, dr.bottom);
}

namespace {

void stretch_rows(SoftSurface& src, const RECT& sr, SoftSurface& dst, const RECT& dr, bool linear,
                  int first_row, int end_row) {
    const int sw = sr.right - sr.left, sh = sr.bottom - sr.top;
    const int dw = dr.right - dr.left, dh = dr.bottom - dr.top;
    // Unscaled between 32-bit formats: each pixel is the source's word, read and written
    // opaque where either format keeps no alpha.
    const D3DFORMAT sf = src.format(), df = dst.format();
    const bool words = (sf == D3DFMT_A8R8G8B8 || sf == D3DFMT_X8R8G8B8) && (df == D3DFMT_A8R8G8B8 || df == D3DFMT_X8R8G8B8);
    if (words && sw == dw && sh == dh) {
        const uint32_t alpha_or = sf == D3DFMT_X8R8G8B8 || df == D3DFMT_X8R8G8B8 ? 0xFF000000u : 0u;
        for (int y = first_row; y < end_row; ++y)
            row_kernels().copy(reinterpret_cast<uint32_t*>(dst.row(dr.top + y)) + dr.left,
                               reinterpret_cast<const uint32_t*>(src.row(sr.top + y)) + sr.left, dw, alpha_or);
        return;
    }
    const float kx = float(sw) / float(dw), ky = float(sh) / float(dh);
    for (int y = first_row; y < end_row; ++y) {
        float fy = (float(y) + 0.5f) * ky - 0.5f;
        for (int x = 0; x < dw; ++x) {
            float fx = (float(x) + 0.5f) * kx - 0.5f;
            uint32_t c;
            if (!linear || (sw == dw && sh == dh)) {
                int ix = std::clamp(int(std::floor(fx + 0.5f)), 0, sw - 1);
                int iy = std::clamp(int(std::floor(fy + 0.5f)), 0, sh - 1);
                c = src.get(sr.left + ix, sr.top + iy);
            } else {
                int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
                uint32_t wx = uint32_t((fx - float(x0)) * 256.0f + 0.5f);
                uint32_t wy = uint32_t((fy - float(y0)) * 256.0f + 0.5f);
                int xa = std::clamp(x0, 0, sw - 1), xb = std::clamp(x0 + 1, 0, sw - 1);
                int ya = std::clamp(y0, 0, sh - 1), yb = std::clamp(y0 + 1, 0, sh - 1);
                uint32_t c00 = src.get(sr.left + xa, sr.top + ya), c10 = src.get(sr.left + xb, sr.top + ya);
                uint32_t c01 = src.get(sr.left + xa, sr.top + yb), c11 = src.get(sr.left + xb, sr.top + yb);
                c = 0;
                for (int s = 0; s < 32; s += 8) {
                    uint32_t top = ch(c00, s) * (256 - wx) + ch(c10, s) * wx;
                    uint32_t bottom = ch(c01, s) * (256 - wx) + ch(c11, s) * wx;
                    c |= ((top * (256 - wy) + bottom * wy + 32768) >> 16) << s;
                }
            }
            dst.put(dr.left + x, dr.top + y, c);
        }
    }
}

}  // namespace

}  // namespace kolta::g::d3d::soft
