// A frame of 1,000 mixed sprites (opaque, alpha, additive, scaled, rotated) drawn by
// the software device at 1024x768, beside a plain copy of the frame's pixels; the
// counters report the frame time relative to the copy.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "d3d/soft_device.h"

namespace {

using namespace kolta::g::d3d;

struct TLVertex {
    float x, y, z, rhw;
    D3DCOLOR diffuse, specular;
    float tu, tv, tu2, tv2;
};
constexpr DWORD kFVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX2;
constexpr int kWidth = 1024, kHeight = 768, kSprites = 1000;

struct Scene {
    std::shared_ptr<soft::SoftApi> api = std::make_shared<soft::SoftApi>();
    std::shared_ptr<dev::Device> device;
    std::shared_ptr<dev::Texture> sprite;

    Scene() {
        D3DPRESENT_PARAMETERS pp;
        pp.BackBufferWidth = kWidth;
        pp.BackBufferHeight = kHeight;
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
        pp.Windowed = 1;
        api->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device);
        device->CreateTexture(64, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &sprite);
        D3DLOCKED_RECT lr;
        sprite->LockRect(0, &lr, nullptr, 0);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                int dx = x - 32, dy = y - 32;
                uint32_t a = dx * dx + dy * dy < 900 ? 255u : uint32_t((x + y) * 2 & 0xFF);
                uint32_t c = a << 24 | uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | 0x80;
                std::memcpy(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch + 4 * x, &c, 4);
            }
        sprite->UnlockRect(0);
        device->SetRenderState(D3DRS_LIGHTING, 0);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        device->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
        device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
        device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
        device->SetFVF(kFVF);
        device->SetTexture(0, sprite.get());
    }

    void frame() {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204060, 1.0f, 0);
        device->BeginScene();
        for (int i = 0; i < kSprites; ++i) {
            float x = float((i * 97) % (kWidth - 64)), y = float((i * 61) % (kHeight - 64));
            int kind = i % 5;
            DWORD src = D3DBLEND_SRCALPHA, dst = kind == 2 ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA;
            if (kind == 0) {
                src = D3DBLEND_ONE;
                dst = D3DBLEND_ZERO;
            }
            device->SetRenderState(D3DRS_SRCBLEND, src);
            device->SetRenderState(D3DRS_DESTBLEND, dst);
            bool scaled = kind == 3, rotated = kind == 4;
            device->SetSamplerState(0, D3DSAMP_MAGFILTER, scaled || rotated ? D3DTEXF_LINEAR : D3DTEXF_POINT);
            device->SetSamplerState(0, D3DSAMP_MINFILTER, scaled || rotated ? D3DTEXF_LINEAR : D3DTEXF_POINT);
            float size = scaled ? 96.0f : 64.0f;
            float c = rotated ? std::cos(float(i)) : 1.0f, s = rotated ? std::sin(float(i)) : 0.0f;
            float cx = x + size / 2, cy = y + size / 2, h = size / 2;
            auto corner = [&](float dx, float dy, float u, float v) {
                return TLVertex{cx + dx * c - dy * s - 0.5f, cy + dx * s + dy * c - 0.5f, 0, 1, 0xFFFFFFFF, 0, u, v, u, v};
            };
            TLVertex q[4] = {corner(-h, -h, 0, 0), corner(h, -h, 1, 0), corner(-h, h, 0, 1), corner(h, h, 1, 1)};
            device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof(TLVertex));
        }
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
    }
};

void BM_FrameCopy(benchmark::State& state) {
    std::vector<uint32_t> a(size_t(kWidth) * kHeight, 1), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameCopy);

void BM_SoftwareSprites(benchmark::State& state) {
    Scene scene;
    for (auto _ : state)
        scene.frame();
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_SoftwareSprites)->Unit(benchmark::kMillisecond);

}  // namespace
