// When experience has earned a level, what the player is shown for it, and how many perk
// levels each experience level allows.
#include <algorithm>
#include <cmath>

#include "kolta/fw/gui/skins/skin.h"
#include "kolta/log_channels.h"
#include "kolta/screens/screen_system.h"
#include "kolta/upward_hooks.h"
#include "verdane/bouquets/trophy_manager.h"
#include "verdane/game/progress/character_skills.h"
#include "verdane/game/progress/exp_levels.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/state/game_state.h"
#include "verdane/game/progress/level_ups.h"
#include "verdane/game/profiles/user.h"
#include "verdane/quests/perk.h"

namespace kolta::verdane {

namespace {

struct Makers {
    LevelUpScreenMaker skill_up;
    LevelUpScreenMaker perks;
};

Makers& makers() {
    static Makers all;
    return all;
}

[[maybe_unused]] const bool level_up_makers_noted =
    note_upward_hook("skill-up screen", [] { return bool(makers().skill_up); }) &&
    note_upward_hook("perks screen", [] { return bool(makers().perks); });

// The allowance table's last step.
constexpr int allowance_steps = 24;

}  // namespace

void set_skill_up_screen_maker(LevelUpScreenMaker maker) { makers().skill_up = std::move(maker); }
void set_perks_screen_maker(LevelUpScreenMaker maker) { makers().perks = std::move(maker); }

std::shared_ptr<screens::Screen> make_skill_up_screen(Game& game, bool companion) {
    return makers().skill_up ? makers().skill_up(game, companion) : nullptr;
}

std::shared_ptr<screens::Screen> make_perks_screen(Game& game, bool companion) {
    return makers().perks ? makers().perks(game, companion) : nullptr;
}

namespace level_ups {

std::map<std::int32_t, std::int32_t> allowance_table(int step) {
    if (step < 1) {
        channels::warning().stream() << "root/common/perks_count_by_level " << step
                                     << " is below 1: one level per perk point is used\n";
        step = 1;
    }
    std::map<std::int32_t, std::int32_t> table;
    for (int points = 0; points <= allowance_steps; ++points) table[step * points] = points;
    return table;
}

void build_perks_table(Game& game) {
    fw::Skin* skin = fw::common_skin();
    float step = skin ? skin->float_variator_("root/common", "perks_count_by_level", true, 2.0f) : 2.0f;
    if (std::isnan(step)) step = 2.0f;
    // Far beyond any level: the table's keys stay within range.
    game.state().perks_table = allowance_table(static_cast<int>(std::clamp(step, -1.0f, 1.0e6f)));
}

int perks_allowed(const Game& game, int level) {
    const auto& table = game.state().perks_table;
    if (table.empty()) return 0;
    auto above = table.upper_bound(level);
    if (above == table.begin()) return above->second;
    return std::prev(above)->second;
}

bool hero_level_pending(const Game& game) {
    User* player = game.user();
    return player && level_for_exp(player->hero_exp_levels(), player->hero_exp()) - player->hero_level() > 0;
}

bool tamsel_level_pending(const Game& game) {
    User* player = game.user();
    return player && level_for_exp(player->tamsel_exp_levels(), player->tamsel_exp()) - player->tamsel_level() > 0;
}

namespace {

int perk_points(const User& player, bool companion) {
    int sum = 0;
    for (const auto& perk : player.perks())
        if (perk->is_helper_perk() == companion) sum += perk->level();
    return sum;
}

int perks_started(const User& player, bool companion) {
    return static_cast<int>(std::count_if(player.perks().begin(), player.perks().end(), [&](const auto& perk) {
        return perk->is_helper_perk() == companion && perk->level() > 0;
    }));
}

}  // namespace

int hero_perk_points(const Game& game) { return game.user() ? perk_points(*game.user(), false) : 0; }
int tamsel_perk_points(const Game& game) { return game.user() ? perk_points(*game.user(), true) : 0; }
int hero_perks_started(const Game& game) { return game.user() ? perks_started(*game.user(), false) : 0; }
int tamsel_perks_started(const Game& game) { return game.user() ? perks_started(*game.user(), true) : 0; }

bool can_take_perk(const Game& game, bool companion) {
    User* player = game.user();
    if (!player) return false;
    const bool limit_reached = perks_started(*player, companion) >= perks_started_limit;
    for (const auto& perk : player->perks()) {
        if (perk->is_helper_perk() != companion) continue;
        if (limit_reached && perk->level() <= 0) continue;
        if (perk->can_level_up()) return true;
    }
    return false;
}

std::shared_ptr<Perk> find_perk(const Game& game, const std::string& name) {
    User* player = game.user();
    if (!player || name.empty()) return nullptr;
    for (const auto& perk : player->perks())
        if (perk->name() == name) return perk;
    return nullptr;
}

bool check_level_up(Game& game, bool companion) {
    User* player = game.user();
    // A challenge earns no experience: a level the adventure earned is offered there, and a
    // challenge runs at the levels it started with.
    if (!player || game.name() == kChampingGame) return false;
    if (companion ? !(tamsel_level_pending(game) && game.helper_ptr()) : !hero_level_pending(game)) return false;
    auto* session = dynamic_cast<GameSession*>(game.session());
    screens::ScreenSystem* screens = session ? session->screen_system() : nullptr;
    const bool can_raise_skill =
        companion ? player->skills().tamsel_can_raise_skill() : player->skills().hero_can_raise_skill();
    std::shared_ptr<screens::Screen> skill_up =
        can_raise_skill && screens ? make_skill_up_screen(game, companion) : nullptr;
    if (skill_up) {
        // The screen raises the level when the player has chosen.
        screens->push_over(skill_up);
    } else {
        if (companion)
            player->inc_tamsel_level();
        else
            player->inc_hero_level();
    }
    const int level = companion ? player->tamsel_level() : player->hero_level();
    const int allowed = perks_allowed(game, level + 1);
    const int points = companion ? tamsel_perk_points(game) : hero_perk_points(game);
    if (points < allowed && can_take_perk(game, companion) && screens) {
        if (auto perks = make_perks_screen(game, companion)) screens->push_over(perks);
    }
    return true;
}

bool check_level_ups(Game& game) {
    const bool hero = check_level_up(game, false);
    const bool companion = check_level_up(game, true);
    return hero || companion;
}

void bind_perks(Game& game) {
    User* player = game.user();
    if (!player) return;
    for (const auto& perk : player->perks()) {
        perk->set_game(&game);
        perk->init();
    }
}

void unbind_perks(Game& game) {
    User* player = game.user();
    if (!player) return;
    for (const auto& perk : player->perks()) {
        if (perk->game() != &game) continue;
        perk->clear_levels();
        perk->set_game(nullptr);
    }
}

}  // namespace level_ups

}  // namespace kolta::verdane
