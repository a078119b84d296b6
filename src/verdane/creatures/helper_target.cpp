#include "verdane/creatures/helper_target.h"

#include "kolta/fw/sound_facade.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/string_helpers.h"
#include "verdane/creatures/bug.h"
#include "verdane/creatures/helper.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/free_cell.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/state/game.h"
#include "verdane/widgets/animation3d_spot.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/game/items/items.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/vegetation/product_on_vegetation.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/vegetation/vegetation_host.h"

namespace kolta::verdane {

int cell_direction(const WayMap::NodeIndex& from, const WayMap::NodeIndex& to) {
    if (from.x == to.x) {
        if (to.y > from.y) return 3;
        if (to.y < from.y) return 2;
        return 4;
    }
    if (from.y == to.y) return to.x > from.x ? 1 : 0;
    if (to.x > from.x && to.y > from.y) return 7;
    if (to.x < from.x && to.y > from.y) return 6;
    if (to.x > from.x && to.y < from.y) return 5;
    return 4;
}

std::shared_ptr<Fw::Image> helper_image(const std::string& name) {
    if (name.empty()) return nullptr;
    return VDResourceManager::instance()->image("helper", name);
}

bool HelperTarget::plan_near(const WayMap::NodeIndex& start, const WayMap::NodeIndex& goal) {
    if (!farm_) return false;
    WayMap::NodeIndex free;
    if (!find_free_cell_logged(farm_->way_map(), goal, 3, free)) return false;
    return find_path(path_, farm_->way_map(), start, free);
}

float HelperTarget::skill(const std::string& name) const {
    const Game* game = farm_ ? farm_->game() : nullptr;
    return game ? game->skill(name) : 1.0f;
}

HelperTargetAttackBug::HelperTargetAttackBug(Farm* farm, Helper& helper, const WayMap::NodeIndex& start,
                                             const std::shared_ptr<Bug>& bug)
    : HelperTarget(farm), helper_(helper), bug_(bug), icon_(helper_image("data/bugs/helper/attack_icon")) {
    plan(start);
}

void HelperTargetAttackBug::plan(const WayMap::NodeIndex& start) {
    no_path_ = true;
    const auto bug = bug_.lock();
    if (!bug || !farm_) return;
    const WayMap& grid = farm_->way_map();
    const PointF at = bug->position();
    const WayMap::NodeIndex cell = grid.cell_of(static_cast<int>(at.x), static_cast<int>(at.y));
    const int k = static_cast<int>(static_cast<float>(bug->radius()) / 10.0f + 0.5f);
    WayMap::NodeIndex free;
    if (find_free_cell_near(grid, cell, k, k + 3, free)) no_path_ = !find_path(path_, grid, start, free);
    planned_at_ = at;
}

bool HelperTargetAttackBug::finished() const {
    const auto bug = bug_.lock();
    return !bug || no_path_ || bug->finished() || bug->gone() || !bug->attackable();
}

float HelperTargetAttackBug::speed_factor() const {
    const Game* game = farm_ ? farm_->game() : nullptr;
    const float bonus = game ? game->bonuses().helper_speed_on_attack : 0.0f;
    return skill("helper_attack_speed") * (1.0f + bonus);
}

void HelperTargetAttackBug::update(float dt) {
    if (helper_.breath_timer() <= 0.0f && farm_) {
        for (const auto& other : farm_->bugs()) {
            if (other && helper_.in_breath_cone(other->position())) {
                helper_.fire_breath();
                helper_.start_fire_animation();
                break;
            }
        }
    }
    const auto bug = bug_.lock();
    if (!bug || !farm_) return;
    const WayMap& grid = farm_->way_map();
    if (distance(bug->position(), planned_at_) > replan_distance) {
        const PointF h = helper_.position();
        const WayMap::NodeIndex start =
            path_.empty() ? grid.cell_of(static_cast<int>(h.x), static_cast<int>(h.y)) : path_.front();
        helper_.release_area();
        plan(start);
        helper_.occupy_area();
    }
    const float dist = distance(bug->position(), helper_.position());
    Animation3dSpot* const spot = helper_.current_spot();
    const bool playing = spot && spot->is_playing();
    const bool in_range = helper_.attack_range() >= dist;
    const bool done = finished();
    if (in_range && !done && helper_.attack_ready()) path_.clear();
    if (in_range && !done && helper_.attack_ready() && !bug->gone()) {
        biting_ = true;
        const PointF h = helper_.position();
        const PointF b = bug->position();
        const auto from = grid.cell_of(static_cast<int>(h.x), static_cast<int>(h.y));
        const auto to = grid.cell_of(static_cast<int>(b.x), static_cast<int>(b.y));
        if (!(from == to)) helper_.set_direction(cell_direction(from, to));
        if (!playing) {
            helper_.start_eat_animation();
            landed_ = false;
        }
    }
    if (spot && spot->time() > spot->duration() / 2.0f && !landed_ && biting_) bite();
    const bool still_playing = spot && spot->is_playing();
    if (finished() && !still_playing) biting_ = false;
    if (!in_range && !still_playing) biting_ = false;
}

void HelperTargetAttackBug::bite() {
    const auto bug = bug_.lock();
    if (!bug) return;
    Game* game = farm_ ? farm_->game() : nullptr;
    const GameBonuses bonuses = game ? game->bonuses() : GameBonuses{};
    float damage = skill("helper_attack") * helper_.attack_strength();
    if (bonuses.critical_helper > random_between(0.0f, 1.0f)) {
        if (game) game->feedback().on_critial_attack(*bug);
        damage = bug->full_life();
    }
    bug->hit(damage, 1.0f, true);
    fw::play_sound("data/sounds/bug_hit", false, true);
    if (bonuses.helper_stun > random_between(0.0f, 1.0f) && bug->alive()) {
        bug->stun(farm_->bug_stun_time(true));
        if (game) game->feedback().on_perk_stun(*bug);
    }
    if (!bug->alive()) biting_ = false;
    landed_ = true;
}

HelperTargetGatherPrize::HelperTargetGatherPrize(Farm* farm, const WayMap::NodeIndex& start,
                                                 const WayMap::NodeIndex& goal,
                                                 const std::shared_ptr<InventoryItem>& item, std::int32_t id)
    : HelperTarget(farm), item_(item), icon_(helper_image("data/bugs/helper/prize_icon")), id_(id) {
    path_found_ = plan_near(start, goal);
}

bool HelperTargetGatherPrize::finished() const {
    if (!path_found_ || !item_ || !farm_) return true;
    const std::string kind = item_->kind();
    if (kind == "dropped_item") {
        Game* game = farm_->game();
        if (item_->name().find("water") != std::string::npos && vegetation_host().water_tank_full(game))
            return true;
        return !farm_->has_prize(id_);
    }
    if (kind == "bug_item") return !farm_->has_dropped_item(id_);
    return true;
}

void HelperTargetGatherPrize::update(float) {
    if (!path_.empty() || finished()) return;
    const std::string kind = item_->kind();
    if (kind == "dropped_item") {
        farm_->gather_prize(id_);
    } else if (kind == "bug_item") {
        farm_->gather_dropped_bug_item(id_);
    }
}

float HelperTargetGatherPrize::speed_factor() const { return skill("helper_product_speed"); }

HelperTargetGatherProductOnVegetation::HelperTargetGatherProductOnVegetation(const WayMap::NodeIndex& start,
                                                                             const std::shared_ptr<Vegetation>& plant)
    : HelperTarget(plant && plant->ridge() ? plant->ridge()->farm() : nullptr),
      plant_(plant),
      icon_(helper_image("data/bugs/helper/product_icon")) {
    if (plant && plant->ridge() && farm_) {
        const WayMap::NodeIndex goal = farm_->way_map().cell_of(plant->ridge()->center_position());
        path_found_ = plan_near(start, goal);
    }
}

bool HelperTargetGatherProductOnVegetation::finished() const {
    const auto plant = plant_.lock();
    // A plant the farm took off its ridge is no longer there to gather from.
    if (!path_found_ || !plant || !plant->ridge() || plant->is_dead()) return true;
    const ProductOnVegetation* products = plant->products();
    if (!products || !products->has_products()) return true;
    return vegetation_host().product_storage_full(farm_ ? farm_->game() : nullptr);
}

void HelperTargetGatherProductOnVegetation::update(float) {
    if (!path_.empty() || finished()) return;
    const auto plant = plant_.lock();
    ProductOnVegetation* products = plant->products();
    const auto all = products->products();
    Game* game = farm_ ? farm_->game() : nullptr;
    for (const auto& product : all) {
        if (vegetation_host().product_storage_full(game)) break;
        products->gather(product, rounded(products->product_position(*product)), true);
    }
    if (farm_) farm_->product_storage().update_progress();
}

float HelperTargetGatherProductOnVegetation::speed_factor() const { return skill("helper_product_speed"); }

HelperTargetPourVegetation::HelperTargetPourVegetation(Farm* farm, Helper& helper, const WayMap::NodeIndex& start,
                                                       const std::shared_ptr<Ridge>& ridge)
    : HelperTarget(farm), helper_(helper), ridge_(ridge), icon_(helper_image("data/bugs/helper/pour_icon")) {
    if (ridge_ && farm_) path_found_ = plan_near(start, farm_->way_map().cell_of(ridge_->center_position()));
}

bool HelperTargetPourVegetation::finished() const {
    if (!path_found_ || !ridge_) return true;
    const auto& plant = ridge_->vegetation();
    return !plant || !plant->is_hungry();
}

void HelperTargetPourVegetation::update(float) {
    if (!path_.empty() || finished()) {
        pouring_ = false;
        return;
    }
    if (!pouring_) {
        pouring_ = true;
        helper_.start_pour_animation();
    } else if (helper_.pour_timer() <= 0.0f) {
        ridge_->vegetation()->pour(0, true);
        pouring_ = false;
    }
}

float HelperTargetPourVegetation::speed_factor() const { return skill("helper_pour_speed"); }

HelperTargetWalk::HelperTargetWalk(Farm* farm, const WayMap::NodeIndex& start) : HelperTarget(farm) {
    if (!farm_) return;
    const WayMap& grid = farm_->way_map();
    // Without cells there is nowhere to wander (and no remainder to take): no path.
    if (!grid.has_cells()) return;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int column = Fw::Rand() % grid.columns();
        const int row = Fw::Rand() % grid.rows();
        if (!grid.is_free(column, row)) continue;
        (void)find_path(path_, grid, start, {column, row});
        return;
    }
}

