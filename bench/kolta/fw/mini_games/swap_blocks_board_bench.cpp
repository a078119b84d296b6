// A frame of swap blocks on a board of 20 x 20 blocks of 32 x 32 pixels: the board's
// update and its drawing into a 1024 x 768 frame, a swap always running so that both
// movers fly every frame, beside drawing the same 400 blocks as plain sprites (x_anchor).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/fw/mini_games/fakes.h"
#include "kolta/fw/mini_games/swap_blocks_mini_game_control.h"

namespace {

using kolta::fw::mini_games::SwapBlocksMiniGameControl;

constexpr int kSide = 20;
constexpr int kCell = 32;

std::shared_ptr<Fw::MemoryImage> solid_block(uint32_t argb) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(kCell, kCell);
    std::fill_n(image->GetBits(), kCell * kCell, argb);
    return image;
}

void BM_SwapBoardWithBothMoversBesidePlainSprites(benchmark::State& state) {
    auto callback = std::make_shared<mini_games_fakes::RecordingCallback>();
    const std::string kinds[] = {"sun", "leaf", "wave", "stone"};
    const uint32_t colours[] = {0xFFE0A020u, 0xFF308030u, 0xFF3060B0u, 0xFF707070u};
    for (int k = 0; k < 4; ++k) callback->map().images[kinds[k]] = solid_block(colours[k]);
    auto data = std::make_shared<SwapBlocksMiniGameControl::SaveableData>();
    data->table.resize(kSide);
    for (int c = 0; c < kSide; ++c)
        for (int r = 0; r < kSide; ++r)
            data->table[size_t(c)].push_back({kinds[(c + r) % 4], kinds[r % 4], true});
    SwapBlocksMiniGameControl control;
    control.set_saveable_data(data);
    control.set_callback(callback);
    auto& board = *control.board();

    Fw::MemoryImage frame;
    frame.Create(1024, 768);
    kolta::fw::Input input;
    // Near the right edge of a cell in the middle of the board: the swap with its neighbour.
    input.set_cursor_position({10 * kCell + kCell - 4, 10 * kCell + kCell / 2});
    const float dt = 1.0f / 60.0f;
    int frames = 0, swapping = 0;
    bench::run_against_anchor_cpu(
        state,
        [&] {
            if (!board.is_swapping()) {
                board.process_event(kolta::fw::PositionEvent(input, 0, 0));
                board.process_event(kolta::fw::SelectPressEvent(input));
            }
            board.on_update(dt);
            ++frames;
            swapping += board.is_swapping() ? 1 : 0;
            Fw::Graphics g(&frame);
            board.on_draw(&g);
            benchmark::DoNotOptimize(frame.GetBits());
        },
        [&] {
            Fw::Graphics g(&frame);
            for (int c = 0; c < kSide; ++c)
                for (int r = 0; r < kSide; ++r)
                    g.DrawImage(callback->map().images[kinds[(c + r) % 4]].get(), c * kCell, r * kCell);
            benchmark::DoNotOptimize(frame.GetBits());
        });
    // The share of frames drawn with both movers in flight.
    state.counters["swapping"] = frames ? double(swapping) / frames : 0;
}
BENCHMARK(BM_SwapBoardWithBothMoversBesidePlainSprites)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
