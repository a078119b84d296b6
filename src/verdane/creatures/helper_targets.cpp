#include "verdane/creatures/helper_targets.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "kolta/fw/sound_facade.h"
#include "kolta/fw_helpers/rand.h"
#include "verdane/creatures/bug.h"
#include "verdane/creatures/helper.h"
#include "verdane/creatures/helper_target.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/state/game.h"
#include "verdane/game/items/items.h"
#include "verdane/vegetation/product_on_vegetation.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/vegetation/vegetation_host.h"

namespace kolta::verdane {

namespace {

struct Candidate {
    int kind = HelperTargets::kNone;
    float distance = 0.0f;
    std::function<std::unique_ptr<HelperTarget>()> factory;
};

const char* kind_sound(int kind) {
    switch (kind) {
        case HelperTargets::kProduct: return "data/sounds/helper_targets_product";
        case HelperTargets::kPour: return "data/sounds/helper_targets_pour";
        case HelperTargets::kAttack: return "data/sounds/helper_targets_bug";
        default: return nullptr;
    }
}

// Keeps the nearest candidate of a kind; among equal distances the first found.
void offer(Candidate& best, int kind, float d, std::function<std::unique_ptr<HelperTarget>()> factory) {
    if (best.factory && !(d < best.distance)) return;
    best.kind = kind;
    best.distance = d;
    best.factory = std::move(factory);
}

}  // namespace

HelperTargets::HelperTargets(Helper& helper, Timer::Counter counter)
    : command_timer_(counter), pause_timer_(counter), helper_(helper) {
    command_timer_.restart();
    pause_timer_.restart();
}

HelperTargets::~HelperTargets() = default;

const char* HelperTargets::skill_name(int kind) {
    switch (kind) {
        case kProduct: return "helper_product";
        case kPour: return "helper_pour";
        case kAttack: return "helper_attack";
        case kPrize: return "helper_product";
        default: return "";
    }
}

float HelperTargets::probability(int kind) const {
    const Game* game = helper_.game();
    const int level = game ? game->skill_level(skill_name(kind)) : 0;
    return static_cast<float>(level) * helper_.per_level_skill_prob() + helper_.start_skill_prob();
}

bool HelperTargets::walking() const { return current_ && !current_->path().empty(); }

void HelperTargets::set_current(std::unique_ptr<HelperTarget> target) { current_ = std::move(target); }

void HelperTargets::update(float dt) {
    if (current_) {
        current_->update(dt);
    } else {
        choose();
    }
    if (!current_ || current_->finished()) choose();
}

void HelperTargets::interrupt() {
    blocked_kind_ = last_kind_;
    command_ = true;
    command_timer_.restart();
    pause_timer_.restart();
    current_.reset();
}

void HelperTargets::clear() { current_.reset(); }

void HelperTargets::choose() {
    if (command_ && pause_timer_.elapsed_ms() < pause_ms) return;
    Farm* farm = helper_.farm();
    if (!farm) return;
    Game* game = farm->game();
    WayMap& grid = farm->way_map();
    const PointF at = helper_.position();
    const WayMap::NodeIndex start = grid.cell_of(rounded(at));
    auto walk = [farm, start] { return make_walk_target(farm, start); };
    auto home = [farm, start, this] { return make_home_target(farm, start, helper_); };

    float p[4];
    for (int k = 0; k < 4; ++k) p[k] = probability(k);
    if (command_) {
        for (float& v : p) v += 1.0f;
        command_ = false;
    }
    if (command_timer_.elapsed_ms() < block_ms && blocked_kind_ >= 0 && blocked_kind_ < 4) p[blocked_kind_] = 0.0f;

    Candidate found[4];
    VegetationHost& host = vegetation_host();
    const int prize_level = game ? game->bonuses().helper_prizes_level : 0;
    if (prize_level > 0) {
        const bool water_room = !host.water_tank_full(game);
        for (const auto& [id, prize] : farm->prizes()) {
            if (!prize) continue;
            const bool water = prize->name().find("water") != std::string::npos;
            if (water && !water_room) continue;
            if (prize_level == 1 && !water) continue;
            const PointF where = to_float(prize->position());
            const WayMap::NodeIndex goal = grid.cell_of(rounded(where));
            std::shared_ptr<InventoryItem> item = prize;
            const std::int32_t item_id = id;
            offer(found[kPrize], kPrize, distance(at, where),
                  [farm, start, goal, item, item_id] { return make_prize_target(farm, start, goal, item, item_id); });
        }
        if (prize_level > 2) {
            for (const auto& [id, item] : farm->dropped_items()) {
                if (!item || item->kind() != "bug_item") continue;
                const PointF where = to_float(item->position());
                const WayMap::NodeIndex goal = grid.cell_of(rounded(where));
                const std::int32_t item_id = id;
                auto held = item;
                offer(found[kPrize], kPrize, distance(at, where), [farm, start, goal, held, item_id] {
                    return make_prize_target(farm, start, goal, held, item_id);
                });
            }
        }
    }
    if (farm->has_gatherable_products() && !host.product_storage_full(game)) {
        for (const auto& ridge : farm->ridges()) {
            const std::shared_ptr<Vegetation> plant = ridge->vegetation();
            if (!plant || !plant->products() || !plant->products()->has_plain_product()) continue;
            offer(found[kProduct], kProduct, distance(at, ridge->center_position_f()),
                  [start, plant] { return make_product_target(start, plant); });
        }
    }
    if (farm->has_hungry_plant()) {
        for (const auto& ridge : farm->ridges()) {
            const std::shared_ptr<Vegetation> plant = ridge->vegetation();
            if (!plant || !plant->is_hungry()) continue;
            auto held = ridge;
            offer(found[kPour], kPour, distance(at, ridge->center_position_f()),
                  [farm, start, held, this] { return make_pour_target(farm, helper_, start, held); });
        }
    }
    if (farm->has_bugs()) {
        for (const auto& bug : farm->bugs()) {
            if (!bug || !bug->attackable()) continue;
            auto held = bug;
            offer(found[kAttack], kAttack, distance(at, bug->position()),
                  [farm, start, held, this] { return make_attack_target(farm, helper_, start, held); });
        }
    }

    helper_.release_area();

    std::vector<Candidate*> order;
    for (auto& c : found)
        if (c.factory) order.push_back(&c);
    std::stable_sort(order.begin(), order.end(), [&p](const Candidate* a, const Candidate* b) {
        if (p[a->kind] != p[b->kind]) return p[a->kind] > p[b->kind];
        if (a->distance != b->distance) return a->distance < b->distance;
        return a->kind < b->kind;
    });

    last_kind_ = kNone;
    std::unique_ptr<HelperTarget> taken;
    for (Candidate* c : order) {
        const float r = static_cast<float>(Fw::Rand() % 32767) / 32767.0f;
        if (!(p[c->kind] > r)) continue;
        if (helper_.is_hungry()) continue;
        taken = c->factory();
        last_kind_ = c->kind;
        if (const char* sound = kind_sound(c->kind)) fw::play_sound(sound, false, true);
        break;
    }

    if (helper_.is_hungry()) {
        auto* going = dynamic_cast<HelperTargetGoHome*>(current_.get());
        if (going && !going->path().empty()) {
            going->restart_timer();
        } else {
            current_.reset();
            current_ = home();
        }
    } else if (taken) {
        current_ = std::move(taken);
    } else if (auto* wandering = dynamic_cast<HelperTargetWalk*>(current_.get());
               wandering && !wandering->path().empty()) {
        wandering->restart_timer();
    } else {
        current_.reset();
        current_ = walk();
    }
    helper_.occupy_area();
}

}  // namespace kolta::verdane
