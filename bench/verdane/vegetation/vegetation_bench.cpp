// Fifty producing plants on their ridges, each with two growing products, updated and
// drawn once per frame (timers, behaviours, product growth, the plant's animation into a
// software screen), beside a plain loop of the same float work over flat arrays; and the
// pour test on a plant's mask beside a direct read of the mask's pixel. Printed as
// x_anchor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/fakes.h"
#include "verdane/farm/fakes.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/vegetation/fakes.h"
#include "verdane/vegetation/vegetation.h"

namespace {

using namespace farm_fakes;

// Every plant draws the same 60 x 120 quad.
void use_plant_animation() {
    auto animation = std::make_shared<kolta::fw::a3d::Animation>();
    animation->objects.push_back(
        a3d_test::quad_object("plant", -30, 0, 30, 120, 0, a3d_test::solid_image(16, 16, 0xFF40A040u)));
    set_farm_animation_loader([animation](const std::string&) { return animation; });
}

struct Field {
    Field() : farm(&game, "bench") {
        use_plant_animation();
        game.farm = &farm;
        farm.set_no_want_water_flowers_mode(true);
        for (int i = 0; i < 50; ++i) {
            auto ridge = std::make_shared<Ridge>(PointI{(i % 10) * 100, (i / 10) * 100}, SizeI{90, 60},
                                                 std::make_shared<Obstacle>(PointI{}, SizeI{}), "", &farm);
            auto plant = std::make_shared<Vegetation>();
            plant->init_kind("bench_plant", "bench");
            plant->create_functions();
            plant->set_ridge(ridge.get(), "bench");
            ridge->set_vegetation(plant);
            ridges.push_back(ridge);
            plants.push_back(plant);
        }
    }
    void refill() {
        for (const auto& plant : plants) {
            auto* nodes = plant->products();
            if (nodes->node_count() == 0) nodes->set_nodes_count(2, "");
            if (!nodes->has_products()) {
                nodes->add_product("apple", 0);
                nodes->add_product("pear", 1);
            }
        }
    }

    ~Field() { set_farm_animation_loader({}); }

    vegetation_fakes::RecordingHost host;
    FakeGame game;
    Farm farm;
    std::vector<std::shared_ptr<Ridge>> ridges;
    std::vector<std::shared_ptr<Vegetation>> plants;
};

// The same timers and growth as flat floats.
struct PlainField {
    std::vector<float> upgrade = std::vector<float>(50, 80.0f);
    std::vector<float> water = std::vector<float>(50, 40.0f);
    std::vector<float> pop = std::vector<float>(100, 0.0f);
    std::vector<float> wobble = std::vector<float>(100, 0.0f);
    void update(float dt) {
        for (std::size_t i = 0; i < upgrade.size(); ++i) {
            upgrade[i] -= dt;
            if (upgrade[i] <= 0.0f) upgrade[i] = 80.0f;
            water[i] = water[i] < 20.0f ? 40.0f : water[i];
        }
        for (std::size_t i = 0; i < pop.size(); ++i) {
            pop[i] = std::min(pop[i] + dt, 0.2f);
            wobble[i] = std::min(wobble[i] + dt, 1.0f);
            if (wobble[i] >= 1.0f) pop[i] = wobble[i] = 0.0f;
        }
    }
};

void BM_FiftyProducingPlantsUpdatedAndDrawn(benchmark::State& state) {
    Field field;
    PlainField plain;
    auto screen = a3d_test::solid_image(1024, 768, 0xFF000000u);
    Fw::Graphics g(screen.get());
    bench::run_against_anchor(
        state,
        [&] {
            field.refill();
            for (const auto& plant : field.plants) plant->update(0.016f);
            for (const auto& plant : field.plants) plant->draw(g);
        },
        [&] { plain.update(0.016f); });
    benchmark::DoNotOptimize(plain.pop.data());
}
BENCHMARK(BM_FiftyProducingPlantsUpdatedAndDrawn)->UseManualTime();

void BM_PourMaskTest(benchmark::State& state) {
    Field field;
    auto mask = a3d_test::split_image(64, 64, 0xF9FFFFFFu, 0xFAFFFFFFu);
    field.host.images["data/vegetations/masks/bench_plant"] = mask;
    Vegetation& plant = *field.plants.front();
    Ridge& ridge = *field.ridges.front();
    const PointI at = ridge.center_position();
    int x = 0, hits = 0;
    bench::run_against_anchor(
        state,
        [&] {
            for (int i = 0; i < 64; ++i) hits += plant.inside_for_pour(PointI{at.x + (x + i) % 64, at.y + i}, ridge);
            ++x;
        },
        [&] {
            for (int i = 0; i < 64; ++i) hits += mask->get_pixel((x + i) % 64, i).mAlpha >= 250;
        });
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_PourMaskTest)->UseManualTime();

}  // namespace
