// A frame of 1,000 mixed sprites (opaque, alpha, additive, scaled, rotated) at 1024x768:
// drawn by the software device one quad per draw call, by the software device in one
// batch per blend kind (the way the framework's batching hands them over, split over
// the worker threads), and by SDL's software renderer into a surface; beside a plain
// copy of the frame's pixels. Counters: x_memcpy is the frame time over the copy's,
// x_sdl the frame time over SDL's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "d3d/soft_device.h"
#include "platform/sdl/sdl_soft_bench.h"

namespace {

using namespace kolta::g::d3d;

struct TLVertex {
    float x, y, z, rhw;
    D3DCOLOR diffuse, specular;
    float tu, tv, tu2, tv2;
};
constexpr DWORD kFVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX2;
constexpr int kWidth = 1024, kHeight = 768, kSprites = 1000, kSpriteSide = 64;
constexpr uint32_t kClear = 0xFF204060;

// Kinds by index: 0 opaque, 1 alpha, 2 additive, 3 scaled (alpha, linear), 4 rotated.
std::vector<platform::BenchSprite> sprites() {
    std::vector<platform::BenchSprite> out;
    for (int i = 0; i < kSprites; ++i) {
        platform::BenchSprite s;
        int kind = i % 5;
        s.x = float((i * 97) % (kWidth - 64));
        s.y = float((i * 61) % (kHeight - 64));
        s.size = kind == 3 ? 96.0f : 64.0f;
        s.angle = kind == 4 ? float(i) * 180.0f / 3.14159265f : 0.0f;
        s.blend = kind == 0 ? platform::SpriteBlend::none : kind == 2 ? platform::SpriteBlend::add : platform::SpriteBlend::blend;
        s.linear = kind >= 3;
        out.push_back(s);
    }
    return out;
}

std::vector<uint32_t> sprite_pixels() {
    std::vector<uint32_t> px(kSpriteSide * kSpriteSide);
    for (int y = 0; y < kSpriteSide; ++y)
        for (int x = 0; x < kSpriteSide; ++x) {
            int dx = x - 32, dy = y - 32;
            uint32_t a = dx * dx + dy * dy < 900 ? 255u : uint32_t((x + y) * 2 & 0xFF);
            px[size_t(y) * kSpriteSide + x] = a << 24 | uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | 0x80;
        }
    return px;
}

void quad(const platform::BenchSprite& s, TLVertex* out) {
    float a = s.angle * 3.14159265f / 180.0f;
    float c = std::cos(a), sn = std::sin(a);
    float h = s.size / 2, cx = s.x + h, cy = s.y + h;
    auto corner = [&](float dx, float dy, float u, float v) {
        return TLVertex{cx + dx * c - dy * sn - 0.5f, cy + dx * sn + dy * c - 0.5f, 0, 1, 0xFFFFFFFF, 0, u, v, u, v};
    };
    out[0] = corner(-h, -h, 0, 0);
    out[1] = corner(h, -h, 1, 0);
    out[2] = corner(-h, h, 0, 1);
    out[3] = corner(h, h, 1, 1);
}

struct Scene {
    std::shared_ptr<soft::SoftApi> api = std::make_shared<soft::SoftApi>();
    std::shared_ptr<dev::Device> device;
    std::shared_ptr<dev::Texture> sprite;
    std::vector<platform::BenchSprite> list = sprites();

    explicit Scene(int workers) {
        D3DPRESENT_PARAMETERS pp;
        pp.BackBufferWidth = kWidth;
        pp.BackBufferHeight = kHeight;
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
        pp.Windowed = 1;
        api->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device);
        if (workers > 0)
            static_cast<soft::SoftDevice*>(device.get())->set_worker_count(workers);
        device->CreateTexture(kSpriteSide, kSpriteSide, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &sprite);
        D3DLOCKED_RECT lr;
        sprite->LockRect(0, &lr, nullptr, 0);
        std::vector<uint32_t> px = sprite_pixels();
        for (int y = 0; y < kSpriteSide; ++y)
            std::memcpy(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch, px.data() + y * kSpriteSide, kSpriteSide * 4);
        sprite->UnlockRect(0);
        device->SetRenderState(D3DRS_LIGHTING, 0);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
        device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
        device->SetFVF(kFVF);
        device->SetTexture(0, sprite.get());
    }

