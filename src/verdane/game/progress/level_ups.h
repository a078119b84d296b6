#pragma once
// Level-ups and perks of a running game: when experience has earned a level, what the
// player is shown for it, and how many perk levels each experience level allows. The
// allowance table maps levels to perk points: every "perks_count_by_level" levels
// ("root/common", default 2) allow one more point, up to 24.
//
// The screens a level-up opens register their makers here at start-up: the skill-up
// screen (the player picks a skill; it raises the character's level when closed) and the
// perks screen (the player picks a perk to raise). Without a skill-up maker the level
// comes at once; without a perks maker no perk is offered. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace kolta::screens {
class Screen;
}

namespace kolta::verdane {

class Game;
class Perk;

using LevelUpScreenMaker = std::function<std::shared_ptr<screens::Screen>(Game& game, bool companion)>;

void set_skill_up_screen_maker(LevelUpScreenMaker maker);
void set_perks_screen_maker(LevelUpScreenMaker maker);
// Null without a registered maker.
std::shared_ptr<screens::Screen> make_skill_up_screen(Game& game, bool companion);
std::shared_ptr<screens::Screen> make_perks_screen(Game& game, bool companion);

namespace level_ups {

// The most perks one character may have started; beyond it only those can grow.
inline constexpr int perks_started_limit = 8;

// The table for a step; a step below 1 is taken as 1, with a warning.
std::map<std::int32_t, std::int32_t> allowance_table(int step);
// Builds the game's table from the common skin (each game once).
void build_perks_table(Game& game);
int perks_allowed(const Game& game, int level);

// The experience has earned a level the character has not taken yet.
bool hero_level_pending(const Game& game);
bool tamsel_level_pending(const Game& game);
// Takes one pending level of the hero or, with a helper, of the companion: the skill-up
// screen when a skill can still be raised (it raises the level), else the level at once;
// then the perks screen when the new level allows more perk points than the character
// holds and a perk can be raised. False when nothing was pending.
bool check_level_up(Game& game, bool companion);
// The hero's check, then the companion's, both always.
bool check_level_ups(Game& game);

int hero_perk_points(const Game& game);
int tamsel_perk_points(const Game& game);
int hero_perks_started(const Game& game);
int tamsel_perks_started(const Game& game);
// A perk of the character can be raised; once 8 are started only those can grow.
bool can_take_perk(const Game& game, bool companion);
// The user's perk of exactly that name; null for an empty name or none.
std::shared_ptr<Perk> find_perk(const Game& game, const std::string& name);

// Binds the user's perks to the game and reads their definitions; unbinding drops their
// levels' records and the binding of the perks still bound to this game.
void bind_perks(Game& game);
void unbind_perks(Game& game);

}  // namespace level_ups

}  // namespace kolta::verdane
