// The software device's frames at 1024x768 beside three yardsticks drawing the same
// frame: pixman (premultiplied sprites, OVER/SRC/ADD, bilinear transforms for the scaled
// and rotated ones), SDL's software renderer, and a memcpy of the bytes the frame
// touches. Frames:
// - unscaled: an opaque clear and N unscaled 64x64 alpha sprites, one draw per sprite or
//   one triangle list for all;
// - mixed: 1,000 sprites, opaque, alpha, additive, scaled and rotated (bilinear);
// - fills: a full-frame untextured quad, opaque and 50% alpha;
// - layered: the unscaled sprites drawn into a cleared render-target image of the frame's
//   size as the framework draws into one (alpha on the colour, the larger alpha kept), the
//   image then drawn over the frame as premultiplied colour (ONE/INVSRCALPHA); pixman
//   composites the sprites OVER into a transparent image and that image OVER the frame.
// Counters: x_pixman, x_sdl and x_memcpy are the frame time over the yardstick's;
// x_one_thread (worker runs) is the frame's wall time over the same frame's on a
// one-thread device, and cpus the processor time of the whole process over the wall
// time of its frames: on a shared machine it shows how many cores the pool was given.
// Times are medians of the iterations, taken within one run (pixman's frames alternate
// with the device's, and a worker run's frames, four in a row as a game draws them, with
// as many of its one-thread device's, so that a change in the machine's load touches both
// alike): one-thread frames and the
// yardsticks in CPU time of the drawing thread (the machine may be shared), worker runs
// and their one-thread counterparts in wall time (the ms_wall and ms_wall_one_thread
// counters).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <ctime>

#include <dirent.h>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#ifdef KOLTA_BENCH_PIXMAN
#include <pixman.h>
#endif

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
constexpr int kWidth = 1024, kHeight = 768, kSpriteSide = 64;
constexpr uint32_t kClear = 0xFF204060;
constexpr uint32_t kFillOpaque = 0xFF6080A0, kFillHalf = 0x80C0A060;
constexpr double kPi = 3.14159265358979;

using platform::BenchSprite;
using platform::SpriteBlend;

// Kinds by index: 0 opaque, 1 alpha, 2 additive, 3 scaled (alpha, linear), 4 rotated.
std::vector<BenchSprite> mixed_sprites() {
    std::vector<BenchSprite> out;
    for (int i = 0; i < 1000; ++i) {
        BenchSprite s;
        int kind = i % 5;
        s.x = float((i * 97) % (kWidth - 64));
        s.y = float((i * 61) % (kHeight - 64));
        s.size = kind == 3 ? 96.0f : 64.0f;
        s.angle = kind == 4 ? float(i) * 180.0f / float(kPi) : 0.0f;
        s.blend = kind == 0 ? SpriteBlend::none : kind == 2 ? SpriteBlend::add : SpriteBlend::blend;
        s.linear = kind >= 3;
        out.push_back(s);
    }
    return out;
}

