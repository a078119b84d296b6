// Drawing the find-by-name list of six names every frame beside blitting the same six
// cached name pictures directly; the counter x_anchor is the list's time over the blits'.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "anchor.h"
#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/lw_engine/controls/necessary_object_by_name_slot.h"
#include "fw_game/lw_engine/controls/necessary_objects_by_name_control.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "kolta/fw/gui/skins/sys_fonts.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "platform/named_blocks.h"
#include "properties/property_manager_selecter.h"

namespace {

using namespace kolta::fw_game::lw_engine;

class SixNames : public NecessaryObjectsByNameOwner {
public:
    SixNames() {
        for (const char* name : {"cup", "lamp", "book", "key", "candle", "scissors"})
            items.push_back(std::make_shared<LWSceneObject>(name));
    }
    size_t items_count() const override { return items.size(); }
    std::shared_ptr<LWSceneObject> item_at(size_t index) const override { return items.at(index); }
    BrevinorScene* owner_scene() const override { return nullptr; }
    std::shared_ptr<Fw::Font> resource_font(const std::string& name) const override {
        return kolta::fw::sys_fonts().get("Arial", 16);
    }

    std::vector<std::shared_ptr<LWSceneObject>> items;
};

void BM_ByNameListDraw(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("vd_by_name_bench_" + std::to_string(platform::current_process_id()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "common.xml") << "<root><gui><necessary_objects_by_name position=\"0; 0\" "
                                            "dimensions=\"1000; 30\" slot_distance=\"20\"/></gui></root>";
    std::ofstream(folder / "lang.xml") << "<root><gui><necessary_objects_by_name font=\"names\"/></gui></root>";
    kolta::fw::PropertyManagerSelecter selecter;
    kolta::fw::PropertyManagerSelecter::set_instance(&selecter);
    selecter.register_property_manager(kolta::fw::common_property_manager_id, (folder / "common.xml").string());
    selecter.register_property_manager(kolta::fw::lang_property_manager_id, (folder / "lang.xml").string());
    {
        SixNames owner;
        NecessaryObjectsByNameControl control(owner);
        Fw::MemoryImage canvas;
        canvas.Create(1024, 40);
        Fw::Graphics g(&canvas);
        control.on_draw(&g);
        for (int i = 0; i < 200; ++i) control.update(0.032f);
        std::vector<std::shared_ptr<NecessaryObjectByNameSlot>> slots;
        for (size_t i = 0; i < control.slots_count(); ++i) slots.push_back(control.slot_at(i));
        bench::run_against_anchor_cpu(
            state, [&] { control.on_draw(&g); },
            [&] {
                for (const auto& slot : slots)
                    kolta::fw::draw_image(slot->image().get(), &g, slot->position().x, slot->position().y);
            });
        state.counters["names"] = double(slots.size());
    }
    kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ByNameListDraw)->UseManualTime();

}  // namespace
