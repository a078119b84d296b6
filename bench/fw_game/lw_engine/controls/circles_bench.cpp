// Drawing an open fan of eight circles (their shadows, circles and icons, scaled and
// faded) every frame beside eight plain draws of the circle picture at the same places;
// the counter x_anchor is the fan's time over the plain draws'.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/lw_engine/controls/circles_control.h"
#include "fw_game/lw_engine/objects/tasks/circles_scene_object.h"
#include "fw_game/lw_engine/samples/sample_scene.h"
#include "kolta/fw/gui/drawing/utils.h"

namespace {

using namespace kolta::fw_game::lw_engine;

std::shared_ptr<Fw::MemoryImage> disc(int side, uint32_t argb) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(side, side);
    uint32_t* bits = image->GetBits();
    const int r = side / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) bits[y * side + x] = (x - r) * (x - r) + (y - r) * (y - r) < r * r ? argb : 0u;
    return image;
}

void BM_CirclesFanDraw(benchmark::State& state) {
    auto owner = std::make_shared<CirclesSceneObject>("basket");
    owner->set_position(kolta::math::Point2<int>{480, 340});
    owner->set_dimensions({64, 48});
    owner->set_items("a; b; c; d; e; f; g; h");
    auto& panel = *owner->make_panel();
    panel.use_animation(sample_circle_animation());
    const auto circle = disc(64, 0xFFE8D8A8u);
    panel.use_circle_pictures(circle, disc(64, 0x80000000u));
    panel.open();
    panel.on_update(2.0f);
    Fw::MemoryImage canvas;
    canvas.Create(1024, 768);
    Fw::Graphics g(&canvas);
    std::vector<kolta::math::Point2<int>> places;
    for (size_t i = 0; i < owner->items_count(); ++i) {
        const auto centre = panel.circle_centre(i);
        places.push_back({centre.x - 32, centre.y - 32});
    }
    bench::run_against_anchor_cpu(
        state, [&] { panel.on_draw(&g); },
        [&] {
            for (const auto& at : places) kolta::fw::draw_image(circle.get(), &g, at.x, at.y);
        });
    state.counters["circles"] = double(places.size());
    state.counters["pictures_per_frame"] = double(panel.draw_list().size());
}
BENCHMARK(BM_CirclesFanDraw)->UseManualTime();

}  // namespace
