#include "verdane/creatures/helper.h"

#include <cmath>

#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/particle_system.h"
#include "kolta/fw/sound_facade.h"
#include "kolta/fw_helpers/rand.h"
#include "framework/images/graphics.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/creatures/bug_animation_set.h"
#include "verdane/creatures/helper_target.h"
#include "verdane/farm/farm.h"
#include "verdane/game/state/game.h"
#include "verdane/widgets/animation3d_spot.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace kolta::verdane {

namespace {

void play(const std::string& name) { fw::play_sound(name, false, true); }

// Milliseconds of a share of a base time, rounded as the game rounds.
std::int64_t share_ms(int base, float share) { return static_cast<std::int64_t>(base * share + 0.5f); }

}  // namespace

int direction_angle(int direction) {
    static const int angles[] = {0, 180, 90, 270, 45, 135, 315, 225};
    return direction >= 0 && direction < 8 ? angles[direction] : 0;
}

bool direction_mirrored(int direction) { return direction == 0 || direction == 4 || direction == 6; }

math::Vector2<int> breath_offset_for(int direction, const math::Vector2<int>& offset) {
    const int ox = offset.x;
    const int oy = offset.y;
    switch (direction) {
        case 0: return {-ox, -(oy / 2)};
        case 1: return {ox, oy / 2};
        case 2: return {ox / 2, oy};
        case 3: return {ox / 2, -oy};
        case 4: return {-ox, oy};
        case 5: return {ox, oy};
        case 6: return {-ox, -oy};
        case 7: return {ox, -oy};
        default: return {ox, oy};
    }
}

Helper::Helper(Timer::Counter counter)
    : targets_(*this, counter), click_timer_(counter), whistle_timer_(counter), boost_timer_(counter) {
    click_timer_.restart();
    whistle_timer_.restart();
    boost_timer_.restart();
    read_configuration();
    breath_timer_ = interval_fire_breath_;
    if (!particles_) particles_ = std::make_shared<fw::hgeParticleSystem>(fw::hgeParticleSystem::Info{});
    particles_->additive = true;
}

Helper::~Helper() = default;

void Helper::read_configuration() {
    if (!fw::property_manager(fw::common_property_manager_id)) return;
    holder_ = std::make_shared<fw::FwPropertyHolder>("root/common/helper", fw::common_property_manager_id);
    auto& h = *holder_;
    using properties::make_value_updater;
    speed_ = h.int_value("speed", 100, make_value_updater(&speed_));
    radius_ = h.int_value("radius", 25, make_value_updater(&radius_));
    attack_ = h.float_value("attack", 1.0f, make_value_updater(&attack_));
    attack_period_ = h.float_value("attack_period", 0.5f, make_value_updater(&attack_period_));
    attack_range_ = h.float_value("attack_range", 75.0f, make_value_updater(&attack_range_));
    start_skill_prob_ = h.float_value("start_skill_prob", 0.1f, make_value_updater(&start_skill_prob_));
    per_level_skill_prob_ = h.float_value("per_level_skill_prob", 0.1f, make_value_updater(&per_level_skill_prob_));
    icon_offset_ = h.vector_value("icon_offset", {3, -47}, make_value_updater(&icon_offset_));
    click_radius_ = h.int_value("click_radius", 25, make_value_updater(&click_radius_));
    hunger_min_ = h.int_value("hunger_min", 25, make_value_updater(&hunger_min_));
    hunger_max_ = h.int_value("hunger_max", 70, make_value_updater(&hunger_max_));
    radius_breath_ = h.int_value("radius_breath", 100, make_value_updater(&radius_breath_));
    size_breath_ = h.int_value("size_breath", 20, make_value_updater(&size_breath_));
    interval_fire_breath_ = h.float_value("interval_fire_breath", 15.0f, make_value_updater(&interval_fire_breath_));
    breath_offset_ = h.vector_value("breath_offset", {0, 0}, make_value_updater(&breath_offset_));
    breath_attack_ = h.float_value("breath_attack", 1.0f, make_value_updater(&breath_attack_));
    particile_image_ = h.value("particile_image", "", make_value_updater(&particile_image_));
    const std::string info = h.value(
        "particile_info", "",
        properties::make_property_value_updater<const std::string&>([this](const std::string& path) {
            set_particle_info(path);
        }));
    pour_time_ = h.float_value("pour_time", 1.0f, make_value_updater(&pour_time_));
    start_level_size_ = h.int_value("start_level_size", 0, make_value_updater(&start_level_size_));
    end_level_size_ = h.int_value("end_level_size", 20, make_value_updater(&end_level_size_));
    start_helper_size_ = h.float_value("start_helper_size", 0.6f, make_value_updater(&start_helper_size_));
    end_helper_size_ = h.float_value("end_helper_size", 1.0f, make_value_updater(&end_helper_size_));
    set_particle_info(info);
}

