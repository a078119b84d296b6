#include "verdane/creatures/bug_mover.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "kolta/fw/sound_facade.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"
#include "verdane/creatures/bug.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/vegetation/vegetation.h"

namespace kolta::verdane {

namespace {

const int probe_steps[9][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}, {0, 0}};

bool plant_has(const Ridge* ridge, const std::string& product) {
    if (!ridge || !ridge->vegetation()) return false;
    return ridge->vegetation()->products()->has_product(product);
}

PointI plant_point(Ridge& ridge) { return ridge.center_position(); }

}  // namespace

BugMover::BugMover(Bug* bug) : bug_(bug) {}

BugMover::BugMover(Bug* bug, const PointF& start) : bug_(bug), position_(start), start_position_(start) { occupy(); }

BugMover::~BugMover() {
    // A read bug that a failed load leaves with its stream holds no cells: its farm may be gone.
    if (bug_->farm() && occupancy_ != -1) release_occupancy();
    unload_bite_sound();
}

int BugMover::direction_between(const Cell& a, const Cell& b) {
    if (a.y == b.y) {
        if (b.x < a.x) return 0;
        if (b.x > a.x) return 1;
        return 4;
    }
    if (a.x == b.x) return b.y < a.y ? 2 : 3;
    if (b.y < a.y) return b.x < a.x ? 4 : 5;
    return b.x < a.x ? 6 : 7;
}

int BugMover::attack_direction_code(const std::string& name) {
    static const char* const names[] = {"down", "up", "right", "left", "down_left", "down_right", "up_left", "up_right"};
    for (int i = 0; i < 8; ++i)
        if (name == names[i]) return i;
    return 8;
}

WayMap* BugMover::grid() const { return bug_->farm() ? &bug_->farm()->way_map() : nullptr; }

BugMover::Cell BugMover::cell_of_position() const {
    const WayMap* g = grid();
    if (!g) return {};
    return g->cell_of(static_cast<int>(position_.x), static_cast<int>(position_.y));
}

void BugMover::release_occupancy() {
    if (WayMap* g = grid()) g->release_area(occupancy_);
    occupancy_ = -1;
}

void BugMover::occupy() {
    WayMap* g = grid();
    if (!g) return;
    g->release_area(occupancy_);
    occupancy_ = -1;
    if (bug_->obst_radius() == 0) return;
    PointI at{static_cast<int>(position_.x + 0.5f), static_cast<int>(position_.y + 0.5f)};
    if (!path_.empty()) at = g->position_of(path_.front());
    occupancy_ = g->occupy_area(at, bug_->obst_radius());
}

void BugMover::reset_targeting() {
    attacking_ = false;
    target_ridge_ = nullptr;
    product_found_ = false;
    handled_priority_ = -1;
}

void BugMover::stop_bite_sound() {
    if (attack_sound_ != -1) fw::stop_sound(attack_channel_);
}

void BugMover::unload_bite_sound() {
    if (attack_sound_ == -1) return;
    fw::stop_sound(attack_channel_);
    fw::unload_sound(attack_sound_);
    attack_sound_ = -1;
}

void BugMover::drop_target() {
    target_ridge_ = nullptr;
    bug_->request_target(nullptr, {0, 0}, 0);
    handled_priority_ = 0;
}

bool BugMover::product_lost() const {
    const std::string& product = bug_->hunted_product();
    if (product.empty() || !bug_->farm()) return false;
    bool somewhere = false;
    for (const auto& ridge : bug_->farm()->ridges())
        if (plant_has(ridge.get(), product)) somewhere = true;
    return somewhere && !plant_has(target_ridge_, product);
}

bool BugMover::probe(const Cell& start, const PointI& p, int half_w, int half_h, int side, int max_cells) {
    WayMap* g = grid();
    const int sx = probe_steps[side][0], sy = probe_steps[side][1];
    Cell cell = g->cell_of(p);
    for (int n = 0; max_cells == 0 || n < max_cells; ++n) {
        cell.x += sx;
        cell.y += sy;
        if (g->is_free(cell.x, cell.y)) {
            target_position_ = g->position_of(cell);
            if (find_path(path_, *g, start, cell)) return true;
        }
        const PointI q = g->position_of(cell);
        if (sy > 0 && q.y - 1 > p.y + half_h) return false;
        if (sy < 0 && q.y + 1 < p.y - half_h) return false;
        if (sx > 0 && q.x - 1 > p.x + half_w) return false;
        if (sx < 0 && q.x + 1 < p.x - half_w) return false;
    }
    return false;
}

