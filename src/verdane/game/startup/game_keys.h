#pragma once
// The game's own settings, beside the program's table (kolta/config/config_keys.h). The
// table is made, and each value registered with the application configuration, by
// register_verdane (so that the first start writes them) or by the first call of
// game_keys.
#include "kolta/config/config_value.h"

namespace kolta::verdane {

struct GameKeys {
    GameKeys() = default;
    // Each value is registered once, by its construction.
    GameKeys(const GameKeys&) = delete;
    GameKeys& operator=(const GameKeys&) = delete;

    // The engine showcases' start-up walks (the sample scenario, find task, dialogs, mini
    // games, hidden-object game and task pieces played headless, the game-menu walk, the
    // dock panel's pointer walk and, in design mode, the overlay walk) run only when this
    // is set: a plain start shows the game and nothing plays itself. A demo keeps it,
    // since the walks feed the game input.
    fw::DemoConfigValueReadOnly<bool> debug_play_samples{"debug/@play_samples", false};
};

GameKeys& game_keys();

// "debug/@play_samples".
bool play_samples();

}  // namespace kolta::verdane