void Helper::set_particle_info(const std::string& path) {
    if (path.empty()) return;
    particle_sprite_ = helper_image(particile_image_);
    const auto info = fw::hgeParticleSystem::load_info(path, particle_sprite_);
    if (particles_) {
        particles_->set_info(info);
    } else {
        particles_ = std::make_shared<fw::hgeParticleSystem>(info);
    }
}

Game* Helper::game() const { return farm_ ? farm_->game() : nullptr; }

void Helper::enter_farm(Farm* farm) {
    hunger_time_ = 0.0f;
    farm_ = farm;
    hungry_ = false;
    at_home_ = false;
    place_randomly();
}

void Helper::place_randomly() {
    if (!farm_) return;
    WayMap& grid = farm_->way_map();
    // A grid without cells has nowhere to stand (and nothing to take a remainder of).
    if (!grid.has_cells()) return;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int column = Fw::Rand() % grid.columns();
        const int row = Fw::Rand() % grid.rows();
        if (!grid.is_free(column, row)) continue;
        position_ = to_float(grid.position_of(column, row));
        occupy_area();
        return;
    }
}

void Helper::leave_farm() {
    if (farm_ && area_id_ != -1) farm_->way_map().release_area(area_id_);
    targets_.clear();
    farm_ = nullptr;
}

void Helper::clear_target() { targets_.clear(); }

void Helper::set_at_home(bool at_home) {
    at_home_ = at_home;
    if (at_home) {
        release_area();
    } else {
        occupy_area();
    }
}

void Helper::occupy_area() {
    if (!farm_) return;
    WayMap& grid = farm_->way_map();
    if (area_id_ != -1) grid.release_area(area_id_);
    const HelperTarget* target = targets_.current();
    if (target && !target->path().empty()) {
        area_id_ = grid.occupy_area(grid.position_of(target->path().front()), radius_);
    } else {
        area_id_ = grid.occupy_area(rounded(position_), radius_);
    }
}

void Helper::release_area() {
    if (farm_ && area_id_ != -1) farm_->way_map().release_area(area_id_);
}

bool Helper::can_whistle() const { return whistle_timer_.elapsed_ms() > 1000; }

void Helper::whistle() {
    whistle_timer_.restart();
    play("data/sounds/whistle_to_helper");
    if (!hungry_) targets_.interrupt();
}

void Helper::fire_attack() {
    whistle_timer_.restart();
    play("data/sounds/tamsel_fire_attack");
    if (!hungry_) targets_.interrupt();
}

bool Helper::can_boost() const {
    if (hunger_warned_ || hungry_) return false;
    const Game* g = game();
    const float b = g ? g->bonuses().tamsel_candle_wait : 0.0f;
    return click_timer_.elapsed_ms() > 15000 - share_ms(15000, b);
}

bool Helper::boosted() const {
    const Game* g = game();
    const float b = g ? g->bonuses().tamsel_candle_effect : 0.0f;
    return boost_timer_.elapsed_ms() < 5000 + share_ms(5000, b);
}

void Helper::click() {
    click_timer_.restart();
    play("data/sounds/helper_click");
    boost_timer_.restart();
}

