// A bug's animations, per-frame update, drawing, depth and hit test.
#include <algorithm>
#include <cmath>

#include "framework/images/graphics.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/particle_system.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/creatures/bug.h"
#include "verdane/creatures/bug_animation_set.h"
#include "verdane/creatures/bug_behaviour.h"
#include "verdane/farm/aura.h"
#include "verdane/farm/effects_object.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_parts.h"
#include "verdane/farm/free_cell.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/state/game.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/quests/circle_drawing.h"
#include "verdane/widgets/animation3d_spot.h"

namespace kolta::verdane {

namespace {

bool mirrored(int facing) { return facing == 0 || facing == 4 || facing == 6; }

bool debug_flag(const std::string& path) {
    if (!fw::property_manager(fw::common_property_manager_id)) return false;
    const auto slash = path.find("/@");
    return fw::FwPropertyHolder("root/" + path.substr(0, slash), fw::common_property_manager_id)
        .bool_value(path.substr(slash + 2), false);
}

Animation3dSpot* entry_spot(DirectionalAnimation* animation, int facing) {
    if (!animation || facing < 0 || facing >= static_cast<int>(animation->entries.size())) return nullptr;
    return animation->entries[static_cast<std::size_t>(facing)].spot.get();
}

}  // namespace

bool spot_playing(const Animation3dSpot* spot) { return spot && spot->animation() && spot->is_playing(); }

void Bug::add_animation(const std::string& state, const std::string& name) {
    AnimationGroup& group = data_->groups[state];
    if (!group.anims.count(name)) group.names[static_cast<std::int32_t>(group.anims.size())] = name;
    load_animation(name, group.anims[name], false);
    const int n = static_cast<int>(group.anims.size());
    group.current = n > 0 ? rand() % n : 0;
    if (have_reflect_) add_reflection(state, name);
}

void Bug::add_reflection(const std::string& state, const std::string& name) {
    AnimationGroup& group = data_->reflections[state];
    if (!group.anims.count(name)) group.names[static_cast<std::int32_t>(group.anims.size())] = name;
    load_animation(name, group.anims[name], true);
    const int n = static_cast<int>(group.anims.size());
    group.current = n > 0 ? rand() % n : 0;
}

void Bug::load_animation(const std::string& name, DirectionalAnimation& animation, bool reflect) {
    std::string folder = name_;
    if (fw::property_manager("bugs")) folder = holder("root/bugs/" + name_)->value("folder", name_);
    BugAnimationSet::Animations loaded{};
    if (VDResourceManager::instance()) {
        auto set = BugAnimationSet::create(name);
        loaded = set->animations(name_, folder, reflect, "bugs");
    }
    const SpotSettings settings = spot_settings(name, loaded[0]);
    animation.entries.resize(8);
    for (int d = 0; d < 8; ++d) {
        auto spot = std::make_shared<Animation3dSpot>();
        const std::int32_t priority = set_up_spot(*spot, loaded[static_cast<std::size_t>(d)], settings);
        animation.entries[static_cast<std::size_t>(d)] = {std::move(spot), priority};
    }
}

// Read once for the eight spots of an animation: the first spot's read makes each key its
// node lacks with that spot's default, so that the spots after it read what the first did.
Bug::SpotSettings Bug::spot_settings(const std::string& animation_name, const std::shared_ptr<fw::a3d::Animation>& first) {
    SpotSettings settings;
    if (!fw::property_manager("bugs")) return settings;
    auto p = holder("root/bugs/" + name_ + "/anims/" + animation_name);
    settings.configured = true;
    settings.play_time = p->float_value("play_time", first ? first->play_time() : 1.0f);
    settings.loop = p->bool_value("loop", true);
    p->bool_value("additive", false);
    settings.priority = p->int_value("change_draw_priority", 0);
    return settings;
}

std::int32_t Bug::set_up_spot(Animation3dSpot& spot, const std::shared_ptr<fw::a3d::Animation>& animation,
                              const SpotSettings& settings) {
    spot.set_animation(animation);
    spot.set_position(mover_.position());
    float play_time = settings.configured ? settings.play_time : animation ? animation->play_time() : 1.0f;
    // A slowed bug plays its animations slower; a standing one not at all.
    play_time = speed_ != 0 ? play_time * (static_cast<float>(configured_speed_) / static_cast<float>(speed_)) : 0.0f;
    spot.set_duration(play_time);
    spot.set_loop(settings.loop);
    spot.play();
    return settings.priority;
}

bool Bug::has_state(const std::string& state) const {
    if (state == "dead" && farm_ && farm_->game()) {
        for (const auto& item : data_->items) {
            if (!farm_->game()->wants_item(item)) continue;
            if (farm_->dead_anim_disabled(name_)) return false;
            break;
        }
    }
    return data_->groups.count(state) != 0;
}

namespace {

DirectionalAnimation* chosen(std::map<std::string, AnimationGroup>& groups, const std::string& state) {
    const auto group = groups.find(state);
    if (group == groups.end()) return nullptr;
    const auto name = group->second.names.find(group->second.current);
    if (name == group->second.names.end()) return nullptr;
    const auto found = group->second.anims.find(name->second);
    return found == group->second.anims.end() ? nullptr : &found->second;
}

}  // namespace

DirectionalAnimation* Bug::animation_of(const std::string& state) { return chosen(data_->groups, state); }

DirectionalAnimation* Bug::reflection_of(const std::string& state) { return chosen(data_->reflections, state); }

std::string Bug::current_state_name(bool reflection) const {
    if (held_) return "move";
    if (can_upgrade_ && time_to_upgrade_ == 0.0f) return "upgrade";
    if (born_) return "born";
    if (!reflection && stunned_) return "stand";
    if (in_hit_ && !ignore_hits_) return "hit";
    if (life_ == 0.0f && has_state("reincorn")) return "reincorn";
    if (life_ == 0.0f && has_state("dead")) return "dead";
    if (!mover_.path_empty()) return "move";
    if (mover_.attacking() && eating_) return "eat";
    return "stand";
}

DirectionalAnimation* Bug::current_animation() { return animation_of(current_state_name(false)); }

DirectionalAnimation* Bug::current_reflection() { return reflection_of(current_state_name(true)); }

Animation3dSpot* Bug::current_spot() { return entry_spot(current_animation(), mover_.direction()); }

void Bug::reroll(const std::string& state) {
    const auto group = data_->groups.find(state);
    if (group == data_->groups.end() || group->second.anims.empty()) return;
    group->second.current = rand() % static_cast<int>(group->second.anims.size());
}

void Bug::remove_state(const std::string& state) { data_->groups.erase(state); }

void Bug::reload_speed_animations() {
    if (data_->groups.count("move")) add_animation("move", "move");
    if (data_->groups.count("eat")) add_animation("eat", "eat");
}

void Bug::set_up_animations() {
    CurrentGroup group("bug:" + name_);
    add_animation("move", "move");
    add_animation("stand", "stand");
    add_animation("eat", "eat");
    int hits = 0, attacks = 0;
    if (fw::property_manager("bugs")) {
        properties_ = holder("root/bugs/" + name_);
        hits = properties_->int_value("hits_anims_count", 0);
        set_have_death_anims(properties_->bool_value("have_death_anims", have_death_anims_));
        set_have_born_anims(properties_->bool_value("have_born_anims", born_));
        attacks = properties_->int_value("attack_anims_count", 0);
    }
    for (int i = 0; i <= hits; ++i) add_animation("hit", i == 0 ? "hit" : "hit_" + std::to_string(i));
    for (int i = 0; i <= attacks; ++i) add_animation("eat", i == 0 ? "eat" : "eat_" + std::to_string(i));
    if (have_death_anims_) {
        const int deaths = properties_ ? properties_->int_value("dead_anims_count", 0) : 0;
        for (int i = 0; i <= deaths; ++i) add_animation("dead", i == 0 ? "dead" : "dead_" + std::to_string(i));
        set_have_death_anims(true);
    }
    if (!reincorn_.empty()) add_animation("reincorn", "reincorn");
    if (can_upgrade_) add_animation("upgrade", "upgrade");
    if (VDResourceManager::instance()) target_image_ = VDResourceManager::instance()->image("data/bugs/target");
    if (start_effect_ && farm_) set_up_start_effect();
    if (random_arrive_ && farm_) set_up_random_arrival();
    for (const auto& behaviour : data_->behaviours) behaviour->start();
}

void Bug::set_up_start_effect() {
    start_effect_object_ = std::make_shared<EffectsObject>("bugs/" + name_);
    WayMap& grid = farm_->way_map();
    const PointF from = mover_.position();
    WayMap::NodeIndex cell = grid.cell_of(rounded(from));
    // A bounded search: where every cell around is taken the bug lands where it stands.
    bool found = false;
    for (int draw = 0; draw < 50 && !found; ++draw) {
        const int angle = random_int_between(0, 360);
        const int dist = random_int_between(effect_radius_ / 2, effect_radius_);
        const PointF p = point_on_circle(from, static_cast<float>(dist), static_cast<float>(angle));
        WayMap::NodeIndex c = grid.cell_of(rounded(p));
        WayMap::NodeIndex near;
        if (find_free_cell_near(grid, c, 0, effect_radius_, near)) c = near;
        if (grid.is_free(c.x, c.y)) {
            cell = c;
            found = true;
        }
    }
    const PointF to = to_float(grid.position_of(cell));
    start_effect_object_->set_path(from, to);
    mover_.set_position(to.x, to.y);
}

void Bug::set_up_random_arrival() {
    WayMap& grid = farm_->way_map();
    mover_.release_occupancy();
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (Animation3dSpot* spot = entry_spot(animation_of("stand"), 1); spot && spot->animation()) {
        fw::a3d::AnimationRender render;
        render.set_animation(spot->animation());
        const auto box = render.out_box();
        x0 = static_cast<int>(box.left);
        y0 = static_cast<int>(box.top);
        x1 = static_cast<int>(box.right);
        y1 = static_cast<int>(box.bottom);
    }
    const SizeI field = farm_->game() ? farm_->game()->farm_parts().field_size() : SizeI{1024, 768};
    for (int draw = 0; draw < 11; ++draw) {
        const int y = random_int_between(0, field.height);
        const int x = random_int_between(0, field.width);
        WayMap::NodeIndex cell;
        if (!find_free_cell_near(grid, grid.cell_of(x, y), 0, grid.columns(), cell)) continue;
        const PointI p = grid.position_of(cell);
        const PointI corners[] = {p, {p.x - x0, p.y - y0}, {p.x - x0, p.y + y1 - y0}, {p.x + x1 - x0, p.y + y1 - y0},
                                  {p.x + x1 - x0, p.y - y0}};
        bool rejected = false;
        for (const auto& ridge : farm_->ridges()) {
            if (!ridge->vegetation()) continue;
            for (const auto& c : corners) rejected = rejected || ridge->contains(c);
        }
        if (rejected) continue;
        mover_.set_position(static_cast<float>(p.x), static_cast<float>(p.y));
        break;
    }
    mover_.occupy();
}

void Bug::update(float dt) {
    if (farm_ && farm_->game() && farm_->game()->tutorial_active()) return;
    const int s = base_speed_ - static_cast<int>(static_cast<float>(base_speed_) * environment_->speed_reduction + 0.5f);
    if (s != speed_) {
        speed_ = s;
        reload_speed_animations();
    }
    if (life_ == 0.0f) stunned_ = false;
    if (produce_bugs_) {
        production_countdown_ -= dt;
        if (production_countdown_ < 0.0f) {
            start_production();
            production_countdown_ = time_to_produce_bug_;
        }
    }
    if (!data_->pending_births.empty()) {
        birth_countdown_ -= dt;
        if (birth_countdown_ < 0.0f) {
            give_birth();
            birth_countdown_ = produce_every_;
        }
    }
    if (held_) {
        if (Animation3dSpot* spot = current_spot()) {
            spot->update(dt);
            spot->set_position(mover_.position());
        }
        cache_depth();
        return;
    }
    if (can_upgrade_ && time_to_upgrade_ > 0.0f) {
        time_to_upgrade_ -= dt;
        if (time_to_upgrade_ < 0.0f) time_to_upgrade_ = 0.0f;
    }
    for (const auto& behaviour : data_->behaviours) behaviour->update(dt);
    if (can_upgrade_ && time_to_upgrade_ == 0.0f && !upgrade_to_.empty()) {
        Animation3dSpot* spot = entry_spot(animation_of("upgrade"), mover_.direction());
        if (!spot_playing(spot)) {
            upgrade();
            return;
        }
    }
    if (start_effect_object_ && !start_effect_object_->is_finished()) {
        start_effect_object_->update(dt);
        cache_depth();
        return;
    }
    if (born_) {
        Animation3dSpot* spot = entry_spot(animation_of("born"), mover_.direction());
        if (spot_playing(spot)) {
            mover_.set_can_walk(false);
            spot->update(dt);
            spot->set_position(mover_.position());
            in_hit_ = targetable_ = false;
        }
        if (!spot_playing(spot)) {
            born_ = false;
            targetable_ = true;
            mover_.set_can_walk(true);
            hidden_ = false;
            if (Animation3dSpot* current = current_spot()) current->set_position(mover_.position());
        } else {
            return;
        }
    }
    if (hidden_) return;
    if (hit_pending_) {
        in_hit_ = true;
        hit_pending_ = false;
    }
    if ((!in_hit_ || ignore_hits_) && !stunned_ && life_ > 0.0f) mover_.update(dt);
    if (aura_spot_ && aura_) {
        const PointF at = mover_.position();
        aura_spot_->set_position(PointF{at.x + static_cast<float>(aura_->offset().x), at.y + static_cast<float>(aura_->offset().y)});
        aura_spot_->update(dt);
    }
    if (mover_.direction() == 8) mover_.set_can_walk(false);
    if (mover_.hit_flag()) {
        eating_ = true;
        reroll("eat");
        if (DirectionalAnimation* eat = animation_of("eat"))
            for (auto& entry : eat->entries) {
                entry.spot->stop();
                entry.spot->play();
            }
        mover_.clear_hit_flag();
    }
    Animation3dSpot* spot = current_spot();
    if (spot) {
        spot->update(dt);
        spot->set_position(mover_.position());
        if (have_reflect_)
            if (Animation3dSpot* r = entry_spot(current_reflection(), mover_.direction())) r->set_time(spot->time());
        if (eating_ && !spot_playing(spot)) eating_ = false;
        if (in_hit_ && !spot_playing(spot)) in_hit_ = false;
    }
    if (life_ <= 0.0f && has_state("reincorn")) {
        Animation3dSpot* r = entry_spot(animation_of("reincorn"), mover_.direction());
        if (!spot_playing(r)) reincarnate();
    }
    if (life_ <= 0.0f) {
        life_ = 0.0f;
        in_hit_ = can_upgrade_ = false;
        is_dead();
    }
    if (stun_time_ > 0.0f && !in_hit_ && life_ > 0.0f) {
        stunned_ = true;
        stun_time_ -= dt;
        if (stun_render_) stun_render_->update(dt);
    } else {
        stunned_ = false;
    }
    if (kill_registered_ || life_ <= 0.0f) stunned_ = false;
    if (particles_) particles_->update(dt);
    cache_depth();
}

void Bug::start_move_animations(fw::a3d::AnimationRender* parent, const std::string& object) {
    if (DirectionalAnimation* move = animation_of("move"))
        for (auto& entry : move->entries) entry.spot->set_parent(parent, object);
}

void Bug::detach_move_animations() {
    if (DirectionalAnimation* move = animation_of("move"))
        for (auto& entry : move->entries) entry.spot->clear_parent();
}

void Bug::stun(bool by_companion) { stun_time_ = farm_ ? farm_->bug_stun_time(by_companion) : 0.0f; }

void Bug::mark_as_target() {
    // The remainder of a division toward zero: each offset lies within |divisor| - 1.
    const int divisor = 2 * click_radius_ - 25;
    const int y = rand() % divisor;
    const int x = rand() % divisor;
    marker_offset_ = {x, y};
    marked_ = true;
}

void Bug::unmark_target() { marked_ = false; }

int Bug::depth_key() const {
    if (start_effect_object_ && !start_effect_object_->is_finished())
        return static_cast<int>(start_effect_object_->current_point().y) + 8000;
    Bug& self = const_cast<Bug&>(*this);
    DirectionalAnimation* animation = self.current_animation();
    const int facing = mover_.direction();
    if (!animation || facing < 0 || facing >= static_cast<int>(animation->entries.size())) return 0;
    return static_cast<int>(mover_.position().y) + animation->entries[static_cast<std::size_t>(facing)].change_draw_priority;
}

bool Bug::hit_test(const PointI& p) const {
    Bug& self = const_cast<Bug&>(*this);
    Animation3dSpot* spot = self.current_spot();
    if (!spot || !spot->animation()) return false;
    fw::a3d::AnimationRender render;
    render.set_animation(spot->animation());
    render.set_mirror(mirrored(mover_.direction()));
    render.set_position(0.0f, 0.0f);
    const float length = spot->duration();
    render.set_time(length > 0.0f ? spot->time() * spot->animation()->play_time() / length : spot->time());
    const PointF at = mover_.position();
    return render.hit_test(static_cast<float>(p.x) - at.x, static_cast<float>(p.y) - at.y);
}

void Bug::draw(Fw::Graphics& g) {
    DirectionalAnimation* animation = current_animation();
    if (!animation || animation->entries.empty()) return;
    if (start_effect_object_ && !start_effect_object_->is_finished()) {
        start_effect_object_->draw(g);
        return;
    }
    if (hidden_) return;
    if (aura_spot_) aura_spot_->draw(&g);
    const int facing = mover_.direction();
    Animation3dSpot* spot = entry_spot(animation, facing);
    Animation3dSpot* reflection = have_reflect_ ? entry_spot(current_reflection(), facing) : nullptr;
    const PointI at = rounded(mover_.position());
    const PointI placed{at.x + offset_.x, at.y + offset_.y};
    if (spot) spot->set_position(to_float(placed));
    if (reflection) reflection->set_position(PointF{float(placed.x + reflect_offset_.x), float(placed.y + reflect_offset_.y)});
    // The aura's tint is added to the picture. Without a tint the picture is drawn as it is:
    // the device's "add" of black would change nothing, but a drawing made without the
    // device (the grey picture of the field under a pause or a menu), which can only
    // multiply the colour in, would turn the bug black.
    bool tinted = false;
    if (spot && aura_) {
        float a = aura_->life_k() > 1.0f ? (aura_->life_k() - 1.0f) / 5.0f : 0.0f;
        if (a > 1.0f) a = 0.5f;
        const float r = std::min(aura_->attack_k() > 1.0f ? (aura_->attack_k() - 1.0f) * 0.5f : 0.0f, 1.0f);
        const float b = std::min(aura_->speed_k() > 1.0f ? (aura_->speed_k() - 1.0f) * 0.5f : 0.0f, 1.0f);
        const float gr = aura_->prizes_count() != 0 ? 0.25f : 0.0f;
        spot->set_scale(zoom_ + a);
        const int red = static_cast<int>(std::lround(r * 255)), green = static_cast<int>(std::lround(gr * 255)),
                  blue = static_cast<int>(std::lround(b * 255));
        tinted = red != 0 || green != 0 || blue != 0;
        if (tinted) spot->set_color(red, green, blue, 255);
        else spot->set_color(255, 255, 255, 255);
    }
    const int previous = g.GetColorOp();
    if (tinted) g.SetColorOp(7);
    if (spot) {
        spot->set_mirrored(mirrored(facing));
        spot->draw(&g);
    }
    if (reflection) {
        g.SetColorOp(previous);
        reflection->set_mirrored(mirrored(facing));
        reflection->draw(&g);
    }
    g.SetColorOp(previous);
    if (targetable_ && marked_ && target_image_) {
        const int side = marker_side();
        g.DrawImageStretched(target_image_.get(), at.x - click_radius_ + marker_offset_.x,
                             at.y - click_radius_ + marker_offset_.y, side, side);
    }
    if (debug_flag("debug/@debug_draw_bugs")) {
        for (const auto& behaviour : data_->behaviours) behaviour->debug_draw(g);
        const Fw::Color previous = g.GetColor();
        g.SetColor(Fw::Color(255, 255, 255, 255));
        draw_circle(g, at.x, depth_key(), 3);
        g.SetColor(previous);
    }
    if (stunned_ && stun_render_) {
        stun_render_->set_position(static_cast<float>(at.x + stun_position_.x), static_cast<float>(at.y + stun_position_.y));
        stun_render_->render(g);
    }
    if (particles_) particles_->draw(g);
    if (debug_flag("debug/@debug_draw_prior")) {
        const Fw::Color previous = g.GetColor();
        g.SetColor(Fw::Color(255, 255, 255, 255));
        g.FillRect(at.x, cached_depth(), 5, 5);
        g.SetColor(previous);
    }
}

}  // namespace kolta::verdane
