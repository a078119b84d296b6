#pragma once
// The steps a player takes between the game's screens on the road from the town to a farm
// day, for the rounds that play the built game in the test's process.
#include "verdane/game/fakes.h"

namespace verdane_game_fakes {

// Whether the top screen takes clicks as a player sees it: no screen command waits and its
// opening fade is over.
bool settled(TestApp& app);

// A quest dialog that the town opens on its way is read on, a page each time it is met.
// True while one is on top.
bool read_quest_dialog(TestApp& app);

// One step from the town to a farm day, taken once the top screen has settled: a quest
// dialog on the way is read on, the town's farm-shop button, in the farm shop a seedling
// for the first empty ridge while `buy` is set (which it clears), then the shop's start-day
// button. True when it clicked or read something.
bool step_towards_the_field(TestApp& app, bool& buy);

}  // namespace verdane_game_fakes
