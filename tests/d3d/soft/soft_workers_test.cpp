// Large draws cut into bands over several threads, and the span kernels of unscaled
// sprites, must give exactly the pixels of the single-thread general path.
#include "d3d/soft/soft_workers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "d3d/soft_device.h"
#include "d3d/vertices.h"
#include "d3d/soft/soft_raster.h"
#include "d3d/soft/soft_test_device.h"
#include "d3d/soft/soft_textured.h"

namespace kolta::g::d3d::soft {
namespace {

// A small fixed generator, so that every run draws the same scene.
struct Rng {
    uint32_t state;
    uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    int below(int n) { return int(next() % uint32_t(n)); }
};

struct Variant {
    const char* name;
    D3DFORMAT back_buffer;
    int workers;
    bool fast_paths;
};

class Scene {
public:
    Scene(D3DFORMAT format, int workers, bool fast_paths) {
        api = std::make_shared<SoftApi>();
        D3DPRESENT_PARAMETERS pp;
        pp.BackBufferWidth = kWidth;
        pp.BackBufferHeight = kHeight;
        pp.BackBufferFormat = format;
        pp.BackBufferCount = 1;
        pp.Windowed = 1;
        pp.SwapEffect = D3DSWAPEFFECT_FLIP;
        std::shared_ptr<dev::Device> made;
        EXPECT_EQ(D3D_OK, api->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                            &pp, &made));
        device = std::static_pointer_cast<SoftDevice>(made);
        device->set_worker_count(workers);
        // Small as it is, the scene is shared out over the threads.
        device->set_pool_min_pixels(0);
        device->set_fast_paths(fast_paths);
        device->CreateTexture(32, 32, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &sprite);
        D3DLOCKED_RECT lr;
        sprite->LockRect(0, &lr, nullptr, 0);
        Rng rng{7};
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                uint32_t c = rng.next() | (x < 4 ? 0xFF000000u : 0u);
                if (y == 5)
                    c &= 0x00FFFFFFu;  // fully transparent row
                std::memcpy(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch + 4 * x, &c, 4);
            }
        sprite->UnlockRect(0);
    }

