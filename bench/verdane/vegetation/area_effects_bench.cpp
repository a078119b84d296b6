// Fifty plants with area behaviours (cover, shield and enticing in turn) over thirty bugs:
// each frame the farm's area pass (every plant's and bug's shares zeroed, then cover and
// shield add theirs) and the enticing plants' lure, beside a plain loop of the same
// whole-pixel distance tests over flat arrays. Printed as x_anchor.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "anchor.h"
#include "properties/property_manager_selecter.h"
#include "verdane/farm/fakes.h"
#include "verdane/vegetation/fakes.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/vegetation/vegetation_function.h"

namespace {

using namespace farm_fakes;

const char* const kinds = R"(<root><vegetations>
  <cover_plant functions="cover"><functions><cover slow_k="0.1" without_water_k="0.2" radius="150"/></functions>
  </cover_plant>
  <shield_plant functions="shield"><functions><shield m_defence_k="0.1" radius="150"/></functions></shield_plant>
  <lure_plant functions="enticing"><enticing enticing_radius="150" enticing_value="3"/></lure_plant>
</vegetations></root>)";

const char* const kind_names[] = {"cover_plant", "shield_plant", "lure_plant"};

struct Field {
    Field() : farm(&game, "bench") {
        game.farm = &farm;
        for (int i = 0; i < 50; ++i) {
            const PointI at{(i % 10) * 100, (i / 10) * 100};
            auto ridge = std::make_shared<Ridge>(at, SizeI{90, 60}, std::make_shared<Obstacle>(PointI{}, SizeI{}), "",
                                                 &farm);
            ridge->set_installed(true);
            auto plant = std::make_shared<Vegetation>();
            plant->init_kind(kind_names[i % 3], "bench");
            plant->create_functions();
            plant->set_ridge(ridge.get(), "bench");
            ridge->set_vegetation(plant);
            farm.ridges().push_back(ridge);
            plants.push_back(plant);
            points.push_back(ridge->center_position());
        }
        for (int i = 0; i < 30; ++i) {
            const PointF at{static_cast<float>((i * 37) % 1000), static_cast<float>((i * 53) % 500)};
            farm.bugs().push_back(std::make_shared<FakeBug>("beetle", at, &farm));
            bug_points.push_back({static_cast<int>(at.x + 0.5f), static_cast<int>(at.y + 0.5f)});
        }
    }
    void frame() {
        farm.refresh_plant_effects();
        for (const auto& plant : plants)
            for (const auto& behaviour : plant->behaviours()) behaviour->update(0.02f);
    }

    vegetation_fakes::RecordingHost host;
    FakeGame game;
    Farm farm;
    std::vector<std::shared_ptr<Vegetation>> plants;
    std::vector<PointI> points;
    std::vector<PointI> bug_points;
};

// The same distance tests, every plant against every bug and every plant.
int plain_frame(const std::vector<PointI>& plants, const std::vector<PointI>& bugs, std::vector<float>& shares) {
    int hits = 0;
    for (std::size_t p = 0; p < plants.size(); ++p) {
        for (const PointI& b : bugs) {
            const double dx = plants[p].x - b.x, dy = plants[p].y - b.y;
            if (static_cast<int>(std::sqrt(dx * dx + dy * dy)) < 150) ++hits;
        }
        if (p % 3 == 2) continue;
        for (std::size_t q = 0; q < plants.size(); ++q) {
            const double dx = plants[p].x - plants[q].x, dy = plants[p].y - plants[q].y;
            if (static_cast<int>(std::sqrt(dx * dx + dy * dy)) < 150) shares[q] += 0.1f;
        }
    }
    return hits;
}

void BM_AreaEffectsFrame(benchmark::State& state) {
    kolta::fw::PropertyManagerSelecter selecter;
    kolta::fw::PropertyManagerSelecter::set_instance(&selecter);
    const auto file =
        std::filesystem::temp_directory_path() / ("area_effects_bench_" + std::to_string(::getpid()) + ".xml");
    std::ofstream(file, std::ios::trunc) << kinds;
    selecter.register_property_manager(kolta::fw::common_property_manager_id, file.string())->set_read_only();
    std::filesystem::remove(file);
    {
        Field field;
        std::vector<float> shares(50, 0.0f);
        int hits = 0;
        bench::run_against_anchor(
            state, [&] { field.frame(); },
            [&] {
                std::fill(shares.begin(), shares.end(), 0.0f);
                hits += plain_frame(field.points, field.bug_points, shares);
                benchmark::DoNotOptimize(shares.data());
            });
        benchmark::DoNotOptimize(hits);
    }
    selecter.unregister_property_manager(kolta::fw::common_property_manager_id);
    kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
}
BENCHMARK(BM_AreaEffectsFrame)->UseManualTime();

}  // namespace