HelperTargetGoHome::HelperTargetGoHome(Farm* farm, const WayMap::NodeIndex& start, Helper& helper)
    : HelperTarget(farm), helper_(helper), icon_(helper_image("data/bugs/helper/gohome_icon")) {
    if (!farm_) return;
    const WayMap& grid = farm_->way_map();
    const int column = grid.columns() - 2;
    (void)find_path(path_, grid, start, start);
    int row = grid.rows() / 2;
    while (!find_path(path_, grid, start, {column, row}) && row < grid.rows()) ++row;
    if (start.x >= column - 2) helper_.set_at_home(true);
}

std::unique_ptr<HelperTarget> make_attack_target(Farm* farm, Helper& helper, const WayMap::NodeIndex& start,
                                                 const std::shared_ptr<Bug>& bug) {
    return std::make_unique<HelperTargetAttackBug>(farm, helper, start, bug);
}

std::unique_ptr<HelperTarget> make_prize_target(Farm* farm, const WayMap::NodeIndex& start,
                                                const WayMap::NodeIndex& goal,
                                                const std::shared_ptr<InventoryItem>& item, std::int32_t id) {
    return std::make_unique<HelperTargetGatherPrize>(farm, start, goal, item, id);
}

std::unique_ptr<HelperTarget> make_product_target(const WayMap::NodeIndex& start,
                                                  const std::shared_ptr<Vegetation>& plant) {
    return std::make_unique<HelperTargetGatherProductOnVegetation>(start, plant);
}

std::unique_ptr<HelperTarget> make_pour_target(Farm* farm, Helper& helper, const WayMap::NodeIndex& start,
                                               const std::shared_ptr<Ridge>& ridge) {
    return std::make_unique<HelperTargetPourVegetation>(farm, helper, start, ridge);
}

std::unique_ptr<HelperTarget> make_walk_target(Farm* farm, const WayMap::NodeIndex& start) {
    return std::make_unique<HelperTargetWalk>(farm, start);
}

std::unique_ptr<HelperTarget> make_home_target(Farm* farm, const WayMap::NodeIndex& start, Helper& helper) {
    return std::make_unique<HelperTargetGoHome>(farm, start, helper);
}

}  // namespace kolta::verdane
