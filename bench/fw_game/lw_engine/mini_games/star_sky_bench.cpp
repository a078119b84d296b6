// One frame of a star sky: 60 star pictures of 24 x 24 and 40 connection lines of 3 x 3
// dots, drawn through the sky's render layers into a 1024 x 768 memory image, beside the
// same star pictures and the same dots blitted straight through Fw::Graphics at the same
// places (x_anchor).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/lw_engine/controls/delay_load_image_renderables.h"
#include "fw_game/lw_engine/controls/star_sky_renderables.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "fw_game/render_layers.h"

namespace {

using namespace kolta::fw_game::lw_engine;
using Point = kolta::math::Point2<int>;

std::shared_ptr<Fw::MemoryImage> solid(int size, uint32_t argb) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(size, size);
    for (int i = 0; i < size * size; ++i) image->GetBits()[i] = argb;
    return image;
}

void BM_SkyOfSixtyStarsAndFortyLines(benchmark::State& state) {
    const auto star_picture = solid(24, 0xFFFFF0C0u);
    const auto dot = solid(3, 0xFFFFFFFFu);
    // An empty resource set counts as loaded.
    auto resources = std::make_shared<SceneResourcesObject>();
    kolta::fw_game::RenderLayers layers;
    layers.resize(7);
    std::vector<std::shared_ptr<StarSkyStar>> stars;
    std::vector<Point> star_places;
    for (int i = 0; i < 60; ++i) {
        auto star = std::make_shared<StarSkyStar>("star_" + std::to_string(i));
        const Point at{40 + (i % 10) * 96 + (i / 10) * 7, 40 + (i / 10) * 110 + (i % 3) * 17};
        star->set_position(at);
        star->set_dimensions({24, 24});
        stars.push_back(star);
        star_places.push_back(at);
        auto picture = std::make_shared<DelayLoadSimpleImageRenderable>(star->name(), resources, 0);
        picture->set_image(star_picture);
        picture->set_position(at);
        layers.add(picture, 5);
    }
    // The lines join neighbours across the rows and down the columns, as figures do.
    std::vector<Point> dots;
    for (int i = 0; i < 40; ++i) {
        const auto& a = stars[size_t(i)];
        const auto& b = stars[size_t(i % 2 == 0 ? i + 1 : i + 10)];
        auto line = std::make_shared<StarSkyStarConnectionRenderable>(resources, "dot", a, b, 0.0f);
        line->set_line_image(dot);
        line->update(0);
        layers.add(line, 3);
        const Point from = a->center(), to = b->center();
        const float dx = float(to.x - from.x), dy = float(to.y - from.y);
        const float length = std::sqrt(dx * dx + dy * dy);
        for (int k = 0; float(k) < length; ++k) {
            const float t = float(k) / length;
            dots.push_back({int(float(from.x) + dx * t + 0.5f - 1), int(float(from.y) + dy * t + 0.5f - 1)});
        }
    }

    // Added renderables join their layers at the first update.
    layers.update(0.0f);
    Fw::MemoryImage target(nullptr);
    target.Create(1024, 768);
    Fw::Graphics g(&target);
    layers.draw(g);
    const Point first = stars.front()->center();
    if (target.GetBits()[size_t(first.y) * 1024 + size_t(first.x)] == 0) {
        state.SkipWithError("the sky drew nothing");
        return;
    }
    bench::run_against_anchor_cpu(
        state,
        [&] {
            layers.draw(g);
            benchmark::ClobberMemory();
        },
        [&] {
            for (const Point& at : dots) g.DrawImage(dot.get(), at.x, at.y);
            for (const Point& at : star_places) g.DrawImage(star_picture.get(), at.x, at.y);
            benchmark::ClobberMemory();
        });
    state.counters["dots"] = double(dots.size());
}
BENCHMARK(BM_SkyOfSixtyStarsAndFortyLines)->UseManualTime();

}  // namespace