std::vector<BenchSprite> unscaled_sprites(int count) {
    std::vector<BenchSprite> out;
    for (int i = 0; i < count; ++i) {
        BenchSprite s;
        s.x = float((i * 97) % (kWidth - 64));
        s.y = float((i * 61) % (kHeight - 64));
        s.size = 64.0f;
        s.blend = SpriteBlend::blend;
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

// Pixels a frame writes: the clear and every sprite's square.
double touched_pixels(const std::vector<BenchSprite>& list) {
    double n = double(kWidth) * kHeight;
    for (const BenchSprite& s : list)
        n += double(s.size) * double(s.size);
    return n;
}

double thread_cpu_seconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The processor time of the given threads (none: of the whole process), each read from
// the thread's own clock. The process's clock counts the time of a thread that runs on
// another processor only up to that thread's last tick or switch, so over a frame of a
// fraction of a millisecond it misses most of what the worker threads did.
double process_cpu_seconds(const std::vector<clockid_t>& threads = {}) {
    timespec ts;
    if (threads.empty()) {
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
    }
    double total = 0;
    for (clockid_t c : threads)
        if (clock_gettime(c, &ts) == 0)
            total += double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
    return total;
}

// The clocks of the process's threads now (empty when they cannot be listed).
std::vector<clockid_t> thread_clocks() {
    std::vector<clockid_t> out;
    DIR* dir = opendir("/proc/self/task");
    if (!dir)
        return out;
    while (const dirent* e = readdir(dir)) {
        const long tid = std::strtol(e->d_name, nullptr, 10);
        // A thread's processor-time clock, as pthread_getcpuclockid makes it for a thread id.
        if (tid > 0)
            out.push_back(clockid_t((~tid) * 8 | 6));
    }
    closedir(dir);
    return out;
}

double wall_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> t) {
    if (t.empty())
        return 0.0;
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// The median CPU time of the calling thread over runs calls.
template <class F>
double median_seconds(F&& f, int runs) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        const double start = thread_cpu_seconds();
        f();
        t.push_back(thread_cpu_seconds() - start);
    }
    return median(t);
}

// A copy of the given number of pixels, cached by size.
double memcpy_seconds(double pixels) {
    static std::map<size_t, double> cache;
    const size_t n = size_t(pixels);
    if (auto it = cache.find(n); it != cache.end())
        return it->second;
    std::vector<uint32_t> a(n, 1), b(n);
    const double s = median_seconds([&] {
        std::memcpy(b.data(), a.data(), n * 4);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }, 31);
    return cache[n] = s;
}