    // 0-4 one blend for all channels; 5 alpha on the colour and the larger alpha kept, as
    // render-target images are drawn into; 6 no blending.
    void blend_kind(int kind) {
        static const DWORD kinds[][2] = {{D3DBLEND_ONE, D3DBLEND_ZERO},
                                         {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
                                         {D3DBLEND_SRCALPHA, D3DBLEND_ONE},
                                         {D3DBLEND_ONE, D3DBLEND_INVSRCALPHA},
                                         {D3DBLEND_DESTCOLOR, D3DBLEND_ZERO},
                                         {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA}};
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, kind != 6);
        device->SetRenderState(D3DRS_SRCBLEND, kinds[kind % 6][0]);
        device->SetRenderState(D3DRS_DESTBLEND, kinds[kind % 6][1]);
        device->SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, kind == 5);
        device->SetRenderState(D3DRS_BLENDOPALPHA, kind == 5 ? D3DBLENDOP_MAX : D3DBLENDOP_ADD);
    }

    TLVertex corner(float cx, float cy, float dx, float dy, float c, float s, float u, float v, D3DCOLOR color) {
        return TLVertex{cx + dx * c - dy * s - 0.5f, cy + dx * s + dy * c - 0.5f, 0, 1, color, 0, u, v, u, v};
    }

    std::vector<uint32_t> draw() {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x80204060, 1.0f, 0);
        device->BeginScene();
        device->SetRenderState(D3DRS_LIGHTING, 0);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        device->SetFVF(kTLFVF);
        device->SetTexture(0, sprite.get());
        Rng rng{12345};
        // Sprites one by one: every blend, alpha test, tinted, wrapped, scaled, rotated,
        // partly off the target.
        for (int i = 0; i < 240; ++i) {
            blend_kind(rng.below(7));
            device->SetRenderState(D3DRS_ALPHATESTENABLE, rng.below(3) == 0);
            device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
            device->SetRenderState(D3DRS_ALPHAREF, DWORD(rng.below(256)));
            DWORD address = rng.below(2) ? D3DTADDRESS_WRAP : D3DTADDRESS_CLAMP;
            device->SetSamplerState(0, D3DSAMP_ADDRESSU, address);
            device->SetSamplerState(0, D3DSAMP_ADDRESSV, address);
            int shape = rng.below(4);
            DWORD filter = shape >= 2 && rng.below(2) ? D3DTEXF_LINEAR : D3DTEXF_POINT;
            device->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
            device->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
            float size = shape == 2 ? 48.0f : 32.0f;
            float angle = shape == 3 ? float(rng.below(628)) / 100.0f : 0.0f;
            float c = std::cos(angle), s = std::sin(angle);
            float cx = float(rng.below(kWidth + 40) - 20), cy = float(rng.below(kHeight + 40) - 20);
            float h = size / 2, u0 = rng.below(4) == 0 ? 0.5f : 0.0f;
            D3DCOLOR color = rng.below(3) == 0 ? (rng.next() | 0x40000000u) : 0xFFFFFFFFu;
            TLVertex q[4] = {corner(cx, cy, -h, -h, c, s, u0, 0, color), corner(cx, cy, h, -h, c, s, u0 + 1, 0, color),
                             corner(cx, cy, -h, h, c, s, u0, 1, color), corner(cx, cy, h, h, c, s, u0 + 1, 1, color)};
            device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof(TLVertex));
        }
        // One batch of unscaled quads as a triangle list, the way batched sprites arrive.
        std::vector<TLVertex> list;
        for (int i = 0; i < 150; ++i) {
            float x = float(rng.below(kWidth)) - 16.0f, y = float(rng.below(kHeight)) - 16.0f;
            auto v = [&](float dx, float dy) {
                return TLVertex{x + dx - 0.5f, y + dy - 0.5f, 0, 1, 0xFFFFFFFF, 0, dx / 32, dy / 32, 0, 0};
            };
            TLVertex a = v(0, 0), b = v(32, 0), c = v(0, 32), d = v(32, 32);
            list.insert(list.end(), {a, b, c, c, b, d});
        }
        device->SetRenderState(D3DRS_ALPHATESTENABLE, 0);
        device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
        device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
        // Alpha, then premultiplied colours and the larger alpha over what it left.
        for (int kind : {1, 3, 5}) {
            blend_kind(kind);
            device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, UINT(list.size() / 3), list.data(), sizeof(TLVertex));
            for (TLVertex& corner : list)
                corner.x += 7.0f;
        }
        // A screen-covering quad, additive.
        blend_kind(2);
        TLVertex big[4] = {{-0.5f, -0.5f, 0, 1, 0x40FFFFFF, 0, 0, 0, 0, 0},
                           {kWidth - 0.5f, -0.5f, 0, 1, 0x40FFFFFF, 0, 3, 0, 0, 0},
                           {-0.5f, kHeight - 0.5f, 0, 1, 0x40FFFFFF, 0, 0, 2, 0, 0},
                           {kWidth - 0.5f, kHeight - 0.5f, 0, 1, 0x40FFFFFF, 0, 3, 2, 0, 0}};
        device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
        device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, big, sizeof(TLVertex));
        // Transformed triangles with fog, then lines over everything.
        device->SetFVF(kFVF3);
        device->SetRenderState(D3DRS_FOGENABLE, 1);
        device->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_EXP);
        device->SetRenderState(D3DRS_FOGDENSITY, float_dword(0.3f));
        device->SetRenderState(D3DRS_FOGCOLOR, 0xFF8090A0);
        D3DMATRIX projection;
        projection.m[0][0] = projection.m[1][1] = 1;
        projection.m[2][2] = 0.5f;
        projection.m[2][3] = 1;
        device->SetTransform(D3DTS_PROJECTION, &projection);
        std::vector<Vertex3> mesh;
        for (int i = 0; i < 40; ++i) {
            float z = 1.0f + float(rng.below(300)) / 100.0f;
            for (int k = 0; k < 3; ++k)
                mesh.push_back(Vertex3{float(rng.below(400) - 200) / 100.0f, float(rng.below(400) - 200) / 100.0f,
                                       z + float(k) * 0.2f, rng.next() | 0x80000000u, 0, float(k), float(k & 1), 0, 0});
        }
        blend_kind(1);
        device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, UINT(mesh.size() / 3), mesh.data(), sizeof(Vertex3));
        device->SetRenderState(D3DRS_FOGENABLE, 0);
        device->SetFVF(kTLFVF);
        device->SetTexture(0, nullptr);
        std::vector<TLVertex> lines;
        for (int i = 0; i < 60; ++i)
            lines.push_back(TLVertex{float(rng.below(kWidth)), float(rng.below(kHeight)), 0, 1, rng.next(), 0, 0, 0, 0, 0});
        device->DrawPrimitiveUP(D3DPT_LINESTRIP, UINT(lines.size() - 1), lines.data(), sizeof(TLVertex));
        // Untextured rectangles of one translucent colour in every blend.
        for (int kind = 0; kind < 7; ++kind) {
            blend_kind(kind);
            const float x = float(rng.below(kWidth - 100)), y = float(rng.below(kHeight - 80));
            const D3DCOLOR color = (rng.next() & 0x00FFFFFFu) | 0x60000000u;
            TLVertex rect[4] = {{x, y, 0, 1, color, 0, 0, 0, 0, 0},
                                {x + 100, y, 0, 1, color, 0, 0, 0, 0, 0},
                                {x, y + 80, 0, 1, color, 0, 0, 0, 0, 0},
                                {x + 100, y + 80, 0, 1, color, 0, 0, 0, 0, 0}};
            device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, rect, sizeof(TLVertex));
        }
        device->EndScene();
        // A stretched copy of the frame into a render target, drawn back at the corner.
        std::shared_ptr<dev::Texture> target;
        device->CreateTexture(300, 200, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target);
        std::shared_ptr<dev::Surface> back, level;
        device->GetBackBuffer(0, 0, &back);
        target->GetSurfaceLevel(0, &level);
        device->StretchRect(back.get(), nullptr, level.get(), nullptr, D3DTEXF_LINEAR);
        std::vector<uint32_t> pixels = read(*back);
        std::vector<uint32_t> copy = read(*level);
        pixels.insert(pixels.end(), copy.begin(), copy.end());
        return pixels;
    }

    static std::vector<uint32_t> read(dev::Surface& surface) {
        D3DSURFACE_DESC desc;
        surface.GetDesc(&desc);
        D3DLOCKED_RECT lr;
        std::vector<uint32_t> out;
        if (surface.LockRect(&lr, nullptr, D3DLOCK_READONLY) != D3D_OK)
            return out;
        for (UINT y = 0; y < desc.Height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(lr.pBits) + y * lr.Pitch);
            out.insert(out.end(), row, row + desc.Width);
        }
        surface.UnlockRect();
        return out;
    }

    static constexpr int kWidth = 640, kHeight = 480;
    std::shared_ptr<SoftApi> api;
    std::shared_ptr<SoftDevice> device;
    std::shared_ptr<dev::Texture> sprite;
};

void expect_same(const std::vector<uint32_t>& expected, const std::vector<uint32_t>& got, const char* name) {
    ASSERT_EQ(expected.size(), got.size()) << name;
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i] != expected[i] && differing++ == 0)
            first = i;
    EXPECT_EQ(differing, 0u) << name << ": first at pixel " << first << " (" << first % Scene::kWidth << ", "
                             << first / Scene::kWidth << ")";
}

