// The inventory panel and a hint ring beside the same pictures drawn by plain graphics
// calls; the counter x_anchor is the panel's and ring's time over the plain calls'.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/d3d_screen_image.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/game_objects/inventory_control.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_items.h"
#include "fw_game/lw_engine/game_objects/inventory_slot_renderables.h"
#include "platform/named_blocks.h"
#include "properties/property_manager_selecter.h"
#include "software_screen.h"

namespace {

using namespace kolta::fw_game::lw_engine;

constexpr int kSlots = 12;
constexpr int kSlotSide = 60;
constexpr int kSlotStep = 72;
constexpr float kFrame = 1.0f / 60.0f;

std::string panel_layout() {
    std::string slots;
    for (int i = 0; i < kSlots; ++i)
        slots += "<slot_" + std::to_string(i + 1) + " position=\"" + std::to_string(12 + i * kSlotStep) + "; 10\" dimensions=\"" +
                 std::to_string(kSlotSide) + "; " + std::to_string(kSlotSide) + "\"/>";
    return "<root><gui><interface><inventory position=\"56; 680\" dimensions=\"" + std::to_string(24 + kSlots * kSlotStep) +
           "; 80\" slots_count=\"" + std::to_string(kSlots) + "\"><slots>" + slots +
           "</slots></inventory></interface></gui></root>";
}

// A twelve-slot panel full of items (drawn as the panel draws items whose picture is not
// loaded) and a ring of twenty stars around a hinted object, per 1024 x 768 frame on the
// software device; beside the twelve pictures stretched into their slots and the twenty
// stars drawn with their alpha and scale by plain graphics calls.
void BM_InventoryPanel12AndRingPerFrame(benchmark::State& state) {
    bench::SoftwareScreen screen(state, "InventoryPanelBench");
    Fw::D3DInterface* d3d = screen.device();
    if (!d3d) return;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("vd_inventory_panel_bench_" + std::to_string(platform::current_process_id()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "common.xml") << panel_layout();
    kolta::fw::PropertyManagerSelecter selecter;
    kolta::fw::PropertyManagerSelecter::set_instance(&selecter);
    selecter.register_property_manager(kolta::fw::common_property_manager_id, (folder / "common.xml").string());
    {
        auto inventory = std::make_shared<InventoryGameObject>();
        std::vector<std::shared_ptr<InventoryItemSceneObject>> objects;
        for (int i = 0; i < kSlots; ++i) {
            objects.push_back(std::make_shared<InventoryItemSceneObject>("item" + std::to_string(i), 0));
            inventory->take_item(objects.back());
        }
        InventoryControl panel(inventory.get());
        HintRenderable ring;
        const auto star = bench::solid_picture(32, 32, 0xC0FFE060u);
        ring.set_image(star);
        ring.set_infinite(true);
        ring.set_position({512, 384});
        for (int i = 0; i < 120; ++i) ring.update(kFrame);  // faded in
        const auto placeholder = bench::solid_picture(50, 50, 0xFFFF0000u);
        const kolta::math::Point2<int> origin{56, 680};
        float angle = 0;
        auto draw_panel = [&] {
            Fw::Graphics graphics(d3d->GetScreenImage());
            graphics.Translate(origin.x, origin.y);
            panel.on_draw(&graphics);
            graphics.Translate(-origin.x, -origin.y);
            ring.update(kFrame);
            ring.render(graphics);
            d3d->PresentWithCursor();
        };
        auto draw_plain = [&] {
            Fw::Graphics graphics(d3d->GetScreenImage());
            for (int i = 0; i < kSlots; ++i)
                graphics.DrawImageStretched(placeholder.get(), origin.x + 12 + i * kSlotStep, origin.y + 10, kSlotSide,
                                            kSlotSide);
            angle += kFrame * 0.5f;
            graphics.SetColorizeImages(true);
            graphics.SetColor(Fw::Color(255, 255, 255, 255));
            for (int i = 0; i < 20; ++i) {
                const float theta = angle + float(i) * 0.31415927f;
                graphics.DrawImageStretched(star.get(), int(512 - 4 + 125 * std::cos(theta)), int(384 - 4 + 125 * std::sin(theta)),
                                            8, 8);
            }
            graphics.SetColorizeImages(false);
            d3d->PresentWithCursor();
        };
        for (int i = 0; i < 3; ++i) {  // textures made, buffers grown
            draw_panel();
            draw_plain();
        }
        bench::run_against_anchor(state, draw_panel, draw_plain);
        state.counters["slots"] = kSlots;
    }
    kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_InventoryPanel12AndRingPerFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
