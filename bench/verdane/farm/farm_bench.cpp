// The farm's per-frame work over a busy field (20 plants, 30 bugs): the cursor kind at
// the mouse and one frame update, each beside a plain loop of the same distance tests
// (the bugs' radii and the plants' beds at the same points), printed as x_anchor; and the
// farm's saved record written and read beside a memcpy of its bytes: a farm of ridges and
// items alone, and the sample farm with its data as its field grows (1 and 8 times 20
// planted ridges, 30 bugs and 20 items), whose ns_a_byte stays put where the record's time
// grows with its bytes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <vector>

#include "anchor.h"
#include "kolta/io/ptr_io.h"
#include "verdane/farm/fakes.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/sample_farm.h"
#include "verdane/farm/sample_location.h"

namespace {

using namespace farm_fakes;

struct BusyField {
    BusyField() : farm(&game, "bench") {
        game.farm = &farm;
        farm.ridges().clear();
        for (int i = 0; i < 20; ++i) {
            auto obstacle = std::make_shared<Obstacle>(PointI{}, SizeI{});
            auto ridge = std::make_shared<Ridge>(PointI{40 + (i % 5) * 120, 100 + (i / 5) * 80}, SizeI{96, 60}, obstacle,
                                                 "", &farm);
            ridge->set_installed(true);
            farm.add_ridge(ridge);
            farm.plant_vegetation(std::make_shared<FakePlant>());
        }
        for (int i = 0; i < 30; ++i) farm.add_bug("beetle", {50 + (i % 6) * 150, 420 + (i / 6) * 60});
        farm.set_total_time(1e9f);
        farm.set_time_left(1e9f);
        for (const auto& bug : farm.bugs()) bugs.push_back({bug->position(), static_cast<float>(bug->radius())});
        for (const auto& ridge : farm.ridges()) beds.push_back({ridge->position(), ridge->size()});
    }

    // The same tests as the farm makes, in a flat loop.
    int plain_cursor(const PointI& p) const {
        const PointF at = to_float(p);
        for (auto it = bugs.rbegin(); it != bugs.rend(); ++it)
            if (it->second > std::hypot(at.x - it->first.x, at.y - it->first.y)) return 6;
        for (auto it = beds.rbegin(); it != beds.rend(); ++it) {
            const auto& [pos, size] = *it;
            if (pos.x <= p.x && p.x < pos.x + size.width && pos.y <= p.y && p.y < pos.y + size.height) return 8;
        }
        return 0;
    }

    FakeGame game;
    Farm farm;
    std::vector<std::pair<PointF, float>> bugs;
    std::vector<std::pair<PointI, SizeI>> beds;
};

const PointI mouse_points[] = {{5, 5}, {1000, 700}, {300, 130}, {700, 600}, {512, 384}};

void BM_FarmCursorKind(benchmark::State& state) {
    BusyField field;
    int sink = 0;
    bench::run_against_anchor(
        state,
        [&] {
            for (const auto& p : mouse_points) sink += field.farm.cursor_kind(p);
        },
        [&] {
            for (const auto& p : mouse_points) sink += field.plain_cursor(p);
        });
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_FarmCursorKind)->UseManualTime();

void BM_FarmUpdate(benchmark::State& state) {
    BusyField field;
    int sink = 0;
    bench::run_against_anchor(
        state, [&] { field.farm.update(0.01f); },
        [&] {
            // One frame's distance tests: every bug against the mouse and every bed.
            for (const auto& p : mouse_points) sink += field.plain_cursor(p);
        });
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_FarmUpdate)->UseManualTime();

// The farm's record written and read back into a farm made for reading, beside a memcpy of
// its bytes; the counter bytes is the record's size.
void record_against_memcpy(benchmark::State& state, FakeGame& game, const Farm& farm) {
    std::string bytes;
    std::vector<char> copy;
    bench::run_against_anchor(
        state,
        [&] {
            std::stringbuf out_buffer;
            {
                kolta::io::OStream out(&out_buffer);
                out.write_header();
                out << farm;
            }
            bytes = out_buffer.str();
            std::stringbuf in_buffer(bytes);
            kolta::io::IStream in(&in_buffer);
            in.read_header();
            Farm loaded(&game);
            in >> loaded;
            if (!in.ok()) state.SkipWithError("the record did not read");
        },
        [&] {
            copy.resize(bytes.size());
            std::memcpy(copy.data(), bytes.data(), bytes.size());
            benchmark::DoNotOptimize(copy.data());
        });
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

// A farm of 20 installed ridges, 10 prizes and 10 dropped water items on a full grid,
// written and read back whole.
void BM_FarmRecord(benchmark::State& state) {
    register_farm_classes();
    FakeGame game;
    Farm farm(&game, "bench");
    game.farm = &farm;
    farm.ridges().clear();
    for (int i = 0; i < 20; ++i) {
        auto ridge = std::make_shared<Ridge>(PointI{40 + (i % 5) * 120, 100 + (i / 5) * 80}, SizeI{96, 60},
                                             std::make_shared<Obstacle>(PointI{}, SizeI{}), "", &farm);
        ridge->set_installed(true);
        farm.add_ridge(ridge);
        farm.way_map().add_obstacle(ridge->obstacle());
    }
    for (int i = 0; i < 10; ++i) {
        farm.prizes()[farm.way_map().occupy_area({100 + i * 80, 600}, 20)] = std::make_shared<DroppedItem>("coins");
        farm.dropped_items()[farm.way_map().occupy_area({100 + i * 80, 700}, 10)] = std::make_shared<DroppedBugItem>("wing", "bench");
    }
    record_against_memcpy(state, game, farm);
}
BENCHMARK(BM_FarmRecord)->UseManualTime();

// Argument: the field's scale (grow_sample_farm).
void BM_FarmRecordAsTheFieldGrows(benchmark::State& state) {
    const bench::SampleFarmData data("verdane_farm_record_bench");
    if (!data.error().empty()) {
        state.SkipWithError(data.error().c_str());
        return;
    }
    FakeGame game;
    game.parts.real_bugs = true;
    Farm farm(&game, kolta::verdane::sample_location);
    game.farm = &farm;
    bench::grow_sample_farm(farm, static_cast<int>(state.range(0)));
    record_against_memcpy(state, game, farm);
    state.counters["ns_a_byte"] = benchmark::Counter(state.counters["bytes"],
                                                     benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    game.farm = nullptr;
}
BENCHMARK(BM_FarmRecordAsTheFieldGrows)->Arg(1)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
