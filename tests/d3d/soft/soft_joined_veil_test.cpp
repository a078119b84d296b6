// A veil and a rectangle drawn inside it just after blend into the rectangle's pixels in one
// pass, and a halved picture faded over the target goes through one kernel with the veil:
// both give the words of the draws and kernels one after the other.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "d3d/soft/soft_frame.h"
#include "d3d/soft/soft_row_kernels.h"
#include "d3d/soft/soft_test_device.h"
#include "d3d/soft/soft_textured.h"
#include "d3d/soft/soft_textured_kernels.h"
#include "d3d/soft_device.h"
#include "d3d/vertices.h"

namespace kolta::g::d3d::soft {
namespace joined_veil_test {

struct VeilRng {
    uint32_t state;
    uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8 | (state & 0xFF) << 24;
    }
    int below(int n) { return int((next() >> 4) % uint32_t(n)); }
};

uint32_t mul255_channel(uint32_t a, uint32_t b) {
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Every channel of c times a, alpha too: a colour's premultiplied copy.
uint32_t premultiplied(uint32_t c, uint32_t a) {
    uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8)
        out |= mul255_channel(c >> sh & 0xFF, a) << sh;
    return out;
}

// Two by two texels averaged per channel, (sum + 2) / 4.
uint32_t mean_of(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8) {
        const uint32_t sum = (a >> sh & 0xFF) + (b >> sh & 0xFF) + (c >> sh & 0xFF) + (d >> sh & 0xFF);
        out |= (sum + 2) / 4 << sh;
    }
    return out;
}

// Rows of every length up to past two groups of eight, opaque texels and (in some) one that
// is not, every fade, veiled (by premultiplied colours, some brighter than their alpha) or
// not, over targets with and without alpha: the pixels the kernel takes are the halved
// colours filled over by the veil and then faded over, as the SSE2 row kernels give them
// one after the other; the others are left as they were.
TEST(JoinedVeilKernels, HalvedRowsFadedOverTheTargetGiveTheRowKernelsWords) {
    const TexturedRowKernels* wide = avx2_textured_row_kernels();
    if (!wide)
        GTEST_SKIP() << "the processor has no AVX2";
    const RowKernels& plain = sse2_row_kernels();
    VeilRng rng{2024};
    int whole = 0, cut = 0, bright_whole = 0;
    for (int trial = 0; trial < 600; ++trial) {
        const int n = 1 + trial % 37;
        // Exactly the texels the pixels read: a read past them is a fault under the sanitizer.
        std::vector<uint32_t> top(size_t(2 * n)), bottom(size_t(2 * n));
        for (int i = 0; i < 2 * n; ++i) {
            top[size_t(i)] = rng.next() | 0xFF000000u;
            bottom[size_t(i)] = rng.next() | 0xFF000000u;
        }
        const bool clear_texel = trial % 5 == 4;
        if (clear_texel)
            top[size_t(rng.below(2 * n))] &= 0x7FFFFFFFu;
        HalvedOver how{uint32_t(trial % 4 == 0 ? 255 : rng.below(256)), trial % 3 == 0 ? 0xFF000000u : 0u,
                       trial % 2 == 0, 0, 0};
        const uint32_t veil_color = rng.next();
        how.veil_alpha = veil_color >> 24;
        how.veil_pm = premultiplied(veil_color, how.veil_alpha);
        // A premultiplied veil brighter than its alpha: the veiled target's channels pass 255
        // and are clamped.
        const bool bright = trial % 7 == 3;
        if (bright)
            how.veil_pm = rng.next() | 0x00F0F0F0u;
        std::vector<uint32_t> dst(static_cast<size_t>(n));
        for (uint32_t& w : dst)
            w = rng.next();
        std::vector<uint32_t> halved(static_cast<size_t>(n)), expected = dst;
        for (int k = 0; k < n; ++k)
            halved[size_t(k)] = mean_of(top[size_t(2 * k)], top[size_t(2 * k + 1)], bottom[size_t(2 * k)],
                                        bottom[size_t(2 * k + 1)]);
        if (how.veiled)
            plain.fill_alpha(expected.data(), how.veil_pm, how.veil_alpha, n, how.alpha_or);
        plain.modulate_alpha(expected.data(), halved.data(), n, how.fade << 24 | 0x00FFFFFFu, 0xFFFFFFFFu, 0,
                             how.alpha_or, 0);
        std::vector<uint32_t> got = dst;
        const int done = wide->halve_over(top.data(), bottom.data(), n, got.data(), how);
        ASSERT_GE(done, 0);
        ASSERT_LE(done, n);
        bool all_opaque = true;
        for (uint32_t c : halved)
            all_opaque = all_opaque && (c >> 24) == 255;
        if (all_opaque)
            EXPECT_EQ(done, n) << "trial " << trial;
        else
            EXPECT_EQ(done % 8, 0) << "trial " << trial;
        for (int k = 0; k < n; ++k)
            EXPECT_EQ(got[size_t(k)], k < done ? expected[size_t(k)] : dst[size_t(k)]) << "trial " << trial << " pixel " << k;
        (done == n ? whole : cut) += 1;
        bright_whole += bright && how.veiled && done == n;
    }
    EXPECT_GT(whole, 100);
    EXPECT_GT(bright_whole, 10) << "rows under bright veils";
    EXPECT_GT(cut, 10) << "some rows stop at a colour that is not opaque";
}