void quad(const BenchSprite& s, TLVertex* out) {
    float a = s.angle * float(kPi) / 180.0f;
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

struct Device {
    std::shared_ptr<soft::SoftApi> api = std::make_shared<soft::SoftApi>();
    std::shared_ptr<dev::Device> device;
    std::shared_ptr<dev::Texture> sprite;
    std::shared_ptr<dev::Texture> layer;  // made by the first layered frame

    // The clear colour alternates between two values, so that no frame equals the one
    // before it (the device does not draw a frame again that it has just drawn).
    uint32_t frame_number = 0;
    uint32_t clear_color() { return kClear ^ (++frame_number & 1); }

    explicit Device(int workers) {
        D3DPRESENT_PARAMETERS pp;
        pp.BackBufferWidth = kWidth;
        pp.BackBufferHeight = kHeight;
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
        pp.Windowed = 1;
        api->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device);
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
    }

    void blend(SpriteBlend b) {
        DWORD src = D3DBLEND_SRCALPHA, dst = b == SpriteBlend::add ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA;
        if (b == SpriteBlend::none) {
            src = D3DBLEND_ONE;
            dst = D3DBLEND_ZERO;
        }
        device->SetRenderState(D3DRS_SRCBLEND, src);
        device->SetRenderState(D3DRS_DESTBLEND, dst);
    }

    void state_for(const BenchSprite& s) {
        blend(s.blend);
        DWORD filter = s.linear ? D3DTEXF_LINEAR : D3DTEXF_POINT;
        device->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
        device->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
    }

    // One draw per sprite, each with its own state.
    void draw_each(const std::vector<BenchSprite>& list) {
        for (const BenchSprite& s : list) {
            state_for(s);
            TLVertex q[4];
            quad(s, q);
            device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof(TLVertex));
        }
    }

    // A quad over the whole target in one colour; uv_max 1 spans a texture over it.
    void whole_target_quad(D3DCOLOR color, float uv_max) {
        const float r = kWidth - 0.5f, b = kHeight - 0.5f, t = uv_max;
        TLVertex q[4] = {{-0.5f, -0.5f, 0, 1, color, 0, 0, 0, 0, 0},
                         {r, -0.5f, 0, 1, color, 0, t, 0, t, 0},
                         {-0.5f, b, 0, 1, color, 0, 0, t, 0, t},
                         {r, b, 0, 1, color, 0, t, t, t, t}};
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof(TLVertex));
    }

    void sprites(const std::vector<BenchSprite>& list) {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, clear_color(), 1.0f, 0);
        device->BeginScene();
        device->SetTexture(0, sprite.get());
        draw_each(list);
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
    }

    // The sprites as one triangle list per run of sprites with the same state, the way
    // the framework's batching hands them over.
    void batched(const std::vector<BenchSprite>& list, bool by_kind) {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, clear_color(), 1.0f, 0);
        device->BeginScene();
        device->SetTexture(0, sprite.get());
        std::vector<TLVertex> batch;
        const size_t kinds = by_kind ? 5 : 1;
        for (size_t kind = 0; kind < kinds; ++kind) {
            batch.clear();
            for (size_t i = kind; i < list.size(); i += kinds) {
                TLVertex q[4];
                quad(list[i], q);
                batch.insert(batch.end(), {q[0], q[1], q[2], q[2], q[1], q[3]});
            }
            state_for(list[kind]);
            device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, UINT(batch.size() / 3), batch.data(), sizeof(TLVertex));
        }
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
    }

    // The sprites into a render-target image, and the image over the frame.
    void layered(const std::vector<BenchSprite>& list) {
        if (!layer)
            device->CreateTexture(kWidth, kHeight, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &layer);
        std::shared_ptr<dev::Surface> back, level;
        device->GetRenderTarget(0, &back);
        layer->GetSurfaceLevel(0, &level);
        device->BeginScene();
        device->SetRenderTarget(0, level.get());
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
        device->SetTexture(0, sprite.get());
        device->SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, 1);
        device->SetRenderState(D3DRS_BLENDOPALPHA, D3DBLENDOP_MAX);
        draw_each(list);
        device->SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, 0);
        device->SetRenderTarget(0, back.get());
        device->Clear(0, nullptr, D3DCLEAR_TARGET, clear_color(), 1.0f, 0);
        device->SetTexture(0, layer.get());
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        whole_target_quad(0xFFFFFFFF, 1.0f);
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
    }

    // A full-frame untextured quad, over the clear. Its colour changes with the clear's: an
    // opaque quad hides the clear, and the same frame twice is not drawn again.
    void fill(uint32_t color) {
        const uint32_t clear = clear_color();
        device->Clear(0, nullptr, D3DCLEAR_TARGET, clear, 1.0f, 0);
        device->BeginScene();
        device->SetTexture(0, nullptr);
        blend(color >> 24 == 0xFF ? SpriteBlend::none : SpriteBlend::blend);
        whole_target_quad(color ^ (clear & 1), 0.0f);
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
    }
};

#ifdef KOLTA_BENCH_PIXMAN
struct Pixman {
    std::vector<uint32_t> frame = std::vector<uint32_t>(size_t(kWidth) * kHeight);
    std::vector<uint32_t> sprite_px;
    pixman_image_t* dst = nullptr;
    pixman_image_t* sprite = nullptr;

