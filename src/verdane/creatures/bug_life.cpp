// A bug's life: hits, death with its drops and rewards, the kill count, upgrade,
// reincarnation and producing other bugs.
#include <list>

#include "kolta/fw/sound_facade.h"
#include "kolta/string_helpers.h"
#include "fw_game/named_properties.h"
#include "verdane/creatures/bug.h"
#include "verdane/creatures/bug_behaviour.h"
#include "verdane/farm/aura.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_parts.h"
#include "verdane/farm/free_cell.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/widgets/animation3d_spot.h"

namespace kolta::verdane {

void Bug::play(const std::string& sound) const {
    if (farm_ && farm_->game())
        farm_->game()->farm_parts().play_sound(sound);
    else
        fw::play_sound(sound, false, false);
}

bool Bug::damage(float amount, float factor, bool by_companion) {
    if (life_ == 0.0f) return false;
    if (!held_) {
        hit_pending_ = true;
        if (DirectionalAnimation* hit = animation_of("hit"))
            for (auto& entry : hit->entries) entry.spot->stop();
        // A recorded demo replays the random sequence: a reseed from the clock would break it.
        BugRandom& random = random_source();
        if (!(random.demo_active && random.demo_active()) && random.seed && random.ticks) random.seed(random.ticks());
        reroll("hit");
        if (DirectionalAnimation* hit = animation_of("hit"))
            for (auto& entry : hit->entries) entry.spot->play();
    }
    life_ -= amount * factor;
    if (!ignore_hits_) {
        bite_countdown_ = 0.0f;
        mover_.set_hit_flag();
    }
    if (have_death_anims_ && !held_) reroll("dead");
    Game* game = farm_ ? farm_->game() : nullptr;
    if (life_ <= 0.0f) {
        life_ = 0.0f;
        in_hit_ = targetable_ = false;
        const PointF at = mover_.position();
        if (!born_bugs_after_die_.empty() && !held_ && farm_) {
            WayMap& grid = farm_->way_map();
            for (const auto& name : split_semicolon_list(born_bugs_after_die_)) {
                WayMap::NodeIndex cell;
                if (find_free_cell_near(grid, grid.cell_of(rounded(at)), 0, 15, cell))
                    farm_->add_bug(name, grid.position_of(cell));
            }
        }
        const PointI p = rounded(at);
        if (farm_) {
            farm_->drop_quest_items(std::list<std::string>(data_->items.begin(), data_->items.end()), p);
            if (game && game->have_mark("shop_dropped_bug_items")) {
                std::vector<DropEntry> sets;
                for (const auto& set : data_->item_sets) sets.push_back({set.items, set.item_k});
                farm_->drop_bug_items(sets, p);
            }
            const int prizes = aura_ ? aura_->prizes_count() : 0;
            if (prizes > 0)
                for (int i = 0; i < prizes; ++i) farm_->drop_prize(prize_k_, p, true);
            else
                farm_->drop_prize(prize_k_, p, false);
        }
        if (game) {
            game->feedback().on_bug_die(*this);
            if (farm_->planted_ridges_count() == 0) {
                game->set_money_display(game->money());
                game->add_money(1);
                game->show_money_change(game->money(), p);
            }
            const float r = random_between(0.0f, 1.0f);
            const GameBonuses bonuses = game->bonuses();
            if (!by_companion) {
                game->set_exp_display(game->hero_exp());
                if (bonuses.multiple_exp_hero > r) {
                    game->add_hero_exp(2 * exp_);
                    game->feedback().on_perk_multuple_exp_on_kill(*this);
                } else {
                    game->add_hero_exp(exp_);
                }
                game->show_exp_change(game->hero_exp(), p);
            } else if (bonuses.multiple_exp_helper > r) {
                game->add_tamsel_exp(2 * exp_);
                game->feedback().on_perk_multuple_exp_on_kill(*this);
            } else {
                game->add_tamsel_exp(exp_);
            }
        }
    }
    if (!held_ && game) game->feedback().on_attack_bug(*this, amount);
    if (life_ <= 0.0f) stunned_ = false;
    return true;
}

bool Bug::is_dead() {
    if (life_ > 0.0f) return false;
    const int facing = mover_.direction();
    auto playing = [&](const char* state) {
        DirectionalAnimation* animation = animation_of(state);
        if (!animation || facing < 0 || facing >= static_cast<int>(animation->entries.size())) return false;
        return spot_playing(animation->entries[static_cast<std::size_t>(facing)].spot.get());
    };
    if (has_state("reincorn") && playing("reincorn")) return false;
    const bool dead = has_state("dead") ? !playing("dead") : true;
    if (dead && !kill_registered_) register_kill();
    return dead;
}

void Bug::register_kill() {
    hidden_ = true;
    if (fw_game::NamedProperties* user = farm_ && farm_->game() ? farm_->game()->user_properties() : nullptr) {
        float count = 0.0f;
        const bool present = user->get_float("bug_killed", count);
        user->parameters["bug_killed"] = std::to_string(present ? static_cast<int>(count) + 1 : 1);
    }
    kill_registered_ = true;
    stunned_ = false;
    for (const auto& behaviour : data_->behaviours) behaviour->on_die();
}

// Both turns apply the default aura again, whose factor (1/3 + 1/3 + 1, in double) lies
// just below 5/3: the experience is the integer part of that times the sum, so sums such
// as 9 and 15 give one less than 5/3 of them.
void Bug::upgrade() {
    play("data/sounds/bug_changing");
    const int e = exp_;
    init_kind(upgrade_to_);
    exp_ += e;
    set_aura(aura_);
    targetable_ = true;
    set_up_animations();
}

void Bug::reincarnate() {
    play("data/sounds/bug_changing");
    const int e = exp_;
    data_->groups.clear();
    init_kind(reincorn_);
    exp_ += e;
    set_aura(aura_);
    targetable_ = true;
    set_up_animations();
}

void Bug::start_production() {
    for (const auto& name : split_semicolon_list(produce_bugs_names_)) data_->pending_births.push_back(name);
    production_countdown_ = 0.0f;
}

void Bug::give_birth() {
    if (data_->pending_births.empty()) return;
    if (farm_) {
        WayMap& grid = farm_->way_map();
        WayMap::NodeIndex cell;
        if (find_free_cell_near(grid, grid.cell_of(rounded(mover_.position())), 0, obst_radius_, cell))
            farm_->add_bug(data_->pending_births.front(), grid.position_of(cell));
    }
    data_->pending_births.pop_front();
}

}  // namespace kolta::verdane
