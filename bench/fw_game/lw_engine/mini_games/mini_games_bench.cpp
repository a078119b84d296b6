// Drawing the sample hall's inventory-item lock with both items in their places every
// frame beside rendering its "open_lock" animation alone; the counter x_anchor is the
// lock's time over the animation's.
#include <benchmark/benchmark.h>

#include <memory>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/lw_engine/samples/sample_mini_games.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/mini_games/fakes.h"
#include "kolta/fw/mini_games/inventory_item_lock_mini_game_control.h"

namespace {

using kolta::fw::mini_games::InventoryItemLockMiniGameControl;

std::shared_ptr<Fw::MemoryImage> solid(int size, uint32_t argb) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(size, size);
    for (int i = 0; i < size * size; ++i) image->GetBits()[i] = argb;
    return image;
}

void BM_LockWithItemsAgainstItsAnimation(benchmark::State& state) {
    std::shared_ptr<kolta::fw::a3d::Animation> animation = kolta::fw_game::lw_engine::make_sample_lock_animation();
    auto callback = std::make_shared<mini_games_fakes::RecordingCallback>();
    callback->map().animations["open_lock"] = animation;
    callback->map().images["gem"] = solid(32, 0xFF30C060u);
    callback->map().images["key"] = solid(32, 0xFFE0B030u);
    auto data = std::make_shared<InventoryItemLockMiniGameControl::SaveableData>();
    data->placed = {"gem", "key"};
    InventoryItemLockMiniGameControl lock;
    lock.set_saveable_data(data);
    lock.set_callback(callback);

    kolta::fw::a3d::AnimationRender alone;
    alone.set_animation(animation);

    Fw::MemoryImage target(nullptr);
    target.Create(1024, 768);
    Fw::Graphics g(&target);
    bench::run_against_anchor_cpu(
        state,
        [&] {
            lock.on_draw(&g);
            benchmark::ClobberMemory();
        },
        [&] {
            alone.render(g);
            benchmark::ClobberMemory();
        });
}
BENCHMARK(BM_LockWithItemsAgainstItsAnimation)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