void BugMover::choose_target() {
    Farm* farm = bug_->farm();
    if (!farm) return;
    std::vector<Ridge*> a, b;
    const std::string& hunted = bug_->hunted_product();
    for (const auto& ridge : farm->ridges()) {
        const auto& plant = ridge->vegetation();
        if (!plant) continue;
        if (plant->can_attack()) a.push_back(ridge.get());
        if (!hunted.empty() && plant->products()->has_product(hunted)) b.push_back(ridge.get());
    }
    if (!b.empty()) a = b;
    if (a.empty()) return;
    target_ridge_ = a[static_cast<std::size_t>(Bug::rand()) % a.size()];
    const Cell start = cell_of_position();
    const PointI p = plant_point(*target_ridge_);
    const SizeI size = target_ridge_->dimensions();
    release_occupancy();
    std::vector<int> codes;
    for (const auto& name : split_semicolon_list(bug_->bug_attacks_directions()))
        codes.push_back(attack_direction_code(name));
    for (std::size_t i = 1; i < codes.size(); ++i)
        std::swap(codes[i], codes[static_cast<std::size_t>(Bug::rand()) % (i + 1)]);
    int side = 8;
    for (int code : codes)
        if (code < 8) {
            side = code;
            break;
        }
    if (side < 8 && probe(start, p, size.width / 2, size.height / 2, side, 100)) {
        wandering_ = false;
    } else {
        path_.clear();
        target_ridge_ = nullptr;
    }
    occupy();
}

void BugMover::approach_request(const PointI& point, Ridge* ridge) {
    target_ridge_ = ridge;
    const Cell start = cell_of_position();
    const SizeI size = ridge ? ridge->dimensions() : SizeI{};
    release_occupancy();
    for (int side : {0, 1, 2, 3}) {
        if (probe(start, point, size.width / 2, size.height / 2, side, 0)) {
            wandering_ = false;
            occupy();
            return;
        }
    }
    path_.clear();
    drop_target();
    occupy();
}

void BugMover::approach_point(const PointI& point) {
    WayMap* g = grid();
    release_occupancy();
    Cell start = cell_of_position();
    if (!path_.empty() && g->is_free(path_.front().x, path_.front().y)) start = path_.front();
    for (int side : {0, 1, 2, 3}) {
        if (probe(start, point, 0, 0, side, 0)) {
            wandering_ = false;
            occupy();
            return;
        }
    }
    path_.clear();
    drop_target();
    occupy();
}

void BugMover::wander() {
    WayMap* g = grid();
    if (!g) return;
    release_occupancy();
    const Cell start = cell_of_position();
    // The eight leftmost columns are never chosen; a grid without others has no wander target.
    if (g->columns() > 8 && g->rows() > 0) {
        for (int i = 0; i < 20; ++i) {
            const int x = 8 + Bug::rand() % (g->columns() - 8);
            const int y = Bug::rand() % g->rows();
            if (g->is_free(x, y) && find_path(path_, *g, start, {x, y})) {
                target_position_ = g->position_of(x, y);
                wandering_ = true;
                occupy();
                return;
            }
        }
    }
    occupy();
}