TEST(SoftWorkers, BandsAndSpanKernelsGiveTheSingleThreadPicture) {
    for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8}) {
        Scene reference_scene(format, 1, false);
        const std::vector<uint32_t> reference = reference_scene.draw();
        const Variant variants[] = {{"one thread, kernels", format, 1, true},
                                    {"two threads", format, 2, false},
                                    {"three threads, kernels", format, 3, true},
                                    {"four threads, kernels", format, 4, true}};
        for (const Variant& v : variants) {
            Scene scene(v.back_buffer, v.workers, v.fast_paths);
            expect_same(reference, scene.draw(), v.name);
        }
    }
}

// Textured rows through the four-lane code while it lives, whatever the processor has.
struct FourLaneRows {
    FourLaneRows() { allow_wide_textured_rows(false); }
    ~FourLaneRows() { allow_wide_textured_rows(true); }
};

// The benchmark's mixed frame: 1,000 sprites at 1024x768, opaque, alpha, additive, scaled
// and rotated with bilinear filtering, one draw each and then in one list per kind.
std::vector<uint32_t> mixed_frame(int workers, bool fast_paths) {
    TestDevice made(1024, 768);
    const std::shared_ptr<SoftDevice>& device = made.device;
    device->set_worker_count(workers);
    device->set_fast_paths(fast_paths);
    std::shared_ptr<dev::Texture> sprite;
    device->CreateTexture(64, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &sprite);
    D3DLOCKED_RECT lr;
    sprite->LockRect(0, &lr, nullptr, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int dx = x - 32, dy = y - 32;
            const uint32_t a = dx * dx + dy * dy < 900 ? 255u : uint32_t((x + y) * 2 & 0xFF);
            const uint32_t c = a << 24 | uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | 0x80;
            std::memcpy(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch + 4 * x, &c, 4);
        }
    sprite->UnlockRect(0);
    device->SetRenderState(D3DRS_LIGHTING, 0);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    device->SetFVF(kTLFVF);
    device->SetTexture(0, sprite.get());
    auto quad = [](int i, TLVertex* out) {
        const int kind = i % 5;
        const float size = kind == 3 ? 96.0f : 64.0f, h = size / 2;
        const float angle = kind == 4 ? float(i) : 0.0f, c = std::cos(angle), s = std::sin(angle);
        const float cx = float((i * 97) % 960) + h, cy = float((i * 61) % 704) + h;
        auto corner = [&](float dx, float dy, float u, float v) {
            return TLVertex{cx + dx * c - dy * s - 0.5f, cy + dx * s + dy * c - 0.5f, 0, 1, 0xFFFFFFFF, 0, u, v, u, v};
        };
        out[0] = corner(-h, -h, 0, 0);
        out[1] = corner(h, -h, 1, 0);
        out[2] = corner(-h, h, 0, 1);
        out[3] = corner(h, h, 1, 1);
    };
    auto state_for = [&](int kind) {
        device->SetRenderState(D3DRS_SRCBLEND, kind == 0 ? D3DBLEND_ONE : D3DBLEND_SRCALPHA);
        device->SetRenderState(D3DRS_DESTBLEND, kind == 0 ? D3DBLEND_ZERO : kind == 2 ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
        const DWORD filter = kind >= 3 ? D3DTEXF_LINEAR : D3DTEXF_POINT;
        device->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
        device->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
    };
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204060, 1.0f, 0);
    device->BeginScene();
    for (int i = 0; i < 1000; ++i) {
        state_for(i % 5);
        TLVertex q[4];
        quad(i, q);
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof(TLVertex));
    }
    for (int kind = 0; kind < 5; ++kind) {
        std::vector<TLVertex> list;
        for (int i = kind; i < 1000; i += 5) {
            TLVertex q[4];
            quad(i + 1, q);
            list.insert(list.end(), {q[0], q[1], q[2], q[2], q[1], q[3]});
        }
        state_for(kind);
        device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, UINT(list.size() / 3), list.data(), sizeof(TLVertex));
    }
    device->EndScene();
    std::shared_ptr<dev::Surface> back;
    device->GetBackBuffer(0, 0, &back);
    std::vector<uint32_t> pixels = Scene::read(*back);
    EXPECT_EQ(pixels.size(), size_t(1024 * 768));
    return pixels;
}

TEST(SoftWorkers, TheMixedFrameIsTheSameOnOneThreadAndThePool) {
    const std::vector<uint32_t> one = mixed_frame(1, true);
    EXPECT_EQ(0, std::memcmp(one.data(), mixed_frame(4, true).data(), one.size() * 4)) << "pool";
    EXPECT_EQ(0, std::memcmp(one.data(), mixed_frame(1, false).data(), one.size() * 4)) << "general path";
    FourLaneRows narrow;
    EXPECT_EQ(0, std::memcmp(one.data(), mixed_frame(1, true).data(), one.size() * 4)) << "four-lane rows";
}

// Alpha-blended sprites modulated by their colour's alpha, through the span kernels or not.
void blend_sprites(SoftDevice& device, bool fast_paths) {
    device.set_fast_paths(fast_paths);
    device.SetRenderState(D3DRS_LIGHTING, 0);
    device.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device.SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
}

// Textures of those sides, of texels from rng with at least the alpha bits of or_bits.
template <size_t N>
std::vector<std::shared_ptr<dev::Texture>> random_textures(SoftDevice& device, const int (&sides)[N][2], Rng& rng,
                                                           uint32_t or_bits) {
    std::vector<std::shared_ptr<dev::Texture>> textures;
    for (const auto& side : sides) {
        std::shared_ptr<dev::Texture> t;
        device.CreateTexture(UINT(side[0]), UINT(side[1]), 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t);
        D3DLOCKED_RECT lr;
        t->LockRect(0, &lr, nullptr, 0);
        for (int y = 0; y < side[1]; ++y)
            for (int x = 0; x < side[0]; ++x) {
                const uint32_t c = rng.next() | or_bits;
                std::memcpy(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch + 4 * x, &c, 4);
            }
        t->UnlockRect(0);
        textures.push_back(t);
    }
    return textures;
}

