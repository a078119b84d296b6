// Laying out and drawing twenty names in the Quillmere 3 grid (four a row, five rows) every
// frame beside laying out and drawing the same twenty names in the plain centred row; the
// counter x_anchor is the grid's time over the row's.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/lw_engine/controls/quillmere3_necessary_objects_by_name_control.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "kolta/fw/gui/skins/sys_fonts.h"
#include "platform/named_blocks.h"
#include "properties/property_manager_selecter.h"

namespace {

using namespace kolta::fw_game::lw_engine;

class TwentyNames : public ByNameGridOwner {
public:
    TwentyNames() {
        for (int i = 0; i < 20; ++i) items.push_back(std::make_shared<LWSceneObject>("name_" + std::to_string(i)));
    }
    size_t items_count() const override { return items.size(); }
    std::shared_ptr<LWSceneObject> item_at(size_t index) const override { return items.at(index); }
    BrevinorScene* owner_scene() const override { return nullptr; }
    std::shared_ptr<Fw::Font> resource_font(const std::string&) const override {
        return kolta::fw::sys_fonts().get("Arial", 16);
    }
    size_t cell_for(const std::string&, const std::string& name, const std::wstring&) override {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->name() == name) return i;
        return 0;
    }
    size_t cell_count() const override { return items.size(); }
    ByNameGridCell cell_at(size_t index) const override { return {"", items.at(index)->name(), L"", true}; }

    std::vector<std::shared_ptr<LWSceneObject>> items;
};

void BM_ByNameGridLayout(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("vd_by_name_grid_bench_" + std::to_string(platform::current_process_id()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "common.xml") << "<root><gui><necessary_objects_by_name position=\"0; 0\" "
                                            "dimensions=\"1000; 140\" slot_distance=\"20\" max_in_row=\"4\" "
                                            "col_width=\"240\" row_height=\"26\"/></gui></root>";
    std::ofstream(folder / "lang.xml") << "<root><gui><necessary_objects_by_name font=\"names\"/></gui></root>";
    kolta::fw::PropertyManagerSelecter selecter;
    kolta::fw::PropertyManagerSelecter::set_instance(&selecter);
    selecter.register_property_manager(kolta::fw::common_property_manager_id, (folder / "common.xml").string());
    selecter.register_property_manager(kolta::fw::lang_property_manager_id, (folder / "lang.xml").string());
    {
        TwentyNames owner;
        Quillmere3NecessaryObjectsByNameControl grid(owner);
        NecessaryObjectsByNameControl row(owner);
        Fw::MemoryImage canvas;
        canvas.Create(1024, 140);
        Fw::Graphics g(&canvas);
        grid.on_draw(&g);
        row.on_draw(&g);
        bench::run_against_anchor_cpu(
            state,
            [&] {
                grid.invalidate_layout();
                grid.on_draw(&g);
            },
            [&] {
                row.invalidate_layout();
                row.on_draw(&g);
            });
        state.counters["names"] = double(grid.slots_count());
    }
    kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ByNameGridLayout)->UseManualTime();

}  // namespace
