// 200 walkers on a way network updated for one frame, beside the plain loop that moves
// 200 points toward their targets by the same step (the counter x_anchor is the ratio).
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <vector>

#include "anchor.h"
#include "fw_game/gui/subject_walker.h"
#include "properties/property_manager_selecter.h"

namespace {

constexpr int kWalkers = 200;
constexpr const char* kId = "walker_bench_id";

void BM_SubjectWalkers200PerFrame(benchmark::State& state) {
    kolta::fw::PropertyManagerSelecter selecter;
    kolta::fw::PropertyManagerSelecter::set_instance(&selecter);
    std::ofstream("walker_bench.xml") << "<root><ways><way count=\"0\"/></ways></root>";
    selecter.register_property_manager(kId, "walker_bench.xml");
    selecter.manager(kId)->set_read_only();
    {
        // A ring of 16 points, 100 pixels apart.
        auto network = std::make_shared<kolta::fw_game::gui::SubjectPointsHolder>("root/ways/way", kId);
        std::vector<std::string> names;
        for (int i = 0; i < 16; ++i) {
            const float angle = float(i) * 6.2831853f / 16.0f;
            names.push_back(network
                                ->create_point({int(400 + 255 * std::cos(angle)), int(300 + 255 * std::sin(angle))})
                                ->get_name());
        }
        for (int i = 0; i < 16; ++i) network->link(names[size_t(i)], names[size_t((i + 1) % 16)]);
        std::vector<kolta::fw_game::gui::SubjectWalker> walkers;
        walkers.reserve(kWalkers);
        for (int i = 0; i < kWalkers; ++i) {
            walkers.emplace_back(network);
            walkers.back().set_target(names[size_t(i % 16)], true);
        }
        struct Dot {
            float x, y, tx, ty;
        };
        std::vector<Dot> dots(kWalkers);
        for (int i = 0; i < kWalkers; ++i) dots[size_t(i)] = {float(i), 0.0f, float(i) + 1000.0f, 700.0f};
        constexpr float kStep = 1.0f / 60.0f, kSpeed = 100.0f;
        bench::run_against_anchor_cpu(
            state,
            [&] {
                for (size_t i = 0; i < walkers.size(); ++i) {
                    kolta::fw_game::gui::SubjectWalker& walker = walkers[i];
                    if (walker.is_idle()) walker.set_target(names[(i * 7 + 8) % 16], false);
                    walker.update(kStep);
                }
                benchmark::ClobberMemory();
            },
            [&] {
                for (Dot& dot : dots) {
                    const float dx = dot.tx - dot.x, dy = dot.ty - dot.y;
                    const float length = std::sqrt(dx * dx + dy * dy);
                    if (length > kStep * kSpeed) {
                        dot.x += dx / length * kStep * kSpeed;
                        dot.y += dy / length * kStep * kSpeed;
                    } else {
                        std::swap(dot.x, dot.tx);
                        std::swap(dot.y, dot.ty);
                    }
                }
                benchmark::ClobberMemory();
            });
        state.SetItemsProcessed(state.iterations() * kWalkers);
    }
    selecter.unregister_property_manager(kId);
    kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
}
BENCHMARK(BM_SubjectWalkers200PerFrame)->UseManualTime();

}  // namespace