constexpr int kSceneWidth = 320, kSceneHeight = 240;

// How a rectangle is drawn over a veil.
struct Over {
    const char* name;
    int texture;        // 0 none, 1 the large picture (halved), 2 the small one (one to one or scaled)
    float scale;        // pixels a texel across and down (the large picture: 0.5)
    float x, y;         // its top-left corner
    float width, height;
    DWORD colour;       // the vertices'
    DWORD filter;
    bool alpha_test;
    DWORD alpha_ref;    // pixels of alpha above it pass the test
    bool as_list;       // two triangles of a list, not a strip's quad
    bool down_first;    // the strip down its left side first, as pictures are drawn
};

// Veils (black or tinted, over the whole target or a part, alpha or additive) and rectangles
// over them: the grow effect's halved picture at half its way, faded, also with transparent
// texels among the opaque ones and under an alpha test; an unscaled sprite, a scaled one (also
// under a test that sends it pixel by pixel), a quad of one colour, two triangles of a list,
// strips down their left side first, corners between pixels, and rectangles that reach past
// their veil (drawn one after the other as ever).
std::vector<uint32_t> veiled_scene(D3DFORMAT format, int workers, bool fast_paths) {
    auto api = std::make_shared<SoftApi>();
    D3DPRESENT_PARAMETERS pp;
    pp.BackBufferWidth = kSceneWidth;
    pp.BackBufferHeight = kSceneHeight;
    pp.BackBufferFormat = format;
    pp.BackBufferCount = 1;
    pp.Windowed = 1;
    pp.SwapEffect = D3DSWAPEFFECT_FLIP;
    std::shared_ptr<dev::Device> made;
    EXPECT_EQ(D3D_OK, api->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &made));
    auto device = std::static_pointer_cast<SoftDevice>(made);
    device->set_worker_count(workers);
    device->set_pool_min_pixels(0);
    device->set_fast_paths(fast_paths);
    VeilRng rng{77};
    // The large picture opaque but for one transparent texel in 64 (at the right of its
    // first rows), the small one of any alpha.
    std::shared_ptr<dev::Texture> pictures[2];
    const int sides[2][2] = {{2 * kSceneWidth, 2 * kSceneHeight}, {48, 40}};
    for (int t = 0; t < 2; ++t) {
        device->CreateTexture(UINT(sides[t][0]), UINT(sides[t][1]), 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pictures[t]);
        D3DLOCKED_RECT lr;
        pictures[t]->LockRect(0, &lr, nullptr, 0);
        for (int y = 0; y < sides[t][1]; ++y)
            for (int x = 0; x < sides[t][0]; ++x) {
                uint32_t c = rng.next();
                if (t == 0)
                    c = (y < 40 && x > 400 && rng.below(64) == 0) ? c & 0x00FFFFFFu : c | 0xFF000000u;
                std::memcpy(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch + 4 * x, &c, 4);
            }
        pictures[t]->UnlockRect(0);
    }
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x80A0B0C0, 1.0f, 0);
    device->BeginScene();
    device->SetRenderState(D3DRS_LIGHTING, 0);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetFVF(kTLFVF);
    // A backdrop of sprites, so that the veils blend over more than one colour.
    device->SetTexture(0, pictures[1].get());
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    for (int i = 0; i < 12; ++i) {
        const float x = float(rng.below(280)), y = float(rng.below(200)), s = float(40 + rng.below(80));
        const TLVertex q[4] = {{x, y, 0, 1, 0xFFFFFFFF, 0, 0, 0, 0, 0},
                               {x + s, y, 0, 1, 0xFFFFFFFF, 0, 1, 0, 1, 0},
                               {x, y + s, 0, 1, 0xFFFFFFFF, 0, 0, 1, 0, 1},
                               {x + s, y + s, 0, 1, 0xFFFFFFFF, 0, 1, 1, 1, 1}};
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof(TLVertex));
    }
    const float w = float(kSceneWidth), h = float(kSceneHeight);
    const Over overs[] = {
        {"halved, faded", 1, 0.5f, 80, 60, w / 2, h / 2, 0x80FFFFFF, D3DTEXF_LINEAR, false, 0, false, false},
        {"halved, faded, its right", 1, 0.5f, 200, 10, w / 2, h / 2, 0xC8FFFFFF, D3DTEXF_LINEAR, false, 0, false, false},
        {"halved, opaque", 1, 0.5f, 0, 0, w / 2, h / 2, 0xFFFFFFFF, D3DTEXF_LINEAR, false, 0, false, false},
        {"halved, fade 0 under a test", 1, 0.5f, 30, 100, w / 2, h / 2, 0x00FFFFFF, D3DTEXF_LINEAR, true, 0, false, false},
        {"halved, faded, under a test", 1, 0.5f, 33, 71, w / 2 - 3, h / 2 - 5, 0x64FFFFFF, D3DTEXF_LINEAR, true, 0, false, false},
        {"halved, tinted", 1, 0.5f, 81, 61, w / 2 - 1, h / 2, 0x80FF8040, D3DTEXF_LINEAR, false, 0, false, false},
        {"halved, as a list", 1, 0.5f, 90, 50, w / 2, h / 2, 0x90FFFFFF, D3DTEXF_LINEAR, false, 0, true, false},
        {"halved, down first", 1, 0.5f, 70, 40, w / 2, h / 2, 0x80FFFFFF, D3DTEXF_LINEAR, false, 0, false, true},
        {"one to one, down first", 2, 1.0f, 130, 90, 48, 40, 0xB0FFFFFF, D3DTEXF_POINT, false, 0, false, true},
        {"one to one", 2, 1.0f, 100, 100, 48, 40, 0xB0FFFFFF, D3DTEXF_POINT, false, 0, false, false},
        {"scaled", 2, 2.5f, 40.3f, 20.7f, 120, 100, 0xA0FFFFFF, D3DTEXF_LINEAR, false, 0, false, false},
        {"scaled, pixel by pixel under a test", 2, 1.5f, 60.5f, 40, 72, 60, 0xF0FFFFFF, D3DTEXF_LINEAR, true, 100, false, false},
        {"one colour", 0, 1.0f, 10.5f, 30.25f, 200, 150, 0x60306090, D3DTEXF_POINT, false, 0, false, false},
        {"past the veil", 1, 0.5f, 250, 190, w / 2, h / 2, 0x80FFFFFF, D3DTEXF_LINEAR, false, 0, false, false},
    };
    // Veils: black over the whole target, tinted over a part, additive over the whole.
    struct Veil {
        float x, y, w, h;
        DWORD colour;
        bool additive;
    };
    const Veil veils[] = {{0, 0, w, h, 0x40000000, false},
                          {5, 5, w - 10, h - 10, 0x7F203040, false},
                          {0, 0, w, h, 0x30102030, true}};
    int turn = 0;
    for (const Over& o : overs)
        for (const Veil& v : veils) {
            ++turn;
            device->SetTexture(0, nullptr);
            device->SetRenderState(D3DRS_ALPHATESTENABLE, 0);
            device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
            device->SetRenderState(D3DRS_DESTBLEND, v.additive ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
            const TLVertex veil[4] = {{v.x, v.y, 0, 1, v.colour, 0, 0, 0, 0, 0},
                                      {v.x + v.w, v.y, 0, 1, v.colour, 0, 0, 0, 0, 0},
                                      {v.x, v.y + v.h, 0, 1, v.colour, 0, 0, 0, 0, 0},
                                      {v.x + v.w, v.y + v.h, 0, 1, v.colour, 0, 0, 0, 0, 0}};
            device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, veil, sizeof(TLVertex));
            device->SetTexture(0, o.texture ? pictures[o.texture - 1].get() : nullptr);
            device->SetSamplerState(0, D3DSAMP_MAGFILTER, o.filter);
            device->SetSamplerState(0, D3DSAMP_MINFILTER, o.filter);
            device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
            device->SetRenderState(D3DRS_ALPHATESTENABLE, o.alpha_test);
            device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
            device->SetRenderState(D3DRS_ALPHAREF, o.alpha_ref);
            // Texel centres on pixel centres: corners half a pixel up and left.
            const float x = o.x - 0.5f, y = o.y - 0.5f;
            const float u1 = o.texture ? o.width / (o.scale * float(sides[o.texture - 1][0])) : 1.0f;
            const float v1 = o.texture ? o.height / (o.scale * float(sides[o.texture - 1][1])) : 1.0f;
            const TLVertex a{x, y, 0, 1, o.colour, 0, 0, 0, 0, 0}, b{x + o.width, y, 0, 1, o.colour, 0, u1, 0, u1, 0},
                c{x, y + o.height, 0, 1, o.colour, 0, 0, v1, 0, v1},
                d{x + o.width, y + o.height, 0, 1, o.colour, 0, u1, v1, u1, v1};
            if (o.as_list) {
                const TLVertex list[6] = {a, b, c, c, b, d};
                device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, list, sizeof(TLVertex));
            } else if (o.down_first) {
                const TLVertex strip[4] = {a, c, b, d};
                device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip, sizeof(TLVertex));
            } else {
                const TLVertex strip[4] = {a, b, c, d};
                device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip, sizeof(TLVertex));
            }
            // Every other pair is a frame of its own, drawn before the next pair is recorded.
            if (turn % 2 == 0) {
                device->EndScene();
                device->BeginScene();
            }
        }
    device->EndScene();
    std::shared_ptr<dev::Surface> back;
    device->GetBackBuffer(0, 0, &back);
    D3DLOCKED_RECT lr;
    back->LockRect(&lr, nullptr, D3DLOCK_READONLY);
    std::vector<uint32_t> pixels(size_t(kSceneWidth) * kSceneHeight);
    for (int y = 0; y < kSceneHeight; ++y)
        std::memcpy(pixels.data() + size_t(y) * kSceneWidth, static_cast<const uint8_t*>(lr.pBits) + y * lr.Pitch,
                    size_t(kSceneWidth) * 4);
    back->UnlockRect();
    return pixels;
}

