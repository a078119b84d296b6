#include "verdane/game/startup/game_keys.h"

namespace kolta::verdane {

// Destroyed at exit, before the configuration it registered with.
GameKeys& game_keys() {
    static GameKeys keys;
    return keys;
}

bool play_samples() { return game_keys().debug_play_samples.get(); }

}  // namespace kolta::verdane
