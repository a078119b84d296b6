// Fifty plants on their ridges, each with two growing products, updated once per frame
// (timers, behaviours, product growth), beside a plain loop of the same float work over
// flat arrays, printed as x_anchor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "anchor.h"
#include "verdane/farm/fakes.h"
#include "verdane/vegetation/vegetation.h"

namespace {

using namespace farm_fakes;

struct Field {
    Field() : farm(&game, "bench") {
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

void BM_FiftyPlantsPerFrame(benchmark::State& state) {
    Field field;
    PlainField plain;
    bench::run_against_anchor(
        state,
        [&] {
            field.refill();
            for (const auto& plant : field.plants) plant->update(0.016f);
        },
        [&] { plain.update(0.016f); });
    benchmark::DoNotOptimize(plain.pop.data());
}
BENCHMARK(BM_FiftyPlantsPerFrame)->UseManualTime();

}  // namespace
