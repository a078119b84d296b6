#include "verdane/creatures/boss_bug.h"

#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/creatures/bug.h"
#include "verdane/creatures/bug_animation_set.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_parts.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/widgets/animation3d_spot.h"

namespace kolta::verdane {

namespace {

int round_half(float v) { return static_cast<int>(v + 0.5f); }

const char* group_of(std::int32_t state) {
    switch (state) {
        case BossBug::eat: return "eat";
        case BossBug::dead: return "dead";
        default: return "move";
    }
}

// The boss always shows the second of its eight facings.
Animation3dSpot* shown_spot(AnimationGroup* group) {
    if (!group || group->names.empty()) return nullptr;
    const auto found = group->anims.find(group->names.begin()->second);
    if (found == group->anims.end() || found->second.entries.size() < 2) return nullptr;
    return found->second.entries[1].spot.get();
}

}  // namespace

BossBug::BossBug() : BossBug("", {}, nullptr) {}

BossBug::BossBug(const std::string& name, const PointF& position, Farm* farm)
    : animations_(std::make_unique<std::map<std::string, AnimationGroup>>()),
      name_(name),
      position_(position),
      farm_(farm) {
    configure();
}

BossBug::~BossBug() = default;

void BossBug::configure() {
    const float width = farm_ && farm_->game() ? static_cast<float>(farm_->game()->farm_parts().field_size().width)
                                               : static_cast<float>(FarmParts().field_size().width);
    kill_bug_mark_ = name_ + "_killed";
    bug_run_away_mark_ = name_ + "_run_away";
    if_mark_hit_ = name_ + "_can_hit";
    off_screen_x_pos_ = width;
    if (fw::property_manager("bugs") && !name_.empty()) {
        using properties::make_value_updater;
        properties_ = std::make_shared<fw::FwPropertyHolder>("root/boss_bugs/" + name_, "bugs");
        auto& p = *properties_;
        speed_ = p.float_value("speed", 50.0f, make_value_updater(&speed_));
        hit_slow_down_ = p.float_value("bug_hit_speed_decrase", 0.5f, make_value_updater(&hit_slow_down_));
        zoom_ = p.float_value("zoom", 1.0f, make_value_updater(&zoom_));
        total_life_ = p.float_value("total_life", 100.0f, make_value_updater(&total_life_));
        exp_ = p.int_value("exp", 100, make_value_updater(&exp_));
        times_to_kill_veg_ = p.int_value("times_to_kill_veg", 3, make_value_updater(&times_to_kill_veg_));
        off_screen_x_pos_ = p.float_value("off_screen_x_pos", width, make_value_updater(&off_screen_x_pos_));
        prize_k_ = p.float_value("prize_k", 1.0f, make_value_updater(&prize_k_));
        prize_count_ = p.int_value("prize_count", 1, make_value_updater(&prize_count_));
        hit_time_ = p.float_value("hit_time", 0.05f, make_value_updater(&hit_time_));
        click_radius_ = p.int_value("click_radius", 100, make_value_updater(&click_radius_));
        bug_attack_offset_x_ = p.float_value("bug_attack_offset_x", 0.0f, make_value_updater(&bug_attack_offset_x_));
        kill_bug_mark_ = p.value("kill_bug_mark", kill_bug_mark_, make_value_updater(&kill_bug_mark_));
        bug_run_away_mark_ = p.value("bug_run_away_mark", bug_run_away_mark_, make_value_updater(&bug_run_away_mark_));
        if_mark_hit_ = p.value("if_mark_hit", if_mark_hit_, make_value_updater(&if_mark_hit_));
        const auto offset = p.point_value("bug_mask_offset", {0, 0});
        bug_mask_offset_ = {offset.x, offset.y};
    }
    life_ = total_life_;
    stagger_countdown_ = hit_time_;
}

void BossBug::set_mask(std::shared_ptr<Fw::Image> mask) {
    mask_ = std::move(mask);
    mask_given_ = true;
}

void BossBug::load_resources() {
    if (resources_loaded_) return;
    resources_loaded_ = true;
    CurrentGroup group("bug:" + name_);
    std::string folder = name_;
    if (properties_) folder = properties_->value("folder", name_);
    for (const char* state : {"move", "stand", "eat", "dead"}) {
        BugAnimationSet::Animations loaded{};
        if (VDResourceManager::instance()) loaded = BugAnimationSet::create(state)->animations(name_, folder, false, "boss_bugs");
        DirectionalAnimation animation;
        animation.entries.resize(8);
        for (int d = 0; d < 8; ++d) {
            auto spot = std::make_shared<Animation3dSpot>();
            const auto& anim = loaded[static_cast<std::size_t>(d)];
            spot->set_animation(anim);
            float play_time = anim ? anim->play_time() : 1.0f;
            bool loop = true;
            std::int32_t priority = 0;
            if (fw::property_manager("bugs")) {
                fw::FwPropertyHolder p("root/boss_bugs/" + name_ + "/anims/" + state, "bugs");
                play_time = p.float_value("play_time", play_time);
                loop = p.bool_value("loop", true);
                p.bool_value("additive", false);
                priority = p.int_value("change_draw_priority", 0);
            }
            spot->set_duration(play_time);
            spot->set_loop(loop);
            spot->play();
            animation.entries[static_cast<std::size_t>(d)] = {std::move(spot), priority};
        }
        AnimationGroup& g = (*animations_)[state];
        g.anims[state] = std::move(animation);
        g.names[0] = state;
        g.current = 0;
    }
    if (VDResourceManager::instance()) {
        marker_image_ = VDResourceManager::instance()->image("data/bugs/target");
        if (!mask_given_) mask_ = VDResourceManager::instance()->image("data/bugs/" + name_ + "/bug_mask");
    }
}

AnimationGroup* BossBug::shown_group() {
    load_resources();
    const auto found = animations_->find(group_of(state_));
    return found == animations_->end() ? nullptr : &found->second;
}

void BossBug::restart(const std::string& group) {
    load_resources();
    const auto found = animations_->find(group);
    if (found == animations_->end()) return;
    if (Animation3dSpot* spot = shown_spot(&found->second)) spot->play();
}

bool BossBug::group_playing(const std::string& group) {
    load_resources();
    const auto found = animations_->find(group);
    Animation3dSpot* spot = found == animations_->end() ? nullptr : shown_spot(&found->second);
    return spot_playing(spot);
}

void BossBug::update(float dt) {
    if (state_ == walk || state_ == staggered) {
        position_.x += state_ == walk ? dt * speed_ : dt * (speed_ - speed_ * hit_slow_down_);
        if (off_screen_x_pos_ < position_.x + bug_attack_offset_x_) {
            life_ = 0.0f;
            state_ = dead;
            restart("dead");
            return;
        }
    }
    if (state_ != dead && farm_ && !current_ridge_) {
        for (const auto& ridge : farm_->ridges()) {
            if (!ridge->vegetation()) continue;
            if (static_cast<float>(ridge->center_position().x) <= position_.x + bug_attack_offset_x_) {
                current_ridge_ = ridge.get();
                state_ = eat;
                restart("eat");
            }
        }
    }
    if (current_ridge_ && state_ == eat && !group_playing("eat")) {
        if (const auto& plant = current_ridge_->vegetation()) {
            // A share of the full life taken times_to_kill_veg times leaves a rounding rest
            // in float (10 / 3 three times leaves 2.4e-7): the bite that leaves no more than
            // such a rest takes the rest with it.
            float bite = plant->max_life() / static_cast<float>(times_to_kill_veg_);
            if (plant->life() > bite && plant->life() - bite <= plant->max_life() * 1e-4f) bite = plant->life();
            plant->attack(bite);
        }
        current_ridge_ = nullptr;
    }
    if (!current_ridge_ && state_ == eat) state_ = walk;
    if (Animation3dSpot* spot = shown_spot(shown_group())) {
        spot->update(dt);
        spot->set_position(PointF{static_cast<float>(round_half(position_.x)), static_cast<float>(round_half(position_.y))});
    }
    if (state_ == staggered) {
        if (stagger_countdown_ > 0.0f) stagger_countdown_ -= dt;
        if (stagger_countdown_ <= 0.0f) state_ = current_ridge_ ? eat : walk;
    }
    cache_depth();
}

void BossBug::hit(float damage, float factor) {
    if (life_ == 0.0f) return;
    Game* game = farm_ ? farm_->game() : nullptr;
    if (!if_mark_hit_.empty() && game && game->have_mark(if_mark_hit_)) {
        stagger_countdown_ = hit_time_;
        if (state_ != eat) state_ = staggered;
    }
    life_ -= damage * factor;
    if (life_ <= 0.0f) {
        life_ = 0.0f;
        alive_ = false;
        killed_ = true;
        state_ = dead;
        if (farm_)
            for (int i = 0; i < prize_count_; ++i)
                farm_->drop_prize(prize_k_, {round_half(position_.x), round_half(position_.y)}, false);
    }
    if (game) game->feedback().on_attack_boss_bug(*this, damage);
}

bool BossBug::is_finished() {
    if (life_ > 0.0f) return false;
    load_resources();
    const bool finished = animations_->count("dead") == 0 || !group_playing("dead");
    if (finished && !marks_applied_) {
        marks_applied_ = true;
        Game* game = farm_ ? farm_->game() : nullptr;
        const std::string& mark = killed_ ? kill_bug_mark_ : bug_run_away_mark_;
        if (game && !mark.empty()) game->set_mark(mark);
    }
    return finished;
}

bool BossBug::hit_test(const PointI& p) const {
    if (!alive_) return false;
    const_cast<BossBug*>(this)->load_resources();
    if (mask_ && mask_->GetWidth() > 0 && mask_->GetHeight() > 0) {
        const int u = p.x - round_half(position_.x) + bug_mask_offset_.x;
        const int v = p.y - round_half(position_.y) + bug_mask_offset_.y;
        return u >= 0 && v >= 0 && u < mask_->GetWidth() && v < mask_->GetHeight() && mask_->get_pixel(u, v).mAlpha > 0;
    }
    return distance(to_float(p), position_) < static_cast<float>(click_radius_);
}

void BossBug::choose_aim() {
    load_resources();
    const bool usable_mask = mask_ && mask_->GetWidth() > 0 && mask_->GetHeight() > 0;
    if (usable_mask) {
        // A mask without a fully opaque pixel would keep drawing for ever: the draws are
        // bounded, and the rule without a mask follows when none was found.
        int x = 0, y = 0;
        for (int draw = 0; draw < 1000; ++draw) {
            if (mask_->get_pixel(x, y).mAlpha >= 255) {
                aim_ = {x - bug_mask_offset_.x + click_radius_, y - bug_mask_offset_.y + click_radius_};
                aim_chosen_ = true;
                return;
            }
            y = Bug::rand() % mask_->GetHeight();
            x = Bug::rand() % mask_->GetWidth();
        }
    }
    const int divisor = 2 * click_radius_ - 25;
    if (divisor == 0) {
        aim_ = {0, 0};
    } else {
        const int y = Bug::rand() % divisor;
        const int x = Bug::rand() % divisor;
        aim_ = {x, y};
    }
    aim_chosen_ = true;
}

void BossBug::draw(Fw::Graphics& g) {
    const PointI at{round_half(position_.x), round_half(position_.y)};
    if (Animation3dSpot* spot = shown_spot(shown_group())) {
        spot->set_position(to_float(at));
        spot->set_scale(zoom_);
        spot->draw(&g);
    }
    if (alive_ && aim_chosen_ && marker_image_)
        g.DrawImage(marker_image_, at.x + aim_.x - click_radius_, at.y + aim_.y - click_radius_);
}

int BossBug::depth_key() const {
    auto* self = const_cast<BossBug*>(this);
    AnimationGroup* group = self->shown_group();
    if (!group || group->names.empty()) return 0;
    const auto found = group->anims.find(group->names.begin()->second);
    if (found == group->anims.end() || found->second.entries.size() < 2) return 0;
    return static_cast<int>(position_.y) + found->second.entries[1].change_draw_priority;
}

void BossBug::save(io::OStream& s) const {
    s << saved_version;
    io::write_string(s, name_);
    s << life_ << position_.x << position_.y << aim_.x << aim_.y;
    io::write_byte(s, aim_chosen_);
    io::write_byte(s, reserved_);
    io::write_byte(s, alive_);
    io::write_byte(s, marks_applied_);
    io::write_byte(s, killed_);
}

void BossBug::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    io::read_string(s, name_);
    if (!s.ok()) return;
    configure();
    std::uint8_t chosen = 0, alive = 0, applied = 0, killed = 0;
    s >> life_ >> position_.x >> position_.y >> aim_.x >> aim_.y;
    io::read_byte(s, chosen);
    io::read_byte(s, reserved_);
    io::read_byte(s, alive);
    io::read_byte(s, applied);
    if (version >= 1) io::read_byte(s, killed);
    aim_chosen_ = chosen != 0;
    alive_ = alive != 0;
    marks_applied_ = applied != 0;
    killed_ = killed != 0;
    state_ = walk;
}

}  // namespace kolta::verdane