// Scaled and rotated sprites whose coordinates run past the texture's edges, under every
// addressing mode that clamps, both filters, textures down to one texel wide: the fast
// rows give the general path's pixels.
std::vector<uint32_t> clamped_sprites(bool fast_paths) {
    TestDevice made(256, 256);
    const std::shared_ptr<SoftDevice>& device = made.device;
    blend_sprites(*device, fast_paths);
    device->SetFVF(kTLFVF);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204060, 1.0f, 0);
    device->BeginScene();
    Rng rng{99};
    const int sides[][2] = {{16, 16}, {1, 8}, {8, 1}, {2, 2}, {5, 3}};
    const auto textures = random_textures(*device, sides, rng, 0x20000000u);
    const DWORD modes[] = {D3DTADDRESS_CLAMP, D3DTADDRESS_BORDER, D3DTADDRESS_MIRROR, D3DTADDRESS_WRAP};
    for (int i = 0; i < 60; ++i) {
        device->SetTexture(0, textures[size_t(i) % textures.size()].get());
        device->SetSamplerState(0, D3DSAMP_ADDRESSU, modes[rng.below(4)]);
        device->SetSamplerState(0, D3DSAMP_ADDRESSV, modes[rng.below(4)]);
        const DWORD filter = i % 2 ? D3DTEXF_LINEAR : D3DTEXF_POINT;
        device->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
        device->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
        const float h = float(20 + rng.below(60)), angle = i % 3 ? float(rng.below(628)) / 100.0f : 0.0f;
        const float c = std::cos(angle), sn = std::sin(angle);
        const float cx = float(rng.below(256)), cy = float(rng.below(256));
        const float lo = -float(rng.below(100)) / 100.0f, hi = 1.0f + float(rng.below(100)) / 100.0f;
        auto corner = [&](float dx, float dy, float u, float v) {
            return TLVertex{cx + dx * c - dy * sn - 0.5f, cy + dx * sn + dy * c - 0.5f, 0, 1, 0xFFFFFFFF, 0, u, v, u, v};
        };
        const TLVertex q[4] = {corner(-h, -h, lo, lo), corner(h, -h, hi, lo), corner(-h, h, lo, hi),
                               corner(h, h, hi, hi)};
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof(TLVertex));
    }
    device->EndScene();
    std::shared_ptr<dev::Surface> back;
    device->GetBackBuffer(0, 0, &back);
    return Scene::read(*back);
}

TEST(SoftWorkers, ClampedCoordinatesPastTheEdgesGiveTheGeneralPathsPixels) {
    const std::vector<uint32_t> general = clamped_sprites(false);
    ASSERT_EQ(general.size(), size_t(256 * 256));
    for (bool four_lanes : {false, true}) {
        std::vector<uint32_t> fast;
        if (four_lanes) {
            FourLaneRows narrow;
            fast = clamped_sprites(true);
        } else {
            fast = clamped_sprites(true);
        }
        size_t differing = 0;
        for (size_t i = 0; i < general.size(); ++i)
            differing += general[i] != fast[i];
        EXPECT_EQ(differing, 0u) << (four_lanes ? "four lanes" : "widest lanes");
    }
}

// Point-sampled quads at whole-texel scales across (a logo stretched over the screen),
// unrotated, at whole, half and odd sub-pixel positions, any height, coordinates inside
// and past the edges, faded by their colour: the runs of texels give the general path's
// pixels, and the same as rows sampled pixel by pixel.
std::vector<uint32_t> whole_texel_quads(bool fast_paths) {
    TestDevice made(320, 240);
    const std::shared_ptr<SoftDevice>& device = made.device;
    blend_sprites(*device, fast_paths);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    device->SetFVF(kTLFVF);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204060, 1.0f, 0);
    device->BeginScene();
    Rng rng{7};
    const int sides[][2] = {{64, 48}, {7, 5}, {1, 3}, {16, 1}};
    const auto textures = random_textures(*device, sides, rng, 0x40000000u);
    // The whole screen at 5x across and 5x down, as the logos are drawn, then smaller quads.
    const float offsets[] = {-0.5f, 0.0f, 0.25f, -0.3f, 0.5f};
    const DWORD modes[] = {D3DTADDRESS_CLAMP, D3DTADDRESS_BORDER};
    for (int i = 0; i < 48; ++i) {
        const size_t which = i == 0 ? 0 : size_t(i) % textures.size();
        const int tw = sides[which][0];
        device->SetTexture(0, textures[which].get());
        device->SetSamplerState(0, D3DSAMP_ADDRESSU, modes[rng.below(2)]);
        device->SetSamplerState(0, D3DSAMP_ADDRESSV, modes[rng.below(2)]);
        const int scale = i == 0 ? 5 : 1 + rng.below(6);
        const float off = offsets[size_t(i) % 5];
        // Texels across: the texture's, or a part of it, or past its edges.
        const int first = i % 3 == 0 ? -2 : i % 3 == 1 ? 0 : tw / 3;
        const int count = i == 0 ? tw : std::max(1, tw + (i % 4) - 1 - (first > 0 ? first : 0));
        const float x0 = i == 0 ? 0.0f : float(rng.below(240)) - 20.0f, y0 = i == 0 ? 0.0f : float(rng.below(200)) - 20.0f;
        const float w = float(count * scale), h = i == 0 ? 240.0f : float(10 + rng.below(120));
        const float u0 = float(first) / float(tw), u1 = float(first + count) / float(tw);
        const float v0 = i % 2 ? -0.25f : 0.0f, v1 = i % 2 ? 1.25f : 1.0f;
        const DWORD colour = (uint32_t(55 + rng.below(200)) << 24) | 0xFFFFFFu;
        auto corner = [&](float x, float y, float u, float v) {
            return TLVertex{x + off, y + off, 0, 1, colour, 0, u, v, u, v};
        };
        const TLVertex q[4] = {corner(x0, y0, u0, v0), corner(x0 + w, y0, u1, v0), corner(x0, y0 + h, u0, v1),
                               corner(x0 + w, y0 + h, u1, v1)};
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof(TLVertex));
    }
    device->EndScene();
    std::shared_ptr<dev::Surface> back;
    device->GetBackBuffer(0, 0, &back);
    return Scene::read(*back);
}