    Pixman() {
        // pixman's colours are premultiplied.
        for (uint32_t c : sprite_pixels()) {
            uint32_t a = c >> 24;
            auto m = [&](int sh) { return ((c >> sh & 0xFF) * a + 127) / 255 << sh; };
            sprite_px.push_back(a << 24 | m(16) | m(8) | m(0));
        }
        dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, frame.data(), kWidth * 4);
        sprite = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSpriteSide, kSpriteSide, sprite_px.data(),
                                          kSpriteSide * 4);
    }
    ~Pixman() {
        pixman_image_unref(layer);
        pixman_image_unref(sprite);
        pixman_image_unref(dst);
    }

    static pixman_color_t color(uint32_t c) {
        auto ch = [&](int sh) { return uint16_t((c >> sh & 0xFF) * 257); };
        uint16_t a = ch(24);
        auto pm = [&](int sh) { return uint16_t(uint32_t(ch(sh)) * a / 65535); };
        return pixman_color_t{pm(16), pm(8), pm(0), a};
    }

    void fill(pixman_op_t op, uint32_t c) {
        pixman_color_t pc = color(c);
        pixman_box32_t box{0, 0, kWidth, kHeight};
        pixman_image_fill_boxes(op, dst, &pc, 1, &box);
    }

    void sprites(const std::vector<BenchSprite>& list) {
        fill(PIXMAN_OP_SRC, kClear);
        draw(list, dst);
    }

    std::vector<uint32_t> layer_px = std::vector<uint32_t>(size_t(kWidth) * kHeight);
    pixman_image_t* layer =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, layer_px.data(), kWidth * 4);

    void layered(const std::vector<BenchSprite>& list) {
        pixman_color_t none{0, 0, 0, 0};
        pixman_box32_t box{0, 0, kWidth, kHeight};
        pixman_image_fill_boxes(PIXMAN_OP_SRC, layer, &none, 1, &box);
        draw(list, layer);
        fill(PIXMAN_OP_SRC, kClear);
        pixman_image_composite32(PIXMAN_OP_OVER, layer, nullptr, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    }

    void draw(const std::vector<BenchSprite>& list, pixman_image_t* target) {
        for (const BenchSprite& s : list) {
            pixman_op_t op = s.blend == SpriteBlend::none  ? PIXMAN_OP_SRC
                             : s.blend == SpriteBlend::add ? PIXMAN_OP_ADD
                                                           : PIXMAN_OP_OVER;
            if (s.size == kSpriteSide && s.angle == 0.0f) {
                pixman_image_set_transform(sprite, nullptr);
                pixman_image_set_filter(sprite, PIXMAN_FILTER_NEAREST, nullptr, 0);
                pixman_image_composite32(op, sprite, nullptr, target, 0, 0, 0, 0, int(s.x), int(s.y), kSpriteSide,
                                         kSpriteSide);
                continue;
            }
            // Destination pixels map back into the sprite: about the sprite's centre,
            // unrotated and unscaled.
            const double h = s.size / 2.0, cx = s.x + h, cy = s.y + h;
            const double a = double(s.angle) * kPi / 180.0, k = kSpriteSide / double(s.size);
            pixman_f_transform_t f;
            pixman_f_transform_init_translate(&f, -cx, -cy);
            pixman_f_transform_rotate(&f, nullptr, std::cos(a), -std::sin(a));
            pixman_f_transform_scale(&f, nullptr, k, k);
            pixman_f_transform_translate(&f, nullptr, kSpriteSide / 2.0, kSpriteSide / 2.0);
            pixman_transform_t t;
            pixman_transform_from_pixman_f_transform(&t, &f);
            pixman_image_set_transform(sprite, &t);
            pixman_image_set_filter(sprite, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            const double r = h * (std::fabs(std::cos(a)) + std::fabs(std::sin(a)));
            const int x0 = std::max(0, int(std::floor(cx - r))), y0 = std::max(0, int(std::floor(cy - r)));
            const int x1 = std::min(kWidth, int(std::ceil(cx + r))), y1 = std::min(kHeight, int(std::ceil(cy + r)));
            pixman_image_composite32(op, sprite, nullptr, target, x0, y0, 0, 0, x0, y0, x1 - x0, y1 - y0);
        }
    }
};
#endif

// A yardstick's median frame time, cached by frame name; 0 when it cannot draw.
double yardstick_seconds(const std::string& key, const std::function<double()>& measure) {
    static std::map<std::string, double> cache;
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    return cache[key] = measure();
}

std::unique_ptr<platform::SoftSpriteRenderer> make_sdl() {
    std::vector<uint32_t> px = sprite_pixels();
    return platform::create_sdl_soft_sprite_renderer(kWidth, kHeight, px.data(), kSpriteSide, kSpriteSide);
}

// What a frame is, for the device and every yardstick.
struct Frame {
    std::string name;
    std::vector<BenchSprite> list;  // sprites, or empty for a fill
    uint32_t fill = 0;
    double pixels = 0;  // touched
    bool layered = false;  // the sprites through a render-target image

    double sdl_seconds() const {
        if (layered)
            return 0.0;  // the SDL yardstick draws no render targets
        return yardstick_seconds("sdl " + name, [&] {
            auto sdl = make_sdl();
            if (!sdl)
                return 0.0;
            if (list.empty())
                return median_seconds([&] {
                    sdl->draw_frame(nullptr, 0, kClear);
                    sdl->fill_frame(fill, fill >> 24 != 0xFF);
                }, 9);
            return median_seconds([&] { sdl->draw_frame(list.data(), int(list.size()), kClear); }, 5);
        });
    }

    // A drawer of the frame through pixman; empty without it.
    std::function<void()> pixman_drawer() const {
#ifdef KOLTA_BENCH_PIXMAN
        auto p = std::make_shared<Pixman>();
        if (list.empty())
            return [p, c = fill] {
                p->fill(PIXMAN_OP_SRC, kClear);
                p->fill(c >> 24 == 0xFF ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, c);
            };
        if (layered)
            return [p, sprites = list] { p->layered(sprites); };
        return [p, sprites = list] { p->sprites(sprites); };
#else
        return {};
#endif
    }
};

Frame unscaled_frame(int n) {
    Frame f{"unscaled " + std::to_string(n), unscaled_sprites(n)};
    f.pixels = touched_pixels(f.list);
    return f;
}

Frame mixed_frame() {
    Frame f{"mixed", mixed_sprites()};
    f.pixels = touched_pixels(f.list);
    return f;
}

Frame layered_frame(int n) {
    Frame f{"layered " + std::to_string(n), unscaled_sprites(n)};
    // The image's clear and its drawing over the frame besides the frame's pixels.
    f.pixels = touched_pixels(f.list) + 2.0 * kWidth * kHeight;
    f.layered = true;
    return f;
}

Frame fill_frame(uint32_t color) {
    Frame f{color >> 24 == 0xFF ? "fill opaque" : "fill 50%", {}, color};
    f.pixels = 2.0 * kWidth * kHeight;
    return f;
}

constexpr int kFramesInARow = 4;

// Draws frames with draw(device) and reports them against the yardsticks.
void run(benchmark::State& state, const Frame& frame, const std::function<void(Device&)>& draw) {
    const int workers = int(state.range(0));
    Device device(workers);
    draw(device);  // warm: texture decoding, buffers
    const std::function<void()> pixman = workers == 1 ? frame.pixman_drawer() : std::function<void()>();
    if (pixman)
        pixman();  // warm
    std::unique_ptr<Device> one_thread = workers > 1 ? std::make_unique<Device>(1) : nullptr;
    if (one_thread)
        draw(*one_thread);
    std::vector<double> cpu, wall, pixman_cpu, one_thread_wall;
    double process_cpu = 0, process_wall = 0;
    const std::vector<clockid_t> threads = thread_clocks();  // the worker threads started while warming
    int frame_number = 0;
    for (auto _ : state) {
        // The wall clock innermost: a read of the process's CPU time is a system call that
        // visits every thread of the pool, and is no part of the frame.
        const double pc = process_cpu_seconds(threads), c = thread_cpu_seconds(), w = wall_seconds();
        draw(device);
        wall.push_back(wall_seconds() - w);
        cpu.push_back(thread_cpu_seconds() - c);
        process_cpu += process_cpu_seconds(threads) - pc;
        process_wall += wall.back();
        if (pixman) {
            state.PauseTiming();
            const double p = thread_cpu_seconds();
            pixman();
            pixman_cpu.push_back(thread_cpu_seconds() - p);
            state.ResumeTiming();
        }
        if (one_thread && ++frame_number % kFramesInARow == 0) {
            state.PauseTiming();
            for (int i = 0; i < kFramesInARow; ++i) {
                const double pw = wall_seconds();
                draw(*one_thread);
                one_thread_wall.push_back(wall_seconds() - pw);
            }
            state.ResumeTiming();
        }
    }
    const double t = median(cpu), tw = median(wall);
    state.counters["ms_wall"] = tw * 1e3;
    if (workers > 1) {
        const double one = median(one_thread_wall);
        state.counters["ms_wall_one_thread"] = one * 1e3;
        if (one > 0)
            state.counters["x_one_thread"] = tw / one;
        if (process_wall > 0)
            state.counters["cpus"] = process_cpu / process_wall;
        return;
    }
    state.counters["ms"] = t * 1e3;
    state.counters["x_memcpy"] = t / memcpy_seconds(frame.pixels);
    if (double p = median(pixman_cpu); p > 0)
        state.counters["x_pixman"] = t / p;
    if (double s = frame.sdl_seconds(); s > 0)
        state.counters["x_sdl"] = t / s;
}

// Argument: worker threads.
void BM_Unscaled200(benchmark::State& state) {
    static const Frame f = unscaled_frame(200);
    run(state, f, [](Device& d) { d.sprites(f.list); });
}
void BM_Unscaled1000(benchmark::State& state) {
    static const Frame f = unscaled_frame(1000);
    run(state, f, [](Device& d) { d.sprites(f.list); });
}
void BM_Unscaled200Batched(benchmark::State& state) {
    static const Frame f = unscaled_frame(200);
    run(state, f, [](Device& d) { d.batched(f.list, false); });
}
void BM_Unscaled1000Batched(benchmark::State& state) {
    static const Frame f = unscaled_frame(1000);
    run(state, f, [](Device& d) { d.batched(f.list, false); });
}
void BM_Mixed(benchmark::State& state) {
    static const Frame f = mixed_frame();
    run(state, f, [](Device& d) { d.sprites(f.list); });
}
void BM_MixedBatched(benchmark::State& state) {
    static const Frame f = mixed_frame();
    run(state, f, [](Device& d) { d.batched(f.list, true); });
}
void BM_Layered200(benchmark::State& state) {
    static const Frame f = layered_frame(200);
    run(state, f, [](Device& d) { d.layered(f.list); });
}
void BM_FillOpaque(benchmark::State& state) {
    static const Frame f = fill_frame(kFillOpaque);
    run(state, f, [](Device& d) { d.fill(kFillOpaque); });
}
void BM_FillHalfAlpha(benchmark::State& state) {
    static const Frame f = fill_frame(kFillHalf);
    run(state, f, [](Device& d) { d.fill(kFillHalf); });
}

#define FRAME_BENCH(name) BENCHMARK(name)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)
FRAME_BENCH(BM_Unscaled200);
FRAME_BENCH(BM_Unscaled1000);
FRAME_BENCH(BM_Unscaled200Batched);
FRAME_BENCH(BM_Unscaled1000Batched);
FRAME_BENCH(BM_Mixed);
FRAME_BENCH(BM_MixedBatched);
FRAME_BENCH(BM_Layered200);
FRAME_BENCH(BM_FillOpaque);
FRAME_BENCH(BM_FillHalfAlpha);

// The device's Clear of the whole frame, beside a memset-speed fill of the same bytes.
void BM_Clear(benchmark::State& state) {
    Device device(int(state.range(0)));
    std::vector<double> wall;
    for (auto _ : state) {
        const double w = wall_seconds();
        device.device->BeginScene();
        device.device->Clear(0, nullptr, D3DCLEAR_TARGET, device.clear_color(), 1.0f, 0);
        device.device->EndScene();
        wall.push_back(wall_seconds() - w);
    }
    std::vector<uint32_t> frame(size_t(kWidth) * kHeight);
    std::vector<double> fill;
    for (int i = 0; i < 31; ++i) {
        const double w = wall_seconds();
        std::fill(frame.begin(), frame.end(), kClear);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
        fill.push_back(wall_seconds() - w);
    }
    state.counters["x_fill"] = median(wall) / median(fill);
    state.counters["ms_wall"] = median(wall) * 1e3;
}
BENCHMARK(BM_Clear)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
