// The scene guide's panel of 40 scene pictures scrolled every frame (the scroll bar moves
// the content, then the panel draws its pictures) beside blitting the same 40 pictures at
// their unscrolled places; the counter x_anchor is the guide's time over the blits'.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "anchor.h"
#include "framework/image_files/image_lib.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/controls/guide_control.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "platform/named_blocks.h"
#include "resources/fw_media.h"
#include "resources/group_resource_manager.h"

namespace {

using namespace kolta::fw_game::lw_engine;

constexpr int pictures = 40;

void BM_GuideScroll(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("vd_guide_bench_" + std::to_string(platform::current_process_id()));
    fs::create_directories(folder / "data" / "gui" / "guide");
    fs::create_directories(folder / "data" / "fonts");
    for (int i = 0; i < pictures; ++i) {
        ImageLib::Image picture(133, 100);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 133; ++x) picture.Row(y)[x] = 0xFF000000u | uint32_t(i * 6) << 16 | uint32_t(x) << 8 | y;
        char name[32];
        std::snprintf(name, sizeof name, "scene_%02d.png", i);
        ImageLib::SavePng((folder / "data" / "gui" / "guide" / name).string(), picture);
    }
    kolta::resources::GroupResourceManager manager;
    Fw::RegisterMediaLoaders(manager);
    Fw::SetMediaResourceManager(&manager);
    {
        kolta::fw_game::logic::BaseGameSession session;
        session.game_resources = std::make_shared<kolta::fw_game::GameResources>((folder / "data").string(),
                                                                                 "data_en", "fonts", "gui", "sounds");
        session.game_resources->fill();
        LWGuideControl guide(session);
        Fw::MemoryImage canvas;
        canvas.Create(1024, 768);
        Fw::Graphics g(&canvas);
        const int range = std::max(1, guide.content().get_dimensions().height - guide.panel().get_dimensions().height);
        int step = 0;
        bench::run_against_anchor_cpu(
            state,
            [&] {
                guide.scroll_bar().scroll_to((step++ * 37) % range);
                guide.panel().draw_at(g, 0, 0);
            },
            [&] {
                for (const auto& item : guide.items()) {
                    const auto place = item->get_position();
                    kolta::fw::draw_image(item->picture().get(), &g, place.x, place.y);
                }
            });
        state.counters["pictures"] = double(guide.items().size());
    }
    Fw::SetMediaResourceManager(nullptr);
    fs::remove_all(folder);
}
BENCHMARK(BM_GuideScroll)->UseManualTime();

}  // namespace
