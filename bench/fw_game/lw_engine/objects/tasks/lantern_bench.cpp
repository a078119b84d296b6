// The lamps' effects beside their anchors; the counter x_anchor is the time of the measured
// operation divided by the time of its anchor.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/d3d_screen_image.h"
#include "fw_game/logic/game_objects.h"
#include "fw_game/lw_engine/objects/tasks/lantern_scene_objects.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "software_screen.h"

namespace {

using namespace kolta::fw_game::lw_engine;

// A cursor the benchmark moves.
class Cursor : public kolta::fw_game::logic::BaseInputHandler {
public:
    void save(kolta::io::OStream&) const override {}
    void load(kolta::io::IStream&) override {}
    void on_cursor_move(bool) override {}
    void on_select_press(bool) override {}
    void on_select_release(bool) override {}
};

std::shared_ptr<Fw::MemoryImage> gradient(int side, uint32_t rgb) {
    std::vector<uint32_t> bits(size_t(side) * size_t(side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) bits[size_t(y) * size_t(side) + size_t(x)] = uint32_t((x + y) & 255) << 24 | rgb;
    return bench::picture_of(bits, side, side);
}

// The ultra-violet mask of a 512 x 512 picture under a 512 x 512 beam recomputed for a
// cursor that moves by one pixel, beside a plain loop multiplying the same alphas.
void BM_UltraVioletMask512(benchmark::State& state) {
    constexpr int kSide = 512;
    auto source = gradient(kSide, 0x8040F0u);
    auto beam = gradient(kSide, 0xFFFFFFu);
    auto cursor = std::make_shared<Cursor>();
    UltraVioletSceneObjectRenderable uv(source, 0);
    uv.set_input_handler(cursor);
    uv.set_ray_image(beam);
    uv.set_lit(true);
    std::vector<uint32_t> plain(size_t(kSide) * size_t(kSide));
    const uint32_t* s = source->GetBits();
    const uint32_t* r = beam->GetBits();
    int step = 0;
    bench::run_against_anchor_cpu(
        state,
        [&] {
            ++step;
            cursor->move_cursor(kSide / 2 + (step & 1), kSide / 2, false);
            uv.update(0.016f);
            benchmark::DoNotOptimize(uv.work_image()->GetBits());
        },
        [&] {
            for (size_t i = 0; i < plain.size(); ++i)
                plain[i] = (s[i] & 0x00FFFFFFu) | ((s[i] >> 24) * (r[i] >> 24) / 255) << 24;
            benchmark::DoNotOptimize(plain.data());
            benchmark::ClobberMemory();
        });
    state.SetItemsProcessed(state.iterations() * int64_t(kSide) * kSide);
}
BENCHMARK(BM_UltraVioletMask512)->UseManualTime()->Unit(benchmark::kMillisecond);

// A lit 1024 x 1024 darkness layer drawn with its 256 x 256 beam on the software device,
// beside the same layer drawn as one textured quad.
void BM_DarknessDraw(benchmark::State& state) {
    bench::SoftwareScreen screen(state, "LanternBench");
    Fw::D3DInterface* d3d = screen.device();
    if (!d3d) return;
    auto cursor = std::make_shared<Cursor>();
    cursor->move_cursor(400, 300, false);
    auto layer = gradient(1024, 0x080410u);
    DarknessSceneObjectRenderable dark(layer, 0);
    dark.set_input_handler(cursor);
    dark.set_ray_image(gradient(256, 0xFFFFFFu), 1.0f);
    dark.set_lit(true);
    auto draw_dark = [&] {
        Fw::Graphics graphics(d3d->GetScreenImage());
        dark.render(graphics);
        d3d->PresentWithCursor();
    };
    auto draw_quad = [&] {
        Fw::Graphics graphics(d3d->GetScreenImage());
        kolta::fw::draw_image_quad(layer.get(), &graphics, {0, 0}, {1024, 0}, {1024, 1024}, {0, 1024},
                                   Fw::Color(255, 255, 255, 255), 0);
        d3d->PresentWithCursor();
    };
    for (int i = 0; i < 3; ++i) {
        draw_dark();
        draw_quad();
    }
    bench::run_against_anchor(state, draw_dark, draw_quad);
}
BENCHMARK(BM_DarknessDraw)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
