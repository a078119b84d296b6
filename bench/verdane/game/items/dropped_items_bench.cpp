// Forty items lying on the field (bug items, prizes, quest items with a 24 x 24 picture)
// updated, depth-sorted and drawn into a software screen once per frame, beside the plain
// stable sort of their forty depth keys (x_anchor).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/fakes.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/game/items/items.h"

namespace {

using namespace kolta::verdane;

void BM_FortyDroppedItemsSortedAndDrawn(benchmark::State& state) {
    auto animation = std::make_shared<kolta::fw::a3d::Animation>();
    animation->objects.push_back(
        a3d_test::quad_object("item", -12, -12, 12, 12, 0, a3d_test::solid_image(16, 16, 0xFFC08040u)));
    set_farm_animation_loader([animation](const std::string&) { return animation; });
    std::vector<std::shared_ptr<FieldItem>> items;
    for (int i = 0; i < 40; ++i) {
        std::shared_ptr<FieldItem> item;
        if (i % 3 == 0) {
            auto bug_item = std::make_shared<DroppedBugItem>("wing", "bench");
            bug_item->animation();
            item = bug_item;
        } else if (i % 3 == 1) {
            auto quest = std::make_shared<QuestItem>("key", "bench");
            quest->animation();
            item = quest;
        } else {
            auto prize = std::make_shared<DroppedItem>();
            item = prize;
        }
        item->set_position(PointI{(i * 97) % 1000, (i * 211) % 700});
        items.push_back(item);
    }
    auto screen = a3d_test::solid_image(1024, 768, 0xFF000000u);
    Fw::Graphics g(screen.get());
    std::vector<FieldItem*> order;
    std::vector<int> keys(items.size());
    long long sink = 0;
    bench::run_against_anchor(
        state,
        [&] {
            order.clear();
            for (const auto& item : items) {
                item->update(0.016f);
                order.push_back(item.get());
            }
            std::stable_sort(order.begin(), order.end(),
                             [](const FieldItem* a, const FieldItem* b) { return a->cached_depth() < b->cached_depth(); });
            for (FieldItem* item : order) item->draw(g);
            sink += order.front()->cached_depth();
        },
        [&] {
            for (std::size_t i = 0; i < items.size(); ++i) keys[i] = items[i]->cached_depth();
            std::stable_sort(keys.begin(), keys.end());
            sink += keys.front();
        });
    benchmark::DoNotOptimize(sink);
    set_farm_animation_loader({});
}
BENCHMARK(BM_FortyDroppedItemsSortedAndDrawn)->UseManualTime();

}  // namespace
