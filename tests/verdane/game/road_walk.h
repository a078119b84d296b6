#pragma once
// The steps a player takes between the game's screens on the road from the town to a farm
// day, for the rounds that play the built game in the test's process.
#include <optional>
#include <string>
#include <vector>

#include "kolta/math/point2.h"
#include "verdane/game/fakes.h"

namespace kolta::fw {
class Control;
}
namespace kolta::fw_game::lw_engine {
class BrevinorGame;
class BrevinorScene;
}  // namespace kolta::fw_game::lw_engine
namespace kolta::verdane {
class BouquetsScreen;
class ChangeCapacityCountControl;
class Farm;
class FlyCathcerMiniGameControl;
class GameSession;
}  // namespace kolta::verdane

namespace verdane_game_fakes {

// Whether the top screen takes clicks as a player sees it: no screen command waits and its
// opening fade is over.
bool settled(TestApp& app);

// One step from the main menu into the game, taken once the top screen has settled: the
// main menu's Adventure, then on the difficulty screen the tutorial box set as `tutorial`
// asks and Casual, or, for a profile with a game, Continue (`continuing`) or New. True when
// it clicked.
bool step_from_the_main_menu(TestApp& app, bool tutorial, bool continuing);

// A quest dialog that the town opens on its way is read on, a page each time it is met.
// True while one is on top.
bool read_quest_dialog(TestApp& app);
// The same by the player's hand, so that a demo records it: the first answer the page
// offers (the last when `decline`, which puts a request off) is clicked once its balloon
// has faded in, else the page, which moves the dialog on. True while a dialog is on top.
bool click_through_quest_dialog(TestApp& app, bool decline = false);

// A click on the first installed ridge of the farm shown that has no plant, which opens the
// farm shop's seedlings. True when it clicked.
bool buy_for_an_empty_ridge(TestApp& app);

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
// product of a plant while the barn has room, then a plant that asks for water. True when
// it clicked.
bool tend_the_field(TestApp& app, kolta::verdane::Farm& farm, FieldWork& work);

// The count's button of a farm building (the barn's sell button, the tank's buy button),
// which shows while the pointer is over the building at `centre`: the pointer goes there
// first, then the button is clicked. True when it clicked.
bool press_count_button(TestApp& app, kolta::verdane::ChangeCapacityCountControl* count, int x, int y);

// The bouquet shop's exit or the farm shop's way to the town (the shops the town sends the
// player to after a day), whichever is on top. True when it clicked.
bool back_to_the_town(TestApp& app);

// The town as the player reaches it from the map, unless the new game opened it: a plain
// screen by the town's name is pushed, where the game starts a mini game asked for.
void stand_in_the_town(TestApp& app);

// One step of saving the game into a slot (0 is the first, numbered 1 on the screen), taken
// once the top screen has settled: a quest's question is put off, the shops lead back to
// the town (back_to_the_town), where Escape opens the game menu, then its save button, the
// slot's entry, and Enter on the messages (Yes to an overwrite, OK to the saved message,
// which sets `saved`). True when it pressed something.
bool step_towards_a_saved_slot(TestApp& app, int slot, bool& saved);

// The game's test application whose frames wait (on the wall clock, at most half a minute)
// for the engine's workers and a scene that loads, so that their work lands in the same
// frame every run, as the engine's mini games need.
class SettledApp : public TestApp {
public:
    explicit SettledApp(const std::filesystem::path& game_folder) : TestApp(game_folder) {}
    bool UpdateApp() override;
    void click(int x, int y) { click_at(*this, x, y); }
    kolta::verdane::GameSession* session();
    kolta::fw_game::lw_engine::BrevinorGame* engine_game();
    kolta::fw_game::lw_engine::BrevinorScene* scene();
};

// The middle of a scene object's rectangle while it shows.
bool shown_at(const kolta::fw_game::lw_engine::BrevinorScene& scene, const std::string& name, int& x, int& y);

// One click on the first of the `wanted` things of a hidden-object scene that shows and is
// not in `found` yet, which it joins. True when it clicked.
bool find_a_hidden_thing(TestApp& app, const kolta::fw_game::lw_engine::BrevinorScene& scene,
                         const std::vector<std::string>& wanted, std::vector<std::string>& found);

// The point of the walking bug the fly-catcher wants next, while catching is on, the last
// catch has cooled down, nothing flies to the plant and the plant stands still; none else.
std::optional<kolta::math::Point2<int>> wanted_bug(const kolta::verdane::FlyCathcerMiniGameControl& fly);

// A point of the control that takes a click there (its inside() holds), looked for over
// its rectangle; none when there is none.
std::optional<kolta::math::Point2<int>> point_on(const kolta::fw::Control& control);

// In the town with a character in front who has something to say (its large holder, once
// fully shown): a click on the character. True when it clicked.
bool talk_to_the_quest_holder(TestApp& app);

// Putting a bouquet together in the bouquet shop by the player's hand: a click picks up
// the stored item a free place of an order asks for, the pointer carries it to the place
// and a click puts it there; a filled order sells itself. One click a step, once the last
// has had time to land; true when it clicked or moved.
struct BouquetHand {
    bool holding = false;
    kolta::math::Point2<int> place{0, 0};
};
bool serve_a_bouquet(TestApp& app, kolta::verdane::BouquetsScreen& shop, BouquetHand& hand);

}  // namespace verdane_game_fakes