void Helper::feed() {
    play("data/sounds/helper_click");
    hunger_time_ = 0.0f;
}

const char* Helper::animation_name(int kind) {
    static const char* const names[] = {"move", "stand", "pour", "eat", "fire"};
    return kind >= 0 && kind < animation_kinds ? names[kind] : "";
}

void Helper::load_animation_set(int kind) {
    CurrentGroup group("bug:helper");
    const std::string name = animation_name(kind);
    const bool have_bugs = fw::property_manager("bugs") != nullptr;
    std::string folder = "helper";
    float play_time = 1.0f;
    bool loop = true;
    if (have_bugs) {
        fw::FwPropertyHolder bug("root/bugs/helper", "bugs");
        folder = bug.value("folder", folder);
        fw::FwPropertyHolder anim("root/bugs/helper/anims/" + name, "bugs");
        play_time = anim.float_value("play_time", 1.0f);
        loop = anim.bool_value("loop", true);
    }
    auto set = BugAnimationSet::create(name);
    const auto& animations = set->animations("helper", folder, false, "bugs");
    Spots spots;
    for (int d = 0; d < 8; ++d) {
        auto spot = std::make_shared<Animation3dSpot>();
        spot->set_animation(animations[static_cast<std::size_t>(d)]);
        spot->set_position(position_);
        spot->set_duration(play_time);
        spot->set_loop(loop);
        spot->play();
        spots[static_cast<std::size_t>(d)] = std::move(spot);
    }
    animation_sets_[kind] = std::move(spots);
}

void Helper::load_animation_sets() {
    for (int kind = 0; kind < animation_kinds; ++kind) load_animation_set(kind);
    animations_loaded_ = true;
}

Helper::Spots& Helper::current_animation_set() {
    if (!animations_loaded_) load_animation_sets();
    int kind = kMove;
    const HelperTarget* target = targets_.current();
    if (fire_) {
        kind = kFire;
    } else if (target && target->action() == 1) {
        kind = kPour;
    } else if (target && target->action() == 2) {
        kind = kEat;
    } else if (target && target->path().empty()) {
        kind = kStand;
    }
    return animation_sets_[kind];
}

Animation3dSpot* Helper::current_spot() {
    if (direction_ < 0 || direction_ > 7) return nullptr;
    return current_animation_set()[static_cast<std::size_t>(direction_)].get();
}

void Helper::start_pour_animation() {
    pour_timer_ = pour_time_;
    if (!animations_loaded_) load_animation_sets();
    for (auto& spot : animation_sets_[kPour]) {
        spot->set_duration(pour_timer_);
        spot->stop();
        spot->play();
    }
}

void Helper::start_eat_animation() {
    bite_cooldown_ = attack_period_;
    if (!animations_loaded_) load_animation_sets();
    for (auto& spot : animation_sets_[kEat]) {
        spot->set_duration(bite_cooldown_);
        spot->play();
    }
}

void Helper::start_fire_animation() {
    const float interval = interval_fire_breath_;
    const float d = farm_ ? farm_->bonuses()->helper_sp_attack_per_add : 0.0f;
    const Game* g = game();
    const float b = g ? g->bonuses().helper_fire_interval_decrease : 0.0f;
    breath_timer_ = interval - interval * d - interval * b;
    if (!animations_loaded_) load_animation_sets();
    for (auto& spot : animation_sets_[kFire]) {
        if (particles_) spot->set_duration(particles_->info().lifetime);
        spot->play();
    }
}

void Helper::update_animations(float dt) {
    if (at_home_) return;
    Spots& set = current_animation_set();
    for (auto& spot : set)
        if (spot) spot->update(dt);
    if (Animation3dSpot* spot = current_spot()) spot->set_position(position_);
}

