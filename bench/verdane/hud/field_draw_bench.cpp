// The field control's frame on a field of 300 prizes, each a 24 x 24 picture: the
// objects collected, stable-sorted by depth key and drawn into a 1024 x 768 memory image,
// beside std::stable_sort of the same keys and the same pictures drawn straight at the
// same places (x_anchor).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/fakes.h"
#include "verdane/farm/fakes.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/hud/field_control.h"

namespace {

using namespace farm_fakes;

class ShownField : public FieldControl {
public:
    using FieldControl::FieldControl;

protected:
    bool active() const override { return true; }
    int current_cursor() const override { return 1; }
    void set_cursor(int) override {}
};

void BM_FieldOfThreeHundredObjectsDrawn(benchmark::State& state) {
    Fw::InitTriangleFillers();
    auto picture = a3d_test::solid_image(24, 24, 0xFFC08040u);
    auto animation = std::make_shared<kolta::fw::a3d::Animation>();
    animation->objects.push_back(a3d_test::quad_object("prize", -12, -12, 12, 12, 0, picture));
    set_farm_animation_loader([animation](const std::string&) { return animation; });

    const auto folder = std::filesystem::temp_directory_path() / "verdane_field_draw_bench";
    std::filesystem::create_directories(folder);
    const auto common = (folder / "common.xml").string();
    std::ofstream(common) << "<root/>";
    kolta::fw::PropertyManagerSelecter registry;
    kolta::fw::PropertyManagerSelecter::set_instance(&registry);
    registry.register_property_manager(kolta::fw::common_property_manager_id, common);
    {
        FakeGame game;
        Farm farm(&game, "bench");
        game.farm = &farm;
        farm.ridges().clear();
        for (int i = 0; i < 300; ++i) {
            auto prize = std::make_shared<DroppedItem>("gold");
            // Rows of 20 with repeated y values, so equal keys are common.
            prize->set_position(PointI{30 + (i % 20) * 48, 40 + ((i * 7) % 15) * 45});
            farm.prizes()[i] = prize;
        }
        ShownField field(nullptr, &farm);
        field.update(0.0f);

        Fw::MemoryImage target;
        target.Create(1024, 768);
        Fw::Graphics g(&target);

        std::vector<std::pair<int, DroppedItem*>> keyed;
        for (const auto& [id, prize] : farm.prizes()) keyed.emplace_back(prize->cached_depth(), prize.get());

        bench::run_against_anchor_cpu(
            state, [&] { field.on_draw(&g); },
            [&] {
                auto order = keyed;
                std::stable_sort(order.begin(), order.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
                for (const auto& [key, prize] : order) {
                    const auto& render = prize->animation();
                    render->set_position(static_cast<float>(prize->position().x),
                                         static_cast<float>(prize->position().y));
                    render->render(g);
                }
            });
    }
    registry.unregister_property_manager(kolta::fw::common_property_manager_id);
    kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
    clear_farm_animations();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FieldOfThreeHundredObjectsDrawn)->UseManualTime();

}  // namespace