TEST(SoftWorkers, WholeTexelScalesGiveTheGeneralPathsPixels) {
    const std::vector<uint32_t> general = whole_texel_quads(false);
    ASSERT_EQ(general.size(), size_t(320 * 240));
    std::vector<uint32_t> runs = whole_texel_quads(true), sampled;
    allow_textured_runs(false);
    sampled = whole_texel_quads(true);
    allow_textured_runs(true);
    size_t differing_runs = 0, differing_sampled = 0;
    for (size_t i = 0; i < general.size(); ++i) {
        differing_runs += general[i] != runs[i];
        differing_sampled += general[i] != sampled[i];
    }
    EXPECT_EQ(differing_runs, 0u);
    EXPECT_EQ(differing_sampled, 0u);
}

// Bilinear quads a whole number of texels a pixel across (a picture halved over the screen,
// as a growing screen is drawn at half its way, then smaller quads at two, three and one
// texels a pixel), unrotated, at sub-pixel positions that put the weights anywhere, near
// where they round the other way too, coordinates inside and past the edges under every
// addressing mode, faded by their colour: the stepped rows give the general path's pixels,
// and the same as rows sampled pixel by pixel, with the eight-lane kernels or without them.
std::vector<uint32_t> stepped_bilinear_quads(bool fast_paths) {
    TestDevice made(320, 240);
    const std::shared_ptr<SoftDevice>& device = made.device;
    blend_sprites(*device, fast_paths);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    device->SetFVF(kTLFVF);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204060, 1.0f, 0);
    device->BeginScene();
    Rng rng{11};
    const int sides[][2] = {{640, 480}, {64, 48}, {9, 7}, {2, 2}};
    const auto textures = random_textures(*device, sides, rng, 0x30000000u);
    const float offsets[] = {-0.5f, 0.0f, 0.25f, -0.3f, 0.5f, 0.001f, -0.499f, 0.127f};
    const DWORD modes[] = {D3DTADDRESS_CLAMP, D3DTADDRESS_BORDER, D3DTADDRESS_WRAP, D3DTADDRESS_MIRROR};
    for (int i = 0; i < 64; ++i) {
        const size_t which = i == 0 ? 0 : 1 + size_t(i) % (textures.size() - 1);
        const int tw = sides[which][0], th = sides[which][1];
        device->SetTexture(0, textures[which].get());
        device->SetSamplerState(0, D3DSAMP_ADDRESSU, modes[rng.below(4)]);
        device->SetSamplerState(0, D3DSAMP_ADDRESSV, modes[rng.below(4)]);
        const int step = i == 0 ? 2 : 1 + rng.below(3);
        const float off = i == 0 ? -0.5f : offsets[size_t(i) % 8];
        // Texels across: the texture's, or a part of it, or past its edges.
        const float first = i == 0 ? 0.0f : i % 3 == 0 ? -3.0f : i % 3 == 1 ? 0.0f : float(tw / 3) + 0.5f;
        const float count = i == 0 ? float(tw) : float(std::max(2, tw + (i % 4) * 2 - 2));
        const float x0 = i == 0 ? 0.0f : float(rng.below(240)) - 20.0f, y0 = i == 0 ? 0.0f : float(rng.below(200)) - 20.0f;
        const float w = count / float(step), h = i == 0 ? 240.0f : float(th) / float(1 + rng.below(3));
        const float u0 = first / float(tw), u1 = (first + count) / float(tw);
        const float v0 = i % 2 ? -0.25f : 0.0f, v1 = i % 2 ? 1.25f : 1.0f;
        const DWORD colour = (i % 5 == 1 ? 0xFF000000u : uint32_t(55 + rng.below(200)) << 24) | 0xFFFFFFu;
        auto corner = [&](float x, float y, float u, float v) {
            return TLVertex{x + off, y + off, 0, 1, colour, 0, u, v, u, v};
        };
        const TLVertex q[4] = {corner(x0, y0, u0, v0), corner(x0 + w, y0, u1, v0), corner(x0, y0 + h, u0, v1),
                               corner(x0 + w, y0 + h, u1, v1)};
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof(TLVertex));
    }
    device->EndScene();
    std::shared_ptr<dev::Surface> back;
    device->GetBackBuffer(0, 0, &back);
    return Scene::read(*back);
}

TEST(SoftWorkers, BilinearWholeTexelStepsGiveTheGeneralPathsPixels) {
    const std::vector<uint32_t> general = stepped_bilinear_quads(false);
    ASSERT_EQ(general.size(), size_t(320 * 240));
    const std::vector<uint32_t> stepped = stepped_bilinear_quads(true);
    allow_textured_steps(false);
    const std::vector<uint32_t> sampled = stepped_bilinear_quads(true);
    allow_textured_steps(true);
    allow_wide_textured_rows(false);
    const std::vector<uint32_t> narrow = stepped_bilinear_quads(true);
    allow_wide_textured_rows(true);
    size_t differing_stepped = 0, differing_sampled = 0, differing_narrow = 0;
    for (size_t i = 0; i < general.size(); ++i) {
        differing_stepped += general[i] != stepped[i];
        differing_sampled += general[i] != sampled[i];
        differing_narrow += general[i] != narrow[i];
    }
    EXPECT_EQ(differing_stepped, 0u);
    EXPECT_EQ(differing_sampled, 0u);
    EXPECT_EQ(differing_narrow, 0u);
}