float Helper::draw_scale() const {
    const int l = level_;
    if (l > end_level_size_) return end_helper_size_;
    if (l < start_level_size_) return start_helper_size_;
    if (end_level_size_ == start_level_size_) return end_helper_size_;
    return start_helper_size_ + (end_helper_size_ - start_helper_size_) * static_cast<float>(l - start_level_size_) /
                                    static_cast<float>(end_level_size_ - start_level_size_);
}

int Helper::depth_key() const { return static_cast<int>(position_.y) + 10000; }

void Helper::draw(Fw::Graphics& g) {
    if (!animations_loaded_) load_animation_sets();
    if (at_home_) return;
    const float scale = draw_scale();
    if (particles_) particles_->draw(g);
    if (Animation3dSpot* spot = current_spot()) {
        spot->set_scale(scale);
        spot->set_mirrored(direction_mirrored(direction_));
        spot->draw(&g);
    }
    if (const HelperTarget* target = targets_.current()) {
        if (auto image = target->icon()) {
            g.DrawImage(image, round_coordinate(position_.x) + icon_offset_.x,
                        round_coordinate(position_.y) + icon_offset_.y);
        }
    }
}

io::OStream& operator<<(io::OStream& s, const Helper& helper) {
    s << Helper::version << helper.position_.x << helper.position_.y << helper.area_id_ << helper.direction_;
    io::write_byte(s, helper.hungry_);
    s << helper.hunger_time_ << helper.hunger_period_ << helper.radius_breath_ << helper.size_breath_
      << helper.interval_fire_breath_ << helper.breath_timer_ << helper.breath_attack_;
    io::write_byte(s, helper.fire_);
    return s;
}

namespace {

// Field pixels and seconds far beyond any field or day: a record holding more (or no
// number at all) is damaged, and rounding it to whole pixels would overflow.
constexpr float kLargestValue = 1.0e6f;
bool plausible(float v) { return std::isfinite(v) && std::fabs(v) <= kLargestValue; }

}  // namespace

io::IStream& operator>>(io::IStream& s, Helper& helper) {
    std::uint32_t version = 0;
    PointF position = helper.position_;
    std::int32_t area = helper.area_id_;
    std::int32_t direction = helper.direction_;
    bool hungry = helper.hungry_;
    float hunger_time = helper.hunger_time_;
    float hunger_period = helper.hunger_period_;
    std::int32_t radius_breath = helper.radius_breath_;
    std::int32_t size_breath = helper.size_breath_;
    float interval = helper.interval_fire_breath_;
    float breath_timer = helper.breath_timer_;
    float breath_attack = helper.breath_attack_;
    bool fire = helper.fire_;
    s >> version >> position.x >> position.y >> area >> direction;
    io::read_byte(s, hungry);
    if (version > 0) s >> hunger_time >> hunger_period;
    if (version > 1) s >> radius_breath >> size_breath;
    if (version > 2) s >> interval >> breath_timer;
    if (version > 3) s >> breath_attack;
    if (version > 4) io::read_byte(s, fire);
    if (!s.ok()) return s;
    // The direction picks one of eight animations and the breath's geometry is rounded to
    // whole pixels: values outside their ranges fail the stream instead of being used.
    const bool sound = direction >= 0 && direction < 8 && plausible(position.x) && plausible(position.y) &&
                       plausible(hunger_time) && plausible(hunger_period) && radius_breath >= 0 &&
                       radius_breath <= kLargestValue && plausible(interval) && plausible(breath_timer) &&
                       plausible(breath_attack);
    if (!sound) {
        s.set_state(io::Stream::failbit);
        return s;
    }
    helper.position_ = position;
    helper.area_id_ = area;
    helper.direction_ = direction;
    helper.hungry_ = hungry;
    helper.hunger_time_ = hunger_time;
    helper.hunger_period_ = hunger_period;
    helper.radius_breath_ = radius_breath;
    helper.size_breath_ = size_breath;
    helper.interval_fire_breath_ = interval;
    helper.breath_timer_ = breath_timer;
    helper.breath_attack_ = breath_attack;
    helper.fire_ = fire;
    helper.load_animation_sets();
    return s;
}

}  // namespace kolta::verdane
