// Hidden-object play beside its anchors; the counter x_anchor is the time of the measured
// operation divided by the time of its anchor.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/d3d_screen_image.h"
#include "fw_game/lw_engine/objects/containers/container_scene_object.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/objects/containers/zoom_from_point_container_renderable.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "software_screen.h"

namespace {

using namespace kolta::fw_game::lw_engine;

// The zoom opening of a container with 20 items at 1024 x 768 on the software device: the
// close-up rendered through a render target, then 30 frames of the growing picture over
// the darkening window; beside one copy of the frame per drawn frame.
void BM_ContainerZoomOpening20Items(benchmark::State& state) {
    bench::SoftwareScreen screen(state, "ContainerZoomBench");
    Fw::D3DInterface* d3d = screen.device();
    if (!d3d) return;
    constexpr int frames = 30;
    {
        BrevinorScene scene("bench_hall");
        std::set<std::string> names;
        for (int i = 0; i < 20; ++i) {
            const std::string name = "item" + std::to_string(i);
            auto item = std::make_shared<RenderableSceneObject>(name, 10 + i);
            item->set_renderable(std::make_shared<SceneObjectRenderable>(bench::solid_picture(72, 72, 0xFF000000u | uint32_t(i * 0x0A0B0C)), 10 + i));
            item->set_position(kolta::math::Point2<float>{float(260 + (i % 5) * 100), float(180 + (i / 5) * 100)});
            scene.add_object(item);
            item->hide();
            names.insert(name);
        }
        auto chest = std::make_shared<ContainerSceneObject>("chest", 5);
        chest->set_renderable(std::make_shared<SceneObjectRenderable>(bench::solid_picture(80, 60, 0xFF6A4020u), 5));
        chest->set_position(kolta::math::Point2<float>{40, 600});
        chest->set_dimensions({80, 60});
        chest->set_items(names);
        scene.add_object(chest);
        std::vector<uint32_t> frame(1024 * 768, 0x12345678u), copy(frame.size());
        auto open = [&] {
            ZoomFromPointContainerRenderable zoom(chest.get());
            for (int i = 0; i < frames && !zoom.is_finished(); ++i) {
                zoom.update(ZoomFromPointContainerRenderable::duration / frames);
                Fw::Graphics graphics(d3d->GetScreenImage());
                zoom.render(graphics);
                d3d->PresentWithCursor();
            }
        };
        open();  // textures made, buffers grown
        bench::run_against_anchor(state, open, [&] {
            for (int i = 0; i < frames; ++i) {
                std::memcpy(copy.data(), frame.data(), frame.size() * 4);
                benchmark::ClobberMemory();
            }
        });
        state.counters["frames"] = frames;
    }
}
BENCHMARK(BM_ContainerZoomOpening20Items)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
