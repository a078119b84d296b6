#pragma once
// A start-up walk through the developer keys, so that a headless run with
// "debug/@debug_keys" on shows them: once the game has run a while, the keys are posted
// to the main window as a player presses them (F3 overlay, Shift+F3 twice, F11 screenshot,
// Ctrl+F10 twice, F10 and Shift+F10, F3 again) and each result goes to the log.
// Main thread only.
namespace Fw {
class FwAppBase;
}

namespace kolta::verdane {

void start_debug_keys_walk(Fw::FwAppBase& app);
// One step per update frame; nothing once the walk is over or was never started.
void update_debug_keys_walk();
void stop_debug_keys_walk();

}  // namespace kolta::verdane
