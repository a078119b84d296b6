// The player's mouse on the field: clicks in their fixed order, the cursor kind, hover,
// the whistle, and the water effects between the tank and the field.
#include <cmath>

#include "kolta/log_channels.h"
#include "kolta/string_helpers.h"
#include "verdane/creatures/helper.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_impl.h"
#include "verdane/farm/farm_parts.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/game/items/items.h"
#include "verdane/hud/flying_item_controllers.h"
#include "verdane/vegetation/vegetation.h"

namespace kolta::verdane {

namespace {

// The int part of the distance to a float point rounded.
int int_distance(const PointI& p, const PointF& position) {
    return static_cast<int>(distance(p, rounded(position)));
}

bool in_rectangle(const PointI& p, int left, int top, int width, int height) {
    return left <= p.x && p.x < left + width && top <= p.y && p.y < top + height;
}

bool contains_water(const std::string& name) { return name.find("water") != std::string::npos; }

}  // namespace

float Farm::combo_multiplier() const {
    float m = 1.0f;
    if (!game_) return m;
    for (const auto& [count, multiplier] : game_->combo_table())
        if (count <= combo_count_) m = multiplier;
    return m;
}

void Farm::on_click(const PointI& p) {
    if (manual_work_enabled_) {
        auto& products = impl_->flying_products;
        for (auto it = products.begin(); it != products.end(); ++it) {
            const auto item = it->product();
            if (!item || int_distance(p, it->position()) >= item->radius() || product_storage_.is_full()) continue;
            item->mark_gathered();
            if (game_) {
                // The gather's experience, with its grade and combo, is credited by the
                // game screen's hint layer, which hears this event.
                game_->feedback().on_gather_product(it->vegetation().get(), *item, p, false);
                game_->add_item(item);
            }
            channels::information().stream() << "Farm: a fruit was gathered at (" << p.x << ", " << p.y << ")\n";
            release_flying_product(*it);
            products.erase(it);
            return;
        }
    }
    if (click_dropped_item(p)) return;
    if (!disable_grab_prize_ && click_prize(p)) return;
    if (boss_bug_ && boss_bug_->hit_test(p)) return hit_boss(p);
    // The clicks the field takes are named in the log, so that a day can be followed from
    // the outside.
    if (manual_work_enabled_ && !impl_->bugs.empty() && !disable_attack_bug_ && hit_bug(p)) {
        channels::information().stream() << "Farm: a bug hit at (" << p.x << ", " << p.y << ")\n";
        return;
    }
    if (manual_work_enabled_ && game_) {
        for (const auto& ridge : impl_->ridges) {
            const auto plant = ridge->vegetation();
            if (!ridge->is_installed() || !plant) continue;
            const bool thirsty = plant->is_hungry();
            if (plant->on_click(p, *ridge, *game_)) {
                // A thirsty plant that is no longer thirsty after the click was watered;
                // one still thirsty found no water in the tank.
                channels::information().stream() << "Farm: the plant at (" << p.x << ", " << p.y << ") "
                                                  << (thirsty && !plant->is_hungry() ? "was watered" : "took the click")
                                                  << "\n";
                return;
            }
        }
    }
    if (Helper* helper = game_ ? game_->helper() : nullptr) {
        const float d = distance(to_float(p), helper->position());
        const float r = static_cast<float>(helper->click_radius());
        if (helper->can_boost() && d * d < r * r) {
            helper->click();
            return;
        }
        if (helper->hunger_warned() && d * d < r * r) {
            auto water = first_water_item(game_->inventory_manager(Water()));
            if (water) {
                water->mark_removed();
                game_->clean_inventories();
                helper->feed();
                water_storage_.update_progress();
            } else {
                game_->feedback().on_no_water_helper(*helper);
            }
            return;
        }
    }
    // The tank takes no click of its own.
    if (water_storage_.level() >= 1 && water_storage_.inside(p)) {
        water_storage_.use(p);
        return;
    }
    if (well_.level() > 0 && well_.inside(p)) {
        const bool poured = well_.use(p);
        channels::information().stream() << "Farm: the well " << (poured ? "poured into the tank" : "had nothing to pour")
                                          << " at (" << p.x << ", " << p.y << ")\n";
    }
}

bool Farm::click_dropped_item(const PointI& p) {
    auto& items = impl_->dropped_items;
    for (auto it = items.begin(); it != items.end(); ++it) {
        const auto item = it->second;
        const std::string kind = item->kind();
        if (kind == "quest_item" && item->hit_test(p)) {
            if (game_) {
                game_->feedback().on_gather_quest_item(*item, *game_);
                game_->add_item(item);
            }
            way_map_.release_area(it->first);
            items.erase(it);
            return true;
        }
        if (kind == "bug_item" && !disable_grab_bug_item_ && item->hit_test(p)) {
            auto gathered = std::make_shared<DroppedBugItem>(item->name(), location_);
            if (product_storage_.is_full()) {
                if (game_) game_->feedback().on_no_room(p, *game_);
                return true;
            }
            controllers_.add(std::make_shared<GatherDroppedBugItemEffectController>(item->position(), gathered, this));
            if (game_) {
                game_->add_item(gathered);
                game_->feedback().on_gather_dropped_bug_item(*item, *game_);
            }
            product_storage_.update_progress();
            way_map_.release_area(it->first);
            items.erase(it);
            return true;
        }
    }
    return false;
}

bool Farm::click_prize(const PointI& p) {
    auto& prizes = impl_->prizes;
    for (auto it = prizes.begin(); it != prizes.end(); ++it) {
        const auto prize = it->second;
        if (!prize->hit_test(p)) continue;
        bool gathered = true;
        if (!contains_water(prize->name())) {
            controllers_.add(std::make_shared<GatherBugItemEffectController>(prize->position(), prize, this));
        } else if (water_storage_.is_full()) {
            gathered = give_water_to_plants(prize->value());
        }
        // The hint layer pays the prize out when it hears of the gathering: a water prize
        // that stays on the field must not be paid again at every click.
        if (gathered) {
            if (game_) game_->feedback().on_gather_dropped_item(*prize, *game_);
            way_map_.release_area(it->first);
            prizes.erase(it);
        } else if (game_) {
            game_->feedback().on_no_room_water(prize->position(), *game_);
        }
        return true;
    }
    return false;
}

void Farm::hit_boss(const PointI& p) {
    BossBug& boss = *boss_bug_;
    float m = 1.0f;
    bool combo = true;
    if (boss.has_weak_spot()) {
        const PointI at = rounded(boss.position());
        const PointI spot = boss.weak_spot_position();
        const int r = boss.weak_spot_radius();
        combo = in_rectangle(p, at.x + spot.x - r, at.y + spot.y - r, 25, 25);
    }
    if (combo) {
        boss.count_hit();
        combo_timer_ = combo_time_;
        ++combo_count_;
        m = combo_multiplier();
        if (game_) game_->feedback().on_combo_attack_boss(boss, combo_count_, m);
    } else {
        boss.reset_hits();
        combo_count_ = 0;
        combo_timer_ = combo_time_;
    }
    boss.hit(boss_attack_strength(boss), m);
    play_sound("data/sounds/bug_hit");
}

bool Farm::hit_bug(const PointI& p) {
    std::shared_ptr<Bug> target;
    for (const auto& bug : impl_->bugs) {
        if (!bug->alive() || !bug->attackable()) continue;
        if (static_cast<float>(bug->radius()) > distance(to_float(p), bug->position()) || bug->hit_test(p)) {
            target = bug;
            break;
        }
    }
    if (!target) return false;
    Bug& bug = *target;
    const GameBonuses bonuses = game_ ? game_->bonuses() : GameBonuses{};
    const int level = bonuses.combo_attack_level;
    bool combo = false;
    if (level >= 1) {
        combo = true;
        if (bug.has_target_zone()) {
            const PointI at = rounded(bug.position());
            const PointI zone = bug.target_zone_position();
            const SizeI size = bug.target_zone_size();
            const int grow = level * bug.target_zone_growth() + 5;
            combo = in_rectangle(p, at.x + zone.x - bug.radius() - 5, at.y + zone.y - bug.radius() - 5,
                                 size.width + grow, size.height + grow);
        }
    }
    float m = 1.0f;
    if (combo) {
        bug.mark_combo_hit();
        combo_timer_ = combo_time_;
        ++combo_count_;
        m = combo_multiplier();
        if (game_) game_->feedback().on_combo_attack(bug, combo_count_, m);
    } else {
        bug.reset_combo_mark();
        combo_count_ = 0;
        combo_timer_ = combo_time_;
    }
    bool took = false;
    if (bonuses.critical_hero > random_between(0.0f, 1.0f)) {
        took = bug.hit(bug.full_life(), 1.0f, false);
        if (game_) game_->feedback().on_critial_attack(bug);
    } else {
        took = bug.hit(bug_attack_strength(bug), m, false);
    }
    if (took && game_) play_sound("data/sounds/bug_" + game_->weapon_name() + "_hit");
    if (bonuses.hero_stun > random_between(0.0f, 1.0f) && !bug.finished()) {
        bug.stun(bug_stun_time(false));
        if (game_) game_->feedback().on_perk_stun(bug);
    }
    if (bug.has_hit_effect()) bug.place_hit_effect(p);
    return true;
}

int Farm::cursor_kind(const PointI& p) {
    if (manual_work_enabled_) {
        for (const auto& product : impl_->flying_products)
            if (product.product() && int_distance(p, product.position()) < product.product()->radius()) return 2;
    }
    for (const auto& [id, item] : impl_->dropped_items) {
        const std::string kind = item->kind();
        if (kind == "quest_item" && item->hit_test(p)) return 2;
        if (kind == "bug_item" && !disable_grab_bug_item_ && item->hit_test(p)) return 2;
    }
    if (!disable_grab_prize_) {
        for (const auto& [id, prize] : impl_->prizes)
            if (prize->hit_test(p)) return 2;
    }
    if (manual_work_enabled_ && !disable_attack_bug_) {
        const PointF at = to_float(p);
        for (auto it = impl_->bugs.rbegin(); it != impl_->bugs.rend(); ++it) {
            const Bug& bug = **it;
            if (!bug.alive()) continue;
            const float d = distance(at, bug.position());
            const float radius = static_cast<float>(bug.radius());
            if ((radius > d || bug.hit_test(p)) && bug.attackable()) {
                bug_hover_seen_ = true;
                return 6;
            }
            if (radius + enticing_radius_ > d && radius < d && enticing_mode_) return 12;
        }
    }
    if (boss_bug_ && boss_bug_->hit_test(p)) return 6;
    if (manual_work_enabled_ && game_) {
        for (auto it = impl_->ridges.rbegin(); it != impl_->ridges.rend(); ++it) {
            const auto plant = (*it)->vegetation();
            if (!(*it)->is_installed() || !plant) continue;
            if (const int kind = plant->cursor_at(p, **it, *game_)) return kind;
        }
    }
    if (Helper* helper = game_ ? game_->helper() : nullptr) {
        const float d = distance(to_float(p), helper->position());
        const float r = static_cast<float>(helper->click_radius());
        if (helper->can_boost() && d * d < r * r) return 4;
        if (helper->hunger_warned() && d * d < r * r) return 10;
    }
    if (water_storage_.level() >= 1 && water_storage_.inside(p)) return water_storage_.cursor();
    if (product_storage_.level() >= 1 && product_storage_.inside(p)) return product_storage_.cursor();
    if (well_.level() > 0 && well_.inside(p)) return well_.cursor();
    return 0;
}

void Farm::on_mouse_move(const PointI& p) {
    for (const auto& bug : impl_->bugs) bug->set_cursor_position(p);
    for (const auto& ridge : impl_->ridges)
        if (ridge->is_installed() && ridge->vegetation()) ridge->vegetation()->update_hover(p, *ridge);
}

void Farm::on_context_press() {
    Helper* helper = game_ ? game_->helper() : nullptr;
    if (helper && helper->can_whistle()) helper->whistle();
}

PointI Farm::water_slot_point(bool into_tank) {
    // The level in which the water count ends, at least level 1.
    const int level = water_storage_.level();
    int n = inventory_.items_count(Water());
    int slot = std::max(level, 1);
    for (int k = 1; k <= level; ++k) {
        const auto data = water_storage_.level_data(k);
        n -= data ? data->max_capacity : 0;
        if (into_tank ? n <= 0 : n < 2) {
            slot = k;
            break;
        }
    }
    const auto data = water_storage_.level_data(slot);
    if (!data) return {0, 0};
    return {data->position.x + data->dimensions.width / 2, data->position.y};
}

void Farm::water_effect_to(const PointI& target) {
    auto effect = std::make_shared<EffectsObject>("water");
    effect->set_path(to_float(water_slot_point(false)), to_float(target));
    impl_->effects.push_back(std::move(effect));
}

void Farm::water_effect_from(const PointI& source) {
    auto effect = std::make_shared<EffectsObject>("water");
    effect->set_path(to_float(source), to_float(water_slot_point(true)));
    impl_->effects.push_back(std::move(effect));
}

bool Farm::give_water_to_plants(int amount) {
    bool took = false;
    for (const auto& ridge : impl_->ridges)
        if (ridge->is_installed() && ridge->vegetation() && ridge->vegetation()->take_water(amount)) took = true;
    return took;
}

std::shared_ptr<InventoryItem> Farm::first_water_item(InventoryManager& manager) {
    const Water probe;
    const Inventory* water = manager.items(probe.kind());
    if (!water) return nullptr;
    const auto found = water->items().find(probe.name());
    return found == water->items().end() || found->second.empty() ? nullptr : found->second.front();
}

void Farm::gather_prize(std::int32_t id) {
    const auto found = impl_->prizes.find(id);
    if (found == impl_->prizes.end()) return;
    if (game_) game_->feedback().on_gather_dropped_item(*found->second, *game_);
    way_map_.release_area(id);
    impl_->prizes.erase(found);
}

void Farm::gather_dropped_bug_item(std::int32_t id) {
    const auto found = impl_->dropped_items.find(id);
    if (found == impl_->dropped_items.end()) return;
    auto item = std::make_shared<DroppedBugItem>(found->second->name(), location_);
    if (game_) game_->add_item(item);
    product_storage_.update_progress();
    way_map_.release_area(id);
    impl_->dropped_items.erase(found);
}

}  // namespace kolta::verdane