// Sprites drawn as a scene's first draw is, its alpha test dropping only pixels of alpha
// 0: unscaled at texel centres under both filters (as strips and as triangle lists) and
// scaled, textures with transparent texels among the others, faded by their colour (to 0
// as well), blended by source alpha (over, added, the larger alpha kept), over a target
// whose words hold every alpha bit: the row kernels give the general path's pixels, and
// the words under transparent pixels stay as they were. Now and then the test drops more.
std::vector<uint32_t> alpha_tested_sprites(bool fast_paths) {
    TestDevice made(256, 256);
    const std::shared_ptr<SoftDevice>& device = made.device;
    blend_sprites(*device, fast_paths);
    device->SetFVF(kTLFVF);
    Rng rng{31};
    std::shared_ptr<dev::Surface> back;
    device->GetBackBuffer(0, 0, &back);
    D3DLOCKED_RECT lr;
    if (back->LockRect(&lr, nullptr, 0) != D3D_OK)
        return {};
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const uint32_t word = rng.next() ^ (rng.next() << 8);
            std::memcpy(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch + 4 * x, &word, 4);
        }
    back->UnlockRect();
    const int sides[][2] = {{32, 32}, {17, 9}, {64, 16}};
    std::vector<std::shared_ptr<dev::Texture>> textures;
    for (const auto& side : sides) {
        std::shared_ptr<dev::Texture> t;
        device->CreateTexture(UINT(side[0]), UINT(side[1]), 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t);
        D3DLOCKED_RECT tl;
        t->LockRect(0, &tl, nullptr, 0);
        for (int y = 0; y < side[1]; ++y)
            for (int x = 0; x < side[0]; ++x) {
                const uint32_t alpha = rng.below(3) == 0 ? 0u : uint32_t(rng.below(256));
                const uint32_t c = (rng.next() & 0xFFFFFFu) | alpha << 24;
                std::memcpy(static_cast<uint8_t*>(tl.pBits) + y * tl.Pitch + 4 * x, &c, 4);
            }
        t->UnlockRect(0);
        textures.push_back(t);
    }
    device->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
    device->SetRenderState(D3DRS_ALPHAREF, 0);
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    device->BeginScene();
    for (int i = 0; i < 60; ++i) {
        const size_t which = size_t(i) % textures.size();
        const int tw = sides[which][0], th = sides[which][1];
        device->SetTexture(0, textures[which].get());
        const DWORD filter = (i / 3) % 2 ? D3DTEXF_LINEAR : D3DTEXF_POINT;
        device->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
        device->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
        const int blend = (i / 6) % 3;
        device->SetRenderState(D3DRS_DESTBLEND, blend == 1 ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
        device->SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, blend == 2);
        device->SetRenderState(D3DRS_BLENDOPALPHA, blend == 2 ? D3DBLENDOP_MAX : D3DBLENDOP_ADD);
        // Now and then a test that drops more than the transparent pixels.
        device->SetRenderState(D3DRS_ALPHAREF, i % 11 == 10 ? 100 : 0);
        const bool scaled = i % 5 == 4;
        const float x0 = float(rng.below(220)) - 10.0f, y0 = float(rng.below(220)) - 10.0f;
        const float w = float(tw) * (scaled ? 1.5f : 1.0f), h = float(th) * (scaled ? 2.0f : 1.0f);
        const uint32_t fade = i % 7 == 0 ? 0u : uint32_t(rng.below(256));
        const DWORD colour = fade << 24 | (i % 2 ? 0xFFFFFFu : (rng.next() & 0xFFFFFFu));
        auto corner = [&](float x, float y, float u, float v) {
            return TLVertex{x - 0.5f, y - 0.5f, 0, 1, colour, 0, u, v, u, v};
        };
        const TLVertex a = corner(x0, y0, 0, 0), b = corner(x0 + w, y0, 1, 0), c = corner(x0, y0 + h, 0, 1),
                       d = corner(x0 + w, y0 + h, 1, 1);
        if (i % 2) {
            const TLVertex strip[4] = {a, b, c, d};
            device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip, sizeof(TLVertex));
        } else {
            const TLVertex list[6] = {a, b, c, c, b, d};
            device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, list, sizeof(TLVertex));
        }
    }
    device->EndScene();
    return Scene::read(*back);
}

