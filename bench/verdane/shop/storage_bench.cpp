// The water tank's frame step over a field of 60 planted ridges: the water the plants
// still need today, counted twice, with the count control brought up to date, beside a
// plain loop of the same float work over the same timers, printed as x_anchor.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "anchor.h"
#include "verdane/farm/fakes.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/shop/storages.h"

namespace {

using namespace farm_fakes;

// A scratch folder with the common and language databases; the tank's count control
// reads its layout from both.
struct Databases {
    Databases() : folder(std::filesystem::temp_directory_path() / "verdane_storage_bench") {
        std::filesystem::create_directories(folder);
        const auto common = folder / "common.xml";
        std::ofstream(common) << R"(<root><locations><bench><farm><change_capacity><water_storage>
            <levels count="2"><level_1 max_capacity="50"/><level_2 max_capacity="50"/></levels>
            </water_storage></change_capacity></farm></bench></locations></root>)";
        const auto lang = folder / "lang.xml";
        std::ofstream(lang) << "<root/>";
        kolta::fw::PropertyManagerSelecter::set_instance(&registry);
        registry.register_property_manager(kolta::fw::common_property_manager_id, common.string());
        registry.register_property_manager(kolta::fw::lang_property_manager_id, lang.string());
    }
    ~Databases() {
        registry.unregister_property_manager(kolta::fw::common_property_manager_id);
        registry.unregister_property_manager(kolta::fw::lang_property_manager_id);
        kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    kolta::fw::PropertyManagerSelecter registry;
};

struct PlantedField {
    PlantedField() : farm(&game, "bench") {
        game.farm = &farm;
        farm.ridges().clear();
        for (int i = 0; i < 60; ++i) {
            auto obstacle = std::make_shared<Obstacle>(PointI{}, SizeI{});
            auto ridge = std::make_shared<Ridge>(PointI{20 + (i % 10) * 98, 80 + (i / 10) * 90}, SizeI{90, 60}, obstacle,
                                                 "", &farm);
            ridge->set_installed(true);
            farm.add_ridge(ridge);
            ridge->set_vegetation(std::make_shared<FakePlant>());
        }
        farm.set_total_time(1e6f);
        farm.set_time_left(5e5f);
        farm.water_storage().set_level(2);
        farm.water_storage().load_levels();
        for (const auto& ridge : farm.ridges())
            plants.push_back({ridge->vegetation()->water_left(), ridge->vegetation()->expected_water_period()});
    }

    // The tank's counting, twice, in a flat loop.
    int plain_need() const {
        int need = 0;
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& [left, period] : plants) {
                const float t = farm_time_left - left;
                if (t > 0.0f) need += static_cast<int>(t / period + 0.5f) + 1;
            }
        }
        return need;
    }

    Databases databases;
    FakeGame game;
    Farm farm;
    std::vector<std::pair<float, float>> plants;
    float farm_time_left = 5e5f;
};

void BM_WaterStorageFrameStep(benchmark::State& state) {
    PlantedField field;
    int sink = 0;
    bench::run_against_anchor(
        state, [&] { field.farm.water_storage().on_update(0.0f); }, [&] { sink ^= field.plain_need(); });
    benchmark::DoNotOptimize(sink);
    state.counters["need"] = water_needed_today(field.farm);
}
BENCHMARK(BM_WaterStorageFrameStep)->UseManualTime();

}  // namespace
