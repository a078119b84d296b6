#pragma once
// The progress shown while a scene's resources load: the shared loading animation played
// at progress times its length, or without it a white bar in a red 200 x 20 outline
// centred in the game area over the filled window. Each draw then sleeps 50 ms, leaving
// processor time to the loader threads. Main thread only.
#include <chrono>
#include <functional>

#include "fw_game/renderables.h"

namespace kolta::fw_game::lw_engine {

class LoadingProgressRenderable : public BaseProgressRenderable {
public:
    // The first instance loads "data/loading/loading.a3d"; the last one releases it.
    LoadingProgressRenderable();
    ~LoadingProgressRenderable() override;

    void draw(Fw::Graphics& graphics) override;

    static bool has_animation();
    // Tests and benchmarks replace the pause after each draw; none restores the sleep.
    static void set_pause_hook(std::function<void(std::chrono::milliseconds)> hook);
};

}  // namespace kolta::fw_game::lw_engine