void BugMover::update(float dt) {
    if (stopped_ || attack_disabled_) return;
    Farm* farm = bug_->farm();
    if (!farm) return;
    bool lured = false;
    if (!product_found_) {
        if (farm->enticing_mode()) {
            const float d = distance(position_, to_float(lure_point_));
            const float r = static_cast<float>(bug_->click_radius());
            if (r < d && d < r + farm->enticing_radius() && !bug_->request_ridge()) {
                if (!(lure_point_ == last_lure_point_)) {
                    last_lure_point_ = lure_point_;
                    stop_bite_sound();
                    attacking_ = false;
                    approach_point(lure_point_);
                    target_ridge_ = nullptr;
                }
                lured = true;
            }
        }
        bool requested = false;
        if (bug_->request_priority() > handled_priority_ && bug_->request_ridge()) {
            attacking_ = false;
            handled_priority_ = bug_->request_priority();
            approach_request(bug_->request_point(), bug_->request_ridge());
            requested = true;
        }
        if (!requested) {
            const bool need = !target_ridge_ || !target_ridge_->vegetation() || product_lost();
            if (need && !lured) {
                attacking_ = false;
                if (may_pick_targets_) choose_target();
            }
        }
        if (attacking_) {
            // Checking and biting the target.
            const auto plant = target_ridge_ ? target_ridge_->vegetation() : nullptr;
            if (!plant || !plant->can_attack()) {
                stop_bite_sound();
                attacking_ = false;
                return;
            }
            const std::string& hunted = bug_->hunted_product();
            if (!hunted.empty() && plant->products()->has_product(hunted)) {
                plant->products()->clear_products();
                product_found_ = product_found_copy_ = true;
                target_ridge_ = nullptr;
                bug_->request_target(nullptr, {0, 0}, 0);
                handled_priority_ = 0;
                attacking_ = false;
                return;
            }
            float countdown = bug_->bite_countdown();
            if (countdown > 0.0f) {
                bug_->set_bite_countdown(countdown - dt);
                return;
            }
            if (countdown < 0.0f) bug_->set_bite_countdown(0.0f);
            hit_flag_ = true;
            if (!bug_->bitten_ridge()) {
                bug_->set_bitten_ridge(target_ridge_);
            } else {
                if (attack_sound_ == -1) {
                    fw::stop_sound(attack_channel_);
                    attack_sound_ = fw::load_sound("data/sounds/bug_attack_" + bug_->name(), true);
                } else {
                    fw::stop_sound(attack_channel_);
                }
                attack_channel_ = fw::play_loaded_sound(attack_sound_, false);
                plant->attack(bug_->attack());
                bug_->set_bite_countdown(bug_->attack_speed());
            }
            if (bug_->can_destroy_product() && target_ridge_->vegetation()) target_ridge_->vegetation()->on_product_attacked();
            if (plant->is_dead()) {
                target_ridge_ = nullptr;
                bug_->request_target(nullptr, {0, 0}, 0);
                handled_priority_ = 0;
                attacking_ = false;
                bug_->set_bitten_ridge(nullptr);
            }
            return;
        }
        unload_bite_sound();
    }

    // Walking.
    WayMap* g = grid();
    if (path_.empty()) {
        if (!target_ridge_ && leave_when_idle_)
            stopped_ = true;
        else if (can_walk_)
            wander();
        return;
    }
    release_occupancy();
    float step = static_cast<float>(bug_->speed()) * farm->bug_speed_factor() * dt;
    for (;;) {
        const Cell n = path_.front();
        const PointF p = to_float(g->position_of(n));
        const float d = distance(position_, p);
        if (step > d) {
            step -= d;
            position_ = p;
            path_.pop_front();
            if (path_.empty()) break;
            direction_ = direction_between(n, path_.front());
            if (g->is_free(path_.front().x, path_.front().y)) continue;
            path_.clear();
            drop_target();
            occupy();
            return;
        }
        if (d > 0.0f && step > 0.0f) {
            position_.x += (p.x - position_.x) * step / d;
            position_.y += (p.y - position_.y) * step / d;
        }
        occupy();
        return;
    }
    position_ = to_float(target_position_);
    occupy();
    if (target_ridge_ && !hold_) {
        attacking_ = true;
        direction_ = direction_between(g->cell_of(target_position_), g->cell_of(plant_point(*target_ridge_)));
    }
}

void BugMover::write(io::OStream& s) const {
    s << saved_version << position_.x << position_.y << occupancy_;
    io::write_byte(s, hold_);
    s << start_position_.x << start_position_.y;
    for (bool flag : {product_found_, product_found_copy_, can_walk_, may_pick_targets_, stopped_, leave_when_idle_,
                      attack_disabled_})
        io::write_byte(s, flag);
    io::write_byte(s, reserved_);
    s << handled_priority_;
}

void BugMover::read(io::IStream& s) {
    std::uint32_t version = 0;
    std::int32_t occupancy = -1;
    std::uint8_t flags[8] = {};
    s >> version >> position_.x >> position_.y >> occupancy;
    io::read_byte(s, flags[0]);
    s >> start_position_.x >> start_position_.y;
    for (int i = 1; i < 8; ++i) io::read_byte(s, flags[i]);
    io::read_byte(s, reserved_);
    s >> handled_priority_;
    hold_ = flags[0] != 0;
    product_found_ = flags[1] != 0;
    product_found_copy_ = flags[2] != 0;
    can_walk_ = flags[3] != 0;
    may_pick_targets_ = flags[4] != 0;
    stopped_ = flags[5] != 0;
    leave_when_idle_ = flags[6] != 0;
    attack_disabled_ = flags[7] != 0;
    // The saved handle named an occupancy of the saved game's grid; releasing it in this
    // grid would free another occupant's cells.
    occupancy_ = -1;
    loaded_occupancy_ = occupancy;
    path_.clear();
    target_ridge_ = nullptr;
    attacking_ = false;
}

void BugMover::adopt_loaded_occupancy() {
    const std::int32_t id = loaded_occupancy_;
    loaded_occupancy_ = -1;
    WayMap* g = grid();
    if (!g || id == -1 || occupancy_ != -1) return;
    const auto area = g->areas().find(id);
    if (area == g->areas().end()) return;
    const PointI at{static_cast<int>(position_.x + 0.5f), static_cast<int>(position_.y + 0.5f)};
    const int reach = std::max(bug_->obst_radius(), area->second.radius) + std::max(g->cell_width(), g->cell_height());
    if (std::abs(area->second.position.x - at.x) > reach || std::abs(area->second.position.y - at.y) > reach) return;
    occupancy_ = id;
}

}  // namespace kolta::verdane
