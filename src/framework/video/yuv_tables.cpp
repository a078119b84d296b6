#include "framework/video/yuv_tables.h"

#include <algorithm>

#include "framework/video/vp8_video.h"

namespace Fw {

const YuvTableSet& YuvTables() {
    static const YuvTableSet tables = [] {
        YuvTableSet t{};
        for (int j = -227; j <= 481; ++j) t.clip[j + 227] = std::uint8_t(std::clamp(((j - 16) * 76283 + 32768) >> 16, 0, 255));
        for (int c = 0; c < 256; ++c) {
            t.rv[c] = ((c - 128) * 89858 + 32768) >> 16;
            t.bu[c] = ((c - 128) * 113618 + 32768) >> 16;
            t.gu[c] = (128 - c) * 22014 + 32768;
            t.gv[c] = (128 - c) * 45773;
        }
        return t;
    }();
    return tables;
}

std::uint32_t Bt601ToRgb(int y, int u, int v) {
    const YuvTableSet& t = YuvTables();
    const std::uint8_t* clip = t.clip + 227;
    const int r = clip[y + t.rv[v]], g = clip[y + ((t.gu[u] + t.gv[v]) >> 16)], b = clip[y + t.bu[u]];
    return 0xFF000000u | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
}

void ConvertYuvToPixels(const YuvPlanes& p, unsigned char* pixels, int pitch, bool alpha) {
    const YuvTableSet& t = YuvTables();
    const std::uint8_t* clip = t.clip + 227;
    for (int row = 0; row < p.height; ++row) {
        const unsigned char* ys = p.y + row * p.y_stride;
        const unsigned char* us = p.u + (row / 2) * p.u_stride;
        const unsigned char* vs = p.v + (row / 2) * p.v_stride;
        unsigned char* out = pixels + row * pitch;
        for (int x = 0; x < p.width; x += 2) {
            const int u = us[x / 2], v = vs[x / 2];
            const int rv = t.rv[v], bu = t.bu[u], g = (t.gu[u] + t.gv[v]) >> 16;
            const int pair = std::min(2, p.width - x);
            for (int k = 0; k < pair; ++k) {
                const int y = ys[x + k];
                unsigned char* px = out + 4 * (x + k);
                if (alpha) {
                    px[3] = clip[y + bu];
                } else {
                    px[0] = clip[y + bu];
                    px[1] = clip[y + g];
                    px[2] = clip[y + rv];
                }
            }
        }
    }
}

}  // namespace Fw
