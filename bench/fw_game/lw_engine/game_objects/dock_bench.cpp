// The dock-like inventory of twenty items with the cursor over its middle, so that the
// icons near it grow, drawn per 1024 x 768 frame on the software device, beside the same
// twenty icon pictures drawn unscaled in a row; the counter x_anchor is the dock's frame
// time over the plain row's.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/d3d_screen_image.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_items.h"
#include "fw_game/lw_engine/game_objects/inventory_slot_renderables.h"
#include "fw_game/lw_engine/game_objects/macos_like_inventory_control.h"
#include "fw_game/lw_engine/objects/tasks/inventory_item_scene_object.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/fw/gui/controls/macos_like_panel.h"
#include "platform/named_blocks.h"
#include "properties/property_manager_selecter.h"
#include "software_screen.h"

namespace {

using namespace kolta::fw_game::lw_engine;

constexpr int kIcons = 20;

void BM_DockOf20MagnifiedIcons(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("vd_dock_bench_" + std::to_string(platform::current_process_id()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "common.xml")
        << "<root><gui><interface><inventory position=\"32; 660\" dimensions=\"960; 100\"><mac_os_like_panel "
           "position=\"0; 0\" dimensions=\"960; 100\" start_scale=\"0.45\" max_scale=\"1\" scaled_count=\"3\"/>"
           "</inventory></interface></gui></root>";
    std::ofstream(folder / "lang.xml") << "<root/>";
    kolta::fw::PropertyManagerSelecter selecter;
    kolta::fw::PropertyManagerSelecter::set_instance(&selecter);
    selecter.register_property_manager(kolta::fw::common_property_manager_id, (folder / "common.xml").string());
    selecter.register_property_manager(kolta::fw::lang_property_manager_id, (folder / "lang.xml").string());
    {
        bench::SoftwareScreen screen(state, "DockBench");
        Fw::D3DInterface* d3d = screen.device();
        if (d3d) {
            InventoryGameObject inventory;
            for (int i = 0; i < kIcons; ++i)
                inventory.insert_item(std::make_shared<InventoryItemGameObject>(
                    std::make_shared<InventoryItemSceneObject>("item" + std::to_string(i), 0)));
            MacOSLikeInventoryControl dock(&inventory);
            dock.on_update(0.0f);
            // The cursor rests over the middle icons until they have grown.
            kolta::fw::Input input;
            input.set_cursor_position({32 + 480, 660 + 50});
            dock.panel().process_event(kolta::fw::PositionEvent(input, 0, 0));
            for (int i = 0; i < 120; ++i) dock.panel().on_update(1.0f / 60.0f);
            {
                Fw::Graphics graphics(d3d->GetScreenImage());
                dock.on_draw(&graphics);
            }
            std::vector<std::shared_ptr<Fw::Image>> icons;
            for (size_t i = 0; i < inventory.items_count(); ++i)
                if (auto item = inventory.item(i).lock())
                    if (auto drawn = std::dynamic_pointer_cast<InventorySlotItemRenderable>(dock.item_renderable(item.get())))
                        icons.push_back(drawn->state_image());
            auto magnified = [&] {
                Fw::Graphics graphics(d3d->GetScreenImage());
                dock.on_draw(&graphics);
                d3d->PresentWithCursor();
            };
            auto plain = [&] {
                Fw::Graphics graphics(d3d->GetScreenImage());
                for (size_t i = 0; i < icons.size(); ++i)
                    if (icons[i]) graphics.DrawImage(icons[i], 32 + int(i) * 48, 700);
                d3d->PresentWithCursor();
            };
            for (int i = 0; i < 3; ++i) {  // textures made, buffers grown
                magnified();
                plain();
            }
            bench::run_against_anchor(state, magnified, plain);
            state.counters["icons_drawn"] = double(dock.drawn_icons());
            state.counters["icons_plain"] = double(icons.size());
        }
    }
    kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DockOf20MagnifiedIcons)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
