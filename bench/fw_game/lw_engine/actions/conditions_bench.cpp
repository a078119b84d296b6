// Testing a record's five-condition list with action_active beside five lookups in a
// std::map of the same size as the scene's marks; the counter x_anchor is the condition
// test's time over the lookups'.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "anchor.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "platform/named_blocks.h"
#include "properties/property_manager_selecter.h"

namespace {

using namespace kolta::fw_game::lw_engine;

void BM_ActionActiveFiveConditions(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("vd_conditions_bench_" + std::to_string(platform::current_process_id()));
    std::filesystem::create_directories(folder);
    const std::string level = (folder / "hall.xml").string();
    std::ofstream(level) << "<root><scenes><hall><c><have_marks keys=\"a; b\"/><have_not_marks keys=\"z\"/>"
                            "<current_scene name=\"hall\"/><true/><skipable_block_entered/></c></hall></scenes></root>";
    kolta::fw::PropertyManagerSelecter registry;
    kolta::fw::PropertyManagerSelecter::set_instance(&registry);
    registry.register_property_manager("hall", level);
    {
        BrevinorScene scene("hall");
        auto keys = std::make_shared<KeyHolderSceneObject>();
        scene.add_object(keys);
        keys->add_mark("a");
        keys->add_mark("b");
        kolta::fw_game::NamedProperties record("fake");
        record.parameters = {{"conditions", "have_marks; have_not_marks; current_scene; true; skipable_block_entered"},
                             {"conditions_prop_base", "root/scenes/hall/c"},
                             {"property_manager_id", "hall"}};
        std::map<std::string, std::string> anchor_map = record.parameters;
        for (int i = 0; i < 16; ++i) anchor_map["key_" + std::to_string(i)] = "value";
        bool result = false;
        size_t found = 0;
        bench::run_against_anchor_cpu(
            state, [&] { result = action_active(record, &scene); },
            [&] {
                for (const char* key : {"conditions", "conditions_prop_base", "property_manager_id", "key_3", "key_9"})
                    found += anchor_map.count(key);
                benchmark::DoNotOptimize(found);
            });
        if (!result) state.SkipWithError("the conditions do not hold");
    }
    kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ActionActiveFiveConditions)->UseManualTime();

}  // namespace
