// find_object_at over a scene of 1,000 masked material objects at random points, beside a
// plain loop over the same objects' bounding boxes from the top; the counter x_anchor is
// the search's time over the loop's.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "anchor.h"
#include "framework/images/memory_image.h"
#include "fw_game/lw_engine/objects/core/input_mask_image.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"

namespace {

using namespace kolta::fw_game::lw_engine;
using Point = kolta::math::Point2<int>;

struct Box {
    int left, top, right, bottom;
};

void BM_FindObjectAt1000Masked(benchmark::State& state) {
    constexpr int kObjects = 1000;
    constexpr int kPoints = 4096;
    constexpr int kSide = 48;
    auto picture = std::make_shared<Fw::MemoryImage>();
    picture->Create(kSide, kSide);
    uint32_t* bits = picture->GetBits();
    // A disc: the corners of every box are clear, so the mask decides.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int dx = x - kSide / 2, dy = y - kSide / 2;
            bits[y * kSide + x] = dx * dx + dy * dy < (kSide / 2) * (kSide / 2) ? 0xFF000000u : 0u;
        }
    auto mask = std::make_shared<InputMaskImage>();
    mask->init(*picture);
    BrevinorScene scene("bench");
    std::vector<Box> boxes;
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t range) {
        seed = seed * 214013u + 2531011u;
        return int((seed >> 8) % range);
    };
    for (int i = 0; i < kObjects; ++i) {
        auto object = std::make_shared<MaterialSceneObject>("object" + std::to_string(i), next(100));
        object->set_renderable(std::make_shared<SceneObjectRenderable>(picture));
        const Point at{next(1024 - kSide), next(768 - kSide)};
        object->set_position(at);
        object->set_input_mask(mask, {0, 0});
        scene.add_object(object);
    }
    for (size_t i = scene.ordered_objects_size(); i-- > 0;) {
        const Point at = scene.ordered_object(i).lock()->position();
        boxes.push_back({at.x, at.y, at.x + kSide, at.y + kSide});
    }
    std::vector<Point> points(kPoints);
    for (auto& point : points) point = {next(1024), next(768)};
    size_t found = 0;
    bench::run_against_anchor_cpu(
        state,
        [&] {
            for (const Point& point : points) found += find_object_at(scene, point) != nullptr;
            benchmark::DoNotOptimize(found);
        },
        [&] {
            for (const Point& point : points)
                for (const Box& box : boxes)
                    if (point.x >= box.left && point.x < box.right && point.y >= box.top && point.y < box.bottom) {
                        ++found;
                        break;
                    }
            benchmark::DoNotOptimize(found);
        });
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_FindObjectAt1000Masked)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
