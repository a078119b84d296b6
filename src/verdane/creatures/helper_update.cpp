// The helper's frame: the breath's particles and damage, its timers, the current job,
// the walk along the job's path, the animations and the hunger cycle.
#include <algorithm>
#include <cmath>

#include "kolta/fw/a3d/particle_system.h"
#include "kolta/fw/sound_facade.h"
#include "kolta/fw_helpers/rand.h"
#include "verdane/creatures/bug.h"
#include "verdane/creatures/helper.h"
#include "verdane/creatures/helper_target.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/free_cell.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/game/profiles/difficult_settings.h"

namespace kolta::verdane {

namespace {

// The whole-pixel distance of two rounded points, the root truncated.
int pixel_distance(const PointI& a, const PointI& b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace

void Helper::update(float dt) {
    if (!animations_loaded_) load_animation_sets();
    if (Game* g = game()) level_ = g->tamsel_level();
    breath_timer_ -= dt;
    update_breath(dt);
    if (breath_timer_ <= 0.0f) breath_timer_ = 0.0f;
    if (at_home_) return;
    if (bite_cooldown_ > 0.0f) bite_cooldown_ -= dt;
    targets_.update(dt);
    if (targets_.walking()) move(dt);
    update_animations(dt);
    update_hunger(dt);
}

void Helper::update_breath(float dt) {
    if (!particles_) return;
    particles_->update(2.0f * dt);
    const auto offset = breath_offset_for(direction_, breath_offset_);
    particles_->move_to(position_.x + static_cast<float>(offset.x), position_.y + static_cast<float>(offset.y), true);
    if (particles_->alive() > 0 && farm_) {
        Game* g = game();
        float damage = (g ? g->skill("helper_attack") : 1.0f) * breath_attack_;
        damage += damage * (g ? g->bonuses().helper_fire_attack : 0.0f);
        // A bug killed by the breath may change the list: walk a copy.
        const auto bugs = farm_->bugs();
        for (const auto& bug : bugs)
            if (bug && in_breath_cone(bug->position())) bug->hit(damage, 1.0f, false);
    }
    if (fire_ && !particles_->is_running()) fire_ = false;
}

void Helper::update_hunger(float dt) {
    if (hunger_time_ == 0.0f) {
        new_hunger_period();
        if (Game* g = game()) g->feedback().on_helper_hunger_start(*this);
    }
    if (hungry_) return;
    hunger_time_ -= dt;
    if (hunger_time_ <= 0.0f) {
        hungry_ = true;
        targets_.clear();
        hunger_time_ = 0.0f;
        release_area();
    } else if (!hunger_warned_ && hunger_time_ < hunger_period_ / 2.0f) {
        hunger_warned_ = true;
        if (Game* g = game()) g->feedback().on_helper_hunger(*this);
    }
    if (pour_timer_ > 0.0f) {
        pour_timer_ -= dt;
        if (pour_timer_ < 0.0f) pour_timer_ = 0.0f;
    }
}

void Helper::new_hunger_period() {
    hunger_warned_ = false;
    const float r = static_cast<float>(Fw::Rand() % 32767) / 32767.0f;
    float period = r * static_cast<float>(hunger_max_ - hunger_min_) + static_cast<float>(hunger_min_);
    if (const Game* g = game(); g && g->difficulty() == kDifficultCasual) period *= 10.0f;
    hunger_time_ = hunger_period_ = period;
}

void Helper::abandon_path() {
    if (HelperTarget* target = targets_.current()) target->path().clear();
    occupy_area();
}

void Helper::move(float dt) {
    if (at_home_ || !farm_) return;
    HelperTarget* target = targets_.current();
    if (!target || target->path().empty()) return;
    HelperPath& path = target->path();
    WayMap& grid = farm_->way_map();
    const PointF end = to_float(grid.position_of(path.back()));
    if (area_id_ != -1) grid.release_area(area_id_);

    float f = target->speed_factor();
    if (boosted()) f += 0.5f;
    float step = static_cast<float>(speed_) * f * dt;
    step += step * farm_->bonuses()->helper_speed_per_add;
    if (const Game* g = game()) step += step * g->bonuses().helper_speed;

    if (!grid.is_free(path.front().x, path.front().y)) {
        WayMap::NodeIndex free;
        if (!find_free_cell_logged(grid, path.front(), 5, free)) return abandon_path();
        path.front() = free;
    }
    for (;;) {
        const PointF p = to_float(grid.position_of(path.front()));
        const float d = distance(position_, p);
        if (step > d) {
            step -= d;
            position_ = p;
            const WayMap::NodeIndex left = path.front();
            path.pop_front();
            if (path.empty()) {
                position_ = end;
                occupy_area();
                return;
            }
            direction_ = cell_direction(left, path.front());
            if (!grid.is_free(path.front().x, path.front().y)) return abandon_path();
            continue;
        }
        if (d > 0.0f) {
            position_.x += (p.x - position_.x) * step / d;
            position_.y += (p.y - position_.y) * step / d;
        }
        occupy_area();
        return;
    }
}

bool Helper::in_breath_cone(const PointF& bug) const {
    const PointI b = rounded(bug);
    const PointI h = rounded(position_);
    const int d1 = pixel_distance(b, h);
    if (d1 >= radius_breath_) return false;
    if (d1 == 0) return true;
    const float t = static_cast<float>(direction_angle(direction_) + 180) * 0.0175f;
    const PointF p{position_.x + static_cast<float>(radius_breath_) * std::cos(t),
                   position_.y + static_cast<float>(radius_breath_) * std::sin(t)};
    const int d2 = pixel_distance(rounded(p), b);
    const int d3 = pixel_distance(rounded(p), h);
    if (d3 == 0) return false;
    const float n1 = static_cast<float>(d1);
    const float n2 = static_cast<float>(d2);
    const float n3 = static_cast<float>(d3);
    // The sides are truncated to whole pixels, so their cosine can step past ±1 (a bug
    // straight ahead or behind): the arc cosine of such a value is no angle at all.
    const float c = std::clamp((n1 * n1 + n3 * n3 - n2 * n2) / (2.0f * n1 * n3), -1.0f, 1.0f);
    const int degrees = static_cast<int>(std::acos(c) * 57.295f + 0.5f);
    return degrees <= size_breath_ / 2;
}

void Helper::fire_breath() {
    if (particles_) {
        auto info = particles_->info();
        info.direction = static_cast<float>(direction_angle(direction_) + 180) * 0.017453292f;
        particles_->set_info(info);
        const auto offset = breath_offset_for(direction_, breath_offset_);
        particles_->start_at(position_.x + static_cast<float>(offset.x), position_.y + static_cast<float>(offset.y));
    }
    fw::play_sound("data/sounds/tamsel_fire_breath_hit", false, true);
    fire_ = true;
}

float Helper::attack_strength() const {
    const Game* g = game();
    float a = attack_ + attack_ * (g ? g->bonuses().helper_attack : 0.0f);
    if (boosted()) a *= 2.0f;
    return a;
}

}  // namespace kolta::verdane