    void state_for(const platform::BenchSprite& s) {
        DWORD src = D3DBLEND_SRCALPHA, dst = s.blend == platform::SpriteBlend::add ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA;
        if (s.blend == platform::SpriteBlend::none) {
            src = D3DBLEND_ONE;
            dst = D3DBLEND_ZERO;
        }
        device->SetRenderState(D3DRS_SRCBLEND, src);
        device->SetRenderState(D3DRS_DESTBLEND, dst);
        DWORD filter = s.linear ? D3DTEXF_LINEAR : D3DTEXF_POINT;
        device->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
        device->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
    }

    void frame() {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, kClear, 1.0f, 0);
        device->BeginScene();
        for (const platform::BenchSprite& s : list) {
            state_for(s);
            TLVertex q[4];
            quad(s, q);
            device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof(TLVertex));
        }
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
    }

    // The sprites of each kind as one triangle list.
    void batched_frame() {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, kClear, 1.0f, 0);
        device->BeginScene();
        std::vector<TLVertex> batch;
        for (int kind = 0; kind < 5; ++kind) {
            batch.clear();
            for (size_t i = size_t(kind); i < list.size(); i += 5) {
                TLVertex q[4];
                quad(list[i], q);
                batch.insert(batch.end(), {q[0], q[1], q[2], q[2], q[1], q[3]});
            }
            state_for(list[size_t(kind)]);
            device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, UINT(batch.size() / 3), batch.data(), sizeof(TLVertex));
        }
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
    }
};

template <class F>
double seconds_per_call(F&& f, int calls) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / calls;
}

double memcpy_frame_seconds() {
    static const double seconds = [] {
        std::vector<uint32_t> a(size_t(kWidth) * kHeight, 1), b(a.size());
        return seconds_per_call([&] {
            std::memcpy(b.data(), a.data(), a.size() * 4);
            benchmark::DoNotOptimize(b.data());
            benchmark::ClobberMemory();
        }, 50);
    }();
    return seconds;
}

std::unique_ptr<platform::SoftSpriteRenderer> make_sdl() {
    std::vector<uint32_t> px = sprite_pixels();
    return platform::create_sdl_soft_sprite_renderer(kWidth, kHeight, px.data(), kSpriteSide, kSpriteSide);
}

double sdl_frame_seconds() {
    static const double seconds = [] {
        auto sdl = make_sdl();
        if (!sdl)
            return 0.0;
        std::vector<platform::BenchSprite> list = sprites();
        return seconds_per_call([&] { sdl->draw_frame(list.data(), int(list.size()), kClear); }, 3);
    }();
    return seconds;
}

void report(benchmark::State& state, double frame_seconds) {
    state.counters["x_memcpy"] = frame_seconds / memcpy_frame_seconds();
    if (double sdl = sdl_frame_seconds(); sdl > 0)
        state.counters["x_sdl"] = frame_seconds / sdl;
    state.SetItemsProcessed(state.iterations() * kSprites);
}

template <class F>
void run_frames(benchmark::State& state, F&& frame) {
    double total = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        frame();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    report(state, total / double(std::max<int64_t>(1, state.iterations())));
}

void BM_FrameCopy(benchmark::State& state) {
    std::vector<uint32_t> a(size_t(kWidth) * kHeight, 1), b(a.size());
    run_frames(state, [&] {
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_FrameCopy);

// Argument: worker threads (0: the device's default).
void BM_SoftwareSprites(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    run_frames(state, [&] { scene.frame(); });
}
BENCHMARK(BM_SoftwareSprites)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_SoftwareSpritesBatched(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    run_frames(state, [&] { scene.batched_frame(); });
}
BENCHMARK(BM_SoftwareSpritesBatched)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_SdlSoftwareRendererSprites(benchmark::State& state) {
    auto sdl = make_sdl();
    if (!sdl) {
        state.SkipWithError("SDL's software renderer is not available");
        return;
    }
    std::vector<platform::BenchSprite> list = sprites();
    run_frames(state, [&] { sdl->draw_frame(list.data(), int(list.size()), kClear); });
}
BENCHMARK(BM_SdlSoftwareRendererSprites)->Unit(benchmark::kMillisecond);

}  // namespace
