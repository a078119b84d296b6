// The storage's question asked each frame: products plus bug items in a farm's manager
// (120 items of 12 names), 100 times, after one item was added and cleaned out again;
// beside the same sum recounted over the name lists each time, under the same profiler
// scope as the cached count (x_anchor).
#include <benchmark/benchmark.h>

#include <list>
#include <map>
#include <memory>
#include <string>

#include "anchor.h"
#include "kolta/profiler.h"
#include "verdane/game/items/inventory_manager.h"
#include "verdane/game/items/items.h"

namespace {

using kolta::verdane::DroppedBugItem;
using kolta::verdane::Inventory;
using kolta::verdane::InventoryItem;
using kolta::verdane::InventoryManager;
using kolta::verdane::Product;

int recount(const Inventory& inventory) {
    kolta::ProfileBlock scope("Inventory::items_count");
    int total = 0;
    for (const auto& [name, list] : inventory.items()) total += static_cast<int>(list.size());
    return total;
}

void BM_InventoryStorageCount(benchmark::State& state) {
    InventoryManager manager(nullptr);
    manager.reset_kind("product");
    manager.reset_kind("bug_item");
    for (int i = 0; i < 100; ++i) manager.add(std::make_shared<Product>("product_" + std::to_string(i % 10), "loc"));
    for (int i = 0; i < 20; ++i) manager.add(std::make_shared<DroppedBugItem>("wing_" + std::to_string(i % 2), "loc"));
    const auto spare = std::make_shared<Product>("product_0", "loc");
    long long sink = 0;
    auto change = [&] {
        manager.add(spare);
        spare->mark_removed();
        manager.clean();
    };
    bench::run_against_anchor_cpu(
        state,
        [&] {
            change();
            for (int n = 0; n < 100; ++n)
                sink += manager.items("product")->items_count() + manager.items("bug_item")->items_count();
        },
        [&] {
            change();
            for (int n = 0; n < 100; ++n) sink += recount(*manager.items("product")) + recount(*manager.items("bug_item"));
        });
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_InventoryStorageCount)->UseManualTime();

}  // namespace
