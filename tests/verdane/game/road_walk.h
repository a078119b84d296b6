#pragma once
// The steps a player takes between the game's screens on the road from the town to a farm
// day, for the rounds that play the built game in the test's process.
#include <string>
#include <vector>

#include "verdane/game/fakes.h"

namespace kolta::verdane {
class ChangeCapacityCountControl;
class Farm;
}

namespace verdane_game_fakes {

// Whether the top screen takes clicks as a player sees it: no screen command waits and its
// opening fade is over.
bool settled(TestApp& app);

// A quest dialog that the town opens on its way is read on, a page each time it is met.
// True while one is on top.
bool read_quest_dialog(TestApp& app);
// The same by the player's hand, so that a demo records it: an answer the page offers is
// clicked, else the page, which moves the dialog on. True while a dialog is on top.
bool click_through_quest_dialog(TestApp& app);

// One step from the town to a farm day, taken once the top screen has settled: a quest
// dialog on the way is read on, the town's farm-shop button, in the farm shop a seedling
// for the first empty ridge while `buy` is set (which it clears), then the shop's start-day
// button, and Yes to the shop's warning of little water or room. True when it clicked or
// read something.
bool step_towards_the_field(TestApp& app, bool& buy);
// The same step buying the kinds named in `seedlings`, one for each empty ridge in turn:
// in the seedling shop the named kind is selected and bought ("" buys the one shown), and
// leaves the list; the farm shop's warning of little water or room is answered Yes. It
// moves by input alone (quest dialogs are clicked through), as a recorded demo needs.
bool step_towards_the_field(TestApp& app, std::vector<std::string>& seedlings);

// What a player's clicks on a farm day did.
struct FieldWork {
    int bug_clicks = 0;
    int gathered = 0;
    int watered = 0;
};

// One click of a player tending the field: a bug that can be hit first, then a ripe
// product of a plant, then a plant that asks for water. True when it clicked.
bool tend_the_field(TestApp& app, kolta::verdane::Farm& farm, FieldWork& work);

// The count's button of a farm building (the barn's sell button, the tank's buy button),
// which shows while the pointer is over the building at `centre`: the pointer goes there
// first, then the button is clicked. True when it clicked.
bool press_count_button(TestApp& app, kolta::verdane::ChangeCapacityCountControl* count, int x, int y);

// One step of saving the game into a slot (0 is the first, numbered 1 on the screen), taken
// once the top screen has settled: Escape opens the game menu over the town, then its save
// button, the slot's entry, and Enter on the messages (Yes to an overwrite, OK to the saved
// message, which sets `saved`). True when it pressed something.
bool step_towards_a_saved_slot(TestApp& app, int slot, bool& saved);

}  // namespace verdane_game_fakes
