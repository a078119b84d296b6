// One test of a ten-condition list through the condition-data cache (marks, a missing
// mark, a day counter, a quest status, plants, a ridge, money, killed plants, survey mode
// and the helper), beside the same ten tests called on plain values (x_anchor).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "anchor.h"
#include "properties/property_manager_selecter.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/game/state/game.h"
#include "verdane/quests/conditions.h"

namespace {

namespace vd = kolta::verdane;

constexpr const char* kList =
    "have_marks; have_not_marks; day_delay_1; quest_status; have_vegetations; ridge_has_vegetation; "
    "have_items; killed_vegs_counts; is_survey; have_not_marks_2";

constexpr const char* kNodes = R"(<root><conds>
    <have_marks marks="m1; m2"/>
    <have_not_marks marks="m1; absent"/>
    <day_delay_1 id="d1" delay="0"/>
    <quest_status location="location_1" path="q1"/>
    <have_vegetations name="" count="0"/>
    <ridge_has_vegetation location="location_1" num_ridge="1000"/>
    <have_items name="money" count="0" location="location_1"/>
    <killed_vegs_counts id="k1" count="0"/>
    <is_survey enable="false"/>
    <have_not_marks_2 marks="absent"/>
  </conds></root>)";

bool plain_tests(vd::Game& game) {
    return vd::have_marks("m1; m2", game) && !vd::have_marks("m1; absent", game) && vd::day_delay("d1", 0, game) &&
           vd::quest_status("quest_status_done", "location_1", "q1", game) && vd::have_vegetations("", 0, game) &&
           vd::ridge_has_vegetation("location_1", 1000, game) && vd::have_items("money", 0, "location_1", game) &&
           vd::killed_vegs_counts("k1", 0, game) && vd::survey_mode_enabled() == false &&
           !vd::have_marks("absent", game);
}

void BM_TryConditionList(benchmark::State& state) {
    vd::register_farm_classes();
    kolta::fw::PropertyManagerSelecter selecter;
    kolta::fw::PropertyManagerSelecter::set_instance(&selecter);
    const auto file = std::filesystem::temp_directory_path() / ("conditions_bench_" + std::to_string(::getpid()) + ".xml");
    std::ofstream(file, std::ios::trunc) << kNodes;
    selecter.register_property_manager("conds", file.string())->set_read_only();
    std::filesystem::remove(file);
    {
        auto game = std::make_unique<vd::Game>(vd::kAdventureGame);
        game->town("location_1");
        game->set_mark("m1");
        game->set_mark("m2");
        kolta::fw_game::NamedProperties record("set_mark");
        record.parameters = {{"conditions", kList}, {"conditions_prop_base", "root/conds"}, {"property_manager_id", "conds"}};
        if (!vd::utils::try_condition(record, *game) || !plain_tests(*game)) state.SkipWithError("the list does not hold");
        bool held = true;
        bench::run_against_anchor(
            state, [&] { held &= vd::utils::try_condition(record, *game); }, [&] { held &= plain_tests(*game); });
        benchmark::DoNotOptimize(held);
    }
    kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
}
BENCHMARK(BM_TryConditionList)->UseManualTime();

}  // namespace