TEST(SoftWorkers, AlphaTestedAndLinearOneToOneSpritesGiveTheGeneralPathsPixels) {
    const std::vector<uint32_t> general = alpha_tested_sprites(false);
    ASSERT_EQ(general.size(), size_t(256 * 256));
    const std::vector<uint32_t> fast = alpha_tested_sprites(true);
    ASSERT_EQ(fast.size(), general.size());
    size_t differing = 0, kept_alpha = 0;
    for (size_t i = 0; i < general.size(); ++i) {
        differing += general[i] != fast[i];
        kept_alpha += (general[i] >> 24) != 0xFF;
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(kept_alpha, 0u) << "some words keep the alpha they were given";
}

// The sprites faded or tinted by their colour go through the fused modulate-and-blend
// kernel; through the modulation and the blend one after the other they give the same words.
TEST(SoftWorkers, FadedSpritesOfTheFusedKernelGiveThePlainTwinsPixels) {
    const std::vector<uint32_t> fused = alpha_tested_sprites(true);
    allow_fused_span_kernels(false);
    const std::vector<uint32_t> plain = alpha_tested_sprites(true);
    allow_fused_span_kernels(true);
    ASSERT_EQ(fused.size(), size_t(256 * 256));
    ASSERT_EQ(plain.size(), fused.size());
    size_t differing = 0;
    for (size_t i = 0; i < fused.size(); ++i)
        differing += fused[i] != plain[i];
    EXPECT_EQ(differing, 0u);
}

TEST(SoftWorkers, EveryBandRunsOnceWhateverTheThreadCount) {
    const int cases[][2] = {{1, 1}, {1, 4}, {5, 1}, {5, 2}, {7, 4}, {16, 3}, {3, 8}};
    for (const auto& c : cases) {
        const int bands = c[0], workers = c[1];
        std::vector<std::atomic<int>> runs(static_cast<size_t>(bands));
        for (int round = 0; round < 20; ++round)
            run_bands(bands, workers, [&](int band) { runs[size_t(band)].fetch_add(1); });
        for (int b = 0; b < bands; ++b)
            EXPECT_EQ(runs[size_t(b)].load(), 20) << bands << " bands, " << workers << " workers, band " << b;
    }
    run_bands(0, 4, [](int) { FAIL() << "no band to run"; });
}

// Each thread starts on its own share of the bands, and the bands of a thread that is
// held up (or late, or busy elsewhere) are taken over from the far end by the others:
// every band once, in every run, whichever share is held up.
TEST(SoftWorkers, HeldUpSharesAreTakenOverAndEveryBandRunsOnce) {
    constexpr int kBands = 16;
    for (int slow_share = 0; slow_share < 4; ++slow_share) {
        std::vector<std::atomic<int>> runs(kBands);
        for (int round = 0; round < 5; ++round)
            run_bands(kBands, 4, [&](int band) {
                if (band / 4 == slow_share && band % 4 == round % 4)
                    std::this_thread::sleep_for(std::chrono::microseconds(400));
                runs[size_t(band)].fetch_add(1);
            });
        for (int b = 0; b < kBands; ++b)
            EXPECT_EQ(runs[size_t(b)].load(), 5) << "held-up share " << slow_share << ", band " << b;
    }
}

// Runs back to back (the threads still awake), after pauses long enough for them to
// sleep, and after a run was announced whether or not it comes in time.
TEST(SoftWorkers, EveryBandRunsOnceAfterPausesAndAnnouncedRuns) {
    using std::chrono::microseconds;
    struct Step {
        const char* name;
        bool announce;
        microseconds announced_within, pause;
    };
    const Step steps[] = {{"back to back", false, microseconds(0), microseconds(0)},
                          {"after a short pause", false, microseconds(0), microseconds(200)},
                          {"after a long pause", false, microseconds(0), microseconds(3000)},
                          {"announced, on time", true, microseconds(500), microseconds(100)},
                          {"announced, late", true, microseconds(100), microseconds(2000)},
                          {"announced, never waited for", true, microseconds(0), microseconds(0)}};
    for (const Step& step : steps) {
        std::vector<std::atomic<int>> runs(12);
        for (int round = 0; round < 6; ++round) {
            if (step.announce)
                expect_bands(4, step.announced_within);
            std::this_thread::sleep_for(step.pause);
            run_bands(12, 4, [&](int band) { runs[size_t(band)].fetch_add(1); });
        }
        for (size_t b = 0; b < runs.size(); ++b)
            EXPECT_EQ(runs[b].load(), 6) << step.name << ", band " << b;
    }
}

// A thread that comes to a run late, or is held up in a band, must neither miss a band
// nor draw one of the next run with the last run's job (each job here lives for its
// run only, so a stale call would read freed memory).
TEST(SoftWorkers, AHeldUpThreadNeverDrawsAnotherRunsBands) {
    std::atomic<int> current{-1}, wrong{0};
    for (int run = 0; run < 200; ++run) {
        std::vector<std::atomic<int>> runs(6);
        current.store(run);
        auto job = std::make_unique<std::function<void(int)>>([&, run](int band) {
            if (current.load() != run)
                wrong.fetch_add(1);
            if (band == run % 6 && run % 10 == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            runs[size_t(band)].fetch_add(1);
        });
        run_bands(6, 4, *job);
        current.store(-1);
        job.reset();
        for (size_t b = 0; b < runs.size(); ++b)
            ASSERT_EQ(runs[b].load(), 1) << "run " << run << ", band " << b;
    }
    EXPECT_EQ(wrong.load(), 0);
}

// Threads asleep after a long pause all come to the next run: each band of this run
// waits until every thread of the run is inside one, so a thread left asleep holds it up
// until the deadline.
TEST(SoftWorkers, EveryThreadAsleepWakesForTheNextRun) {
    for (int round = 0; round < 3; ++round) {
        run_bands(4, 4, [](int) {});
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::mutex m;
        std::set<std::thread::id> threads;
        std::atomic<int> inside{0};
        run_bands(4, 4, [&](int) {
            {
                std::lock_guard<std::mutex> lock(m);
                threads.insert(std::this_thread::get_id());
            }
            inside.fetch_add(1);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (inside.load() < 4 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
        });
        EXPECT_EQ(threads.size(), 4u) << "round " << round;
    }
}

// A run for fewer workers than the pool has threads uses no more threads than asked.
TEST(SoftWorkers, ARunUsesNoMoreThreadsThanItsWorkers) {
    run_bands(16, 4, [](int) { std::this_thread::sleep_for(std::chrono::microseconds(100)); });
    for (int workers : {2, 3, 1}) {
        std::mutex m;
        std::set<std::thread::id> threads;
        run_bands(24, workers, [&](int) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            std::lock_guard<std::mutex> lock(m);
            threads.insert(std::this_thread::get_id());
        });
        EXPECT_LE(threads.size(), size_t(workers)) << workers << " workers";
    }
}

// Bands cover the rows once, in order; each thread's share of them covers an equal part
// of the rows, its bands never growing from its first to its last.
TEST(SoftWorkers, BandRowsCoverEveryRowOnceAndShrinkWithinAShare) {
    const int cases[][3] = {{16, 4, 768}, {16, 4, 600}, {12, 4, 240}, {7, 3, 100}, {16, 2, 768},
                            {5, 8, 50},   {4, 1, 33},   {1, 4, 768},  {16, 4, 17}};
    for (const auto& c : cases) {
        const int bands = c[0], workers = c[1], rows = c[2];
        const int seats = workers <= 1 || bands <= 1 ? 1 : std::min({workers, bands, 4});
        int32_t next = 0;
        for (int s = 0; s < seats; ++s) {
            const int first = bands * s / seats, end = bands * (s + 1) / seats;
            const int32_t share_top = next;
            int32_t last_height = rows, first_height = 0;
            for (int band = first; band < end; ++band) {
                if (band == first)
                    first_height = band_rows(band, bands, workers, rows).bottom - band_rows(band, bands, workers, rows).top;
                const BandRows r = band_rows(band, bands, workers, rows);
                EXPECT_EQ(r.top, next) << bands << " bands, " << workers << " workers, " << rows << " rows, band " << band;
                EXPECT_LE(r.bottom - r.top, last_height) << bands << " bands, " << workers << " workers, band " << band;
                last_height = r.bottom - r.top;
                next = r.bottom;
            }
            // With rows enough, the share's last band is shorter than its first.
            if (end - first > 1 && rows / seats >= 8 * (end - first)) {
                EXPECT_LT(last_height, first_height) << bands << " bands, " << workers << " workers, share " << s;
            }
            EXPECT_LE(std::abs((next - share_top) - rows / seats), 1) << bands << " bands, " << workers << " workers, share " << s;
        }
        EXPECT_EQ(next, rows) << bands << " bands, " << workers << " workers, " << rows << " rows";
    }
}

TEST(SoftWorkers, OnlyLargeDrawsAreCut) {
    EXPECT_EQ(band_count(4, 768, 1024 * 768), 4);
    EXPECT_EQ(band_count(1, 768, 1024 * 768), 1);
    EXPECT_EQ(band_count(4, 768, 64 * 64), 1);    // one sprite
    EXPECT_EQ(band_count(4, 20, 1024 * 768), 1);  // too few rows to share
    EXPECT_EQ(band_count(4, 40, 1024 * 768), 2);  // bands of at least 16 rows
}

// A frame goes to the pool by the pixels its clears and primitives cover, however they
// are grouped into draws: a clear and two hundred 64x64 sprites are shared out, one draw
// each or in one list; a clear and forty stay on the calling thread.
TEST(SoftWorkers, FramesAreSharedOutByTheirCoveredPixels) {
    struct Case {
        int sprites;
        bool batched;
        bool shared;
    };
    const Case cases[] = {{1000, true, true}, {1000, false, true}, {200, true, true},
                          {200, false, true}, {40, true, false},   {40, false, false}};
    for (const Case& c : cases) {
        TestDevice made(1024, 768);
        const std::shared_ptr<SoftDevice>& device = made.device;
        ASSERT_TRUE(device);
        device->set_worker_count(4);
        device->SetRenderState(D3DRS_LIGHTING, 0);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetFVF(kTLFVF);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204060, 1.0f, 0);
        device->BeginScene();
        std::vector<TLVertex> list;
        for (int i = 0; i < c.sprites; ++i) {
            const float x = float((i * 97) % 960) - 0.5f, y = float((i * 61) % 704) - 0.5f;
            const TLVertex a{x, y, 0, 1, 0x80FFFFFF, 0, 0, 0, 0, 0}, b{x + 64, y, 0, 1, 0x80FFFFFF, 0, 0, 0, 0, 0},
                d{x, y + 64, 0, 1, 0x80FFFFFF, 0, 0, 0, 0, 0}, e{x + 64, y + 64, 0, 1, 0x80FFFFFF, 0, 0, 0, 0, 0};
            if (c.batched) {
                list.insert(list.end(), {a, b, d, d, b, e});
                continue;
            }
            const TLVertex strip[4] = {a, b, d, e};
            device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip, sizeof(TLVertex));
        }
        if (c.batched)
            device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, UINT(list.size() / 3), list.data(), sizeof(TLVertex));
        device->EndScene();
        EXPECT_EQ(device->last_frame_bands() > 1, c.shared) << c.sprites << " sprites, batched " << c.batched;
        EXPECT_EQ(device->frames_shared(), c.shared ? 1 : 0) << c.sprites << " sprites, batched " << c.batched;
    }
}

TEST(SoftWorkers, SmallFramesStayOnOneThread) {
    EXPECT_EQ(frame_band_count(16, 768, 1024 * 768, kPoolMinFramePixels), 1);       // one full-screen fill
    EXPECT_EQ(frame_band_count(16, 768, 40 * 64 * 64 + 1024 * 768, kPoolMinFramePixels), 1);
    EXPECT_EQ(frame_band_count(16, 768, 2 * 1024 * 768, kPoolMinFramePixels), 16);  // a clear and a fill
    EXPECT_EQ(frame_band_count(16, 768, 200 * 64 * 64 + 1024 * 768, kPoolMinFramePixels), 16);
    EXPECT_EQ(frame_band_count(16, 768, 1000 * 64 * 64 + 1024 * 768, kPoolMinFramePixels), 16);
    EXPECT_EQ(frame_band_count(16, 768, 1024 * 768, 0), 16);  // tests share small frames out
    EXPECT_EQ(frame_band_count(16, 20, 8 * 1024 * 768, 0), 1);  // still too few rows
}

}  // namespace
}  // namespace kolta::g::d3d::soft