size_t differing_words(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size())
        return a.size() + b.size();
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

// Joined or drawn one after the other, on one thread or cut into bands, with the eight-lane
// kernels or without them: the general path's words, on targets with alpha and without.
TEST(JoinedVeils, GiveTheWordsOfTheDrawsOneAfterTheOther) {
    for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8}) {
        SCOPED_TRACE(format == D3DFMT_X8R8G8B8 ? "X8R8G8B8" : "A8R8G8B8");
        const std::vector<uint32_t> general = veiled_scene(format, 1, false);
        ASSERT_EQ(general.size(), size_t(kSceneWidth) * kSceneHeight);
        for (int workers : {1, 4}) {
            SCOPED_TRACE(workers);
            const int64_t before = joined_veils();
            EXPECT_EQ(differing_words(general, veiled_scene(format, workers, true)), 0u) << "joined";
            EXPECT_GT(joined_veils(), before) << "veils were joined";
            allow_wide_textured_rows(false);
            EXPECT_EQ(differing_words(general, veiled_scene(format, workers, true)), 0u) << "joined, four lanes";
            allow_wide_textured_rows(true);
            allow_joined_veils(false);
            const int64_t apart = joined_veils();
            EXPECT_EQ(differing_words(general, veiled_scene(format, workers, true)), 0u) << "one after the other";
            EXPECT_EQ(joined_veils(), apart);
            allow_joined_veils(true);
        }
    }
}

}  // namespace joined_veil_test
}  // namespace kolta::g::d3d::soft
