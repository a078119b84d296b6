#pragma once
// The game's start-up registrations: every library's register_<library>() (see
// kolta/registrations.h for the rule), lowest library first. A new library with
// start-up registrations adds its call here.
namespace kolta::verdane {

void register_libraries();
// The game's own: its settings (verdane/game/startup/game_keys.h) and the sample dialogs.
void register_verdane();

}  // namespace kolta::verdane
