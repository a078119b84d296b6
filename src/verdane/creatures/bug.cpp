// A bug's kind, configuration, aura, requests and saved record.
#include "verdane/creatures/bug.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "framework/fw_app_base.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/particle_system.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/factory.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"
#include "verdane/creatures/bug_behaviour.h"
#include "verdane/farm/aura.h"
#include "verdane/farm/farm.h"
#include "verdane/game/profiles/difficult_settings.h"
#include "verdane/game/state/game.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/widgets/animation3d_spot.h"

namespace kolta::verdane {

namespace {

using properties::make_property_value_updater;
using properties::make_value_updater;

bool have_bugs_database() { return fw::property_manager("bugs") != nullptr; }

float difficulty_life_factor() { return has_current_difficult() ? current_difficult().bug_life() : 1.0f; }

}  // namespace

BugRandom& Bug::random_source() {
    static BugRandom source{
        [] { return Fw::Rand(); },
        [](std::uint32_t seed) { Fw::SeedRand(seed); },
        [] {
            using namespace std::chrono;
            return static_cast<std::uint32_t>(
                duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
        },
        [] {
            const Fw::FwAppBase* app = Fw::GetApp();
            return app && (app->IsRecordingDemo() || app->IsPlayingDemo());
        }};
    return source;
}

int Bug::rand() { return random_source().rand(); }

Bug::Bug() : Bug("", {}, nullptr) {}

Bug::Bug(const std::string& name, const PointF& position, Farm* farm)
    : data_(std::make_unique<Data>()),
      farm_(farm),
      name_(name),
      mover_(this, position),
      environment_(std::make_shared<BugEnvironmentEffect>()) {}

Bug::~Bug() = default;

std::string Bug::clean_name(const std::string& name) {
    std::string bare = name;
    if (const auto dash = bare.find('-'); dash != std::string::npos) bare.erase(0, dash + 1);
    std::size_t end = 0;
    while (end < bare.size()) {
        const unsigned char c = static_cast<unsigned char>(bare[end]);
        if (!std::isalnum(c) && c != '_') break;
        ++end;
    }
    return bare.substr(0, end);
}

void Bug::init() {
    init_kind(name_);
    data_->groups.clear();
    set_up_animations();
}

void Bug::init_kind(const std::string& name) {
    aura_ = std::make_shared<Aura>();
    aura_spot_ = aura_->create_spot();
    data_->items.clear();
    prize_k_ = 1.0f;
    reincorn_.clear();
    hunted_product_.clear();
    name_ = clean_name(name);
    cant_walk_ = cant_attack_ = false;
    read_config();
    life_ = max_life_;
    mover_.set_can_walk(!cant_walk_);
    mover_.set_attack_disabled(cant_attack_);
}

std::shared_ptr<fw::FwPropertyHolder> Bug::holder(const std::string& path) const {
    return std::make_shared<fw::FwPropertyHolder>(path, "bugs");
}

void Bug::read_config() {
    if (!have_bugs_database()) {
        // Without the database every key takes its default.
        speed_ = configured_speed_ = base_speed_ = 50;
        attack_ = 1.0f;
        set_life(5);
        exp_ = 5;
        obst_radius_ = click_radius_ = 25;
        bug_attacks_directions_ = "down; left; right; down_left; down_right; up_left; up_right";
        return;
    }
    properties_ = holder("root/bugs/" + name_);
    auto& p = *properties_;
    speed_ = p.int_value("speed", 50, make_property_value_updater<int>([this](int v) { set_speed(float(v)); }));
    configured_speed_ = speed_;
    if (farm_) {
        const float s = static_cast<float>(configured_speed_);
        const float per_take = farm_->bonuses()->bug_speed_per_take;
        speed_ -= static_cast<int>(per_take * s + 0.5f);
        const float decrease = farm_->game() ? farm_->game()->bonuses().bug_speed_decrease : 0.0f;
        speed_ -= static_cast<int>(decrease * s + 0.5f);
    }
    base_speed_ = speed_;
    attack_ = p.float_value("attack", 1.0f, make_value_updater(&attack_));
    // The life's text goes through atoi: only its integer part counts.
    set_life(std::atoi(p.value("life", "5", make_property_value_updater<const std::string&>(
                                                    [this](const std::string& v) { set_life(std::atoi(v.c_str())); }))
                           .c_str()));
    exp_ = p.int_value("exp", 5, make_value_updater(&exp_));
    obst_radius_ = p.int_value("obst_radius", 25, make_value_updater(&obst_radius_));
    click_radius_ = p.int_value("click_radius", 25, make_value_updater(&click_radius_));
    offset_ = p.vector_value("offset", {0, 0}, make_value_updater(&offset_));
    reincorn_ = p.value("reincorn", "", make_value_updater(&reincorn_));
    set_items(p.value("items", "", make_property_value_updater<const std::string&>(
                                       [this](const std::string& v) { set_items(v); })));
    prize_k_ = p.float_value("prize_k", prize_k_, make_value_updater(&prize_k_));
    attack_speed_ = p.float_value("attack_speed", attack_speed_, make_value_updater(&attack_speed_));
    attack_speed_copy_ = attack_speed_;
    can_destroy_product_ = p.bool_value("can_destroy_product", can_destroy_product_,
                                        make_value_updater(&can_destroy_product_));
    born_bugs_after_die_ = p.value("born_bugs_after_die", born_bugs_after_die_, make_value_updater(&born_bugs_after_die_));
    start_effect_ = p.bool_value("start_effect", start_effect_, make_value_updater(&start_effect_));
    cant_walk_ = p.bool_value("cant_walk", cant_walk_, make_value_updater(&cant_walk_));
    cant_attack_ = p.bool_value("cant_attack", cant_attack_, make_value_updater(&cant_attack_));
    can_upgrade_ = p.bool_value("can_upgrade", can_upgrade_, make_value_updater(&can_upgrade_));
    random_arrive_ = p.bool_value("random_arrive", random_arrive_, make_value_updater(&random_arrive_));
    produce_bugs_ = p.bool_value("produce_bugs", produce_bugs_, make_value_updater(&produce_bugs_));
    have_reflect_ = p.bool_value("have_reflect", false, make_value_updater(&have_reflect_));
    reflect_offset_ = p.vector_value("reflect_offset", {0, 0}, make_value_updater(&reflect_offset_));
    stun_position_ = p.point_value("stun_position", {0, 0}, make_value_updater(&stun_position_));
    zoom_ = p.float_value("zoom", 1.0f, make_value_updater(&zoom_));
    bug_attacks_directions_ = p.value("bug_attacks_directions",
                                      "down; left; right; down_left; down_right; up_left; up_right",
                                      make_value_updater(&bug_attacks_directions_));
    set_behaviours(p.value("behaviours", "", make_property_value_updater<const std::string&>(
                                                 [this](const std::string& v) { set_behaviours(v); })));
    if (properties::PropertyValueSelecters* selecters = properties::property_value_selecters()) {
        selecters->set(p.path(), "bug_attacks_directions",
                       properties::StringsContainerPropertyValueSelecter::create(
                           "down; up; left; right; down_left; down_right; up_left; up_right", false, false, false));
        selecters->set(p.path(), "behaviours", std::make_shared<BugsBehavioursListPropertyValueSelecter>());
    }
    if (produce_bugs_) {
        produce_bugs_names_ = p.value("produce_bugs_names", produce_bugs_names_, make_value_updater(&produce_bugs_names_));
        time_to_produce_bug_ = p.float_value("time_to_produce_bug", time_to_produce_bug_,
                                             make_value_updater(&time_to_produce_bug_));
        produce_every_ = p.float_value("produce_every", produce_every_, make_value_updater(&produce_every_));
        production_countdown_ = time_to_produce_bug_;
    }
    if (can_upgrade_) {
        time_to_upgrade_ = p.float_value("time_to_upgrade", time_to_upgrade_, make_value_updater(&time_to_upgrade_));
        upgrade_to_ = p.value("upgrade_to", upgrade_to_, make_value_updater(&upgrade_to_));
    }
    if (start_effect_) effect_radius_ = p.int_value("effect_radius", effect_radius_, make_value_updater(&effect_radius_));
    read_items_sets();
    if (farm_) {
        set_have_death_anims(p.bool_value("have_death_anims", have_death_anims_,
                                          make_property_value_updater<bool>([this](bool v) { set_have_death_anims(v); })));
        set_have_born_anims(p.bool_value("have_born_anims", born_,
                                         make_property_value_updater<bool>([this](bool v) { set_have_born_anims(v); })));
        if (auto stun = VDResourceManager::instance() ? VDResourceManager::instance()->animation("data/game/stun/stun.a3d")
                                                      : nullptr) {
            stun_render_ = std::make_shared<fw::a3d::AnimationRender>();
            stun_render_->set_animation(stun);
        }
    }
    const std::string particles = p.value("particiles", "");
    particles_.reset();
    particle_images_.reset();
    if (!particles.empty() && VDResourceManager::instance()) {
        particle_images_ = VDResourceManager::instance()->image("data/particles/" + particles);
        try {
            particles_ = std::make_shared<fw::hgeParticleSystem>("data/particles/" + particles + ".psi", particle_images_);
        } catch (const std::exception&) {
            particles_.reset();
        }
    }
}

void Bug::set_speed(float speed) {
    speed_ = static_cast<int>(std::lround(speed));
    base_speed_ = speed_;
}

void Bug::set_life(int n) {
    max_life_ = difficulty_life_factor() * static_cast<float>(n);
    if (!(max_life_ > 0.0f)) max_life_ = 1.0f;
    base_life_ = max_life_;
}

void Bug::set_items(const std::string& text) { data_->items = split_semicolon_list(text); }

void Bug::set_behaviours(const std::string& text) {
    data_->behaviours.clear();
    for (const auto& name : split_semicolon_list(text)) {
        if (name == "pour_on_die")
            data_->behaviours.push_back(std::make_shared<PourOnDieBehaviour>(this));
        else if (name == "change_animation_by_life")
            data_->behaviours.push_back(std::make_shared<ChangeAnimationByLifeBehaviour>(this));
    }
}

void Bug::read_items_sets() {
    if (!have_bugs_database()) return;
    items_set_properties_ = holder("root/bugs/" + name_ + "/items_set");
    set_items_set_count(items_set_properties_->int_value(
        "set_count", 0, make_property_value_updater<int>([this](int n) { set_items_set_count(n); })));
}

void Bug::set_items_set_count(int n) {
    data_->item_sets.clear();
    item_properties_.clear();
    if (!items_set_properties_) return;
    for (int i = 1; i <= n; ++i) {
        // Repeated "item." nodes are addressed by the property tree's index form.
        auto entry = holder("root/bugs/" + name_ + "/items_set/item." + format_index(i));
        ItemSet set;
        set.item_k = entry->float_value("item_k", 1.0f);
        set.items = entry->value("items", "");
        data_->item_sets.push_back(set);
        item_properties_.push_back(std::move(entry));
    }
}

void Bug::set_have_death_anims(bool flag) {
    have_death_anims_ = flag;
    if (flag) add_animation("dead", "dead");
}

void Bug::set_have_born_anims(bool flag) {
    born_ = flag;
    if (flag) add_animation("born", "born");
}

void Bug::set_aura(std::shared_ptr<Aura> aura) {
    if (!aura) aura = std::make_shared<Aura>();
    aura_ = std::move(aura);
    life_ *= aura_->life_k();
    max_life_ *= aura_->life_k();
    const double speed_factor = aura_->speed_k();
    exp_ = static_cast<int>((speed_factor / 3.0 + double(aura_->life_k()) / 3.0 + 1.0) * double(exp_));
    speed_ = static_cast<int>(aura_->speed_k() * float(speed_) + 0.5f);
    base_speed_ = speed_;
    attack_speed_ = aura_->speed_k() * attack_speed_;
    attack_speed_copy_ = attack_speed_;
    attack_ *= aura_->attack_k();
    aura_spot_ = aura_->create_spot();
    aura_speed_factor_ = aura_->speed_k();
    reload_speed_animations();
}

void Bug::request_target(Ridge* ridge, const PointI& point, std::int32_t priority) {
    if (ridge && request_priority_ >= priority) return;
    request_ridge_ = ridge;
    request_point_ = point;
    request_priority_ = priority;
}

void Bug::clear_request() {
    request_priority_ = -1;
    request_ridge_ = nullptr;
    request_point_ = {0, 0};
    bitten_ridge_ = nullptr;
    mover_.reset_targeting();
}

void Bug::reset_visuals(Farm* farm) {
    farm_ = farm;
    mover_.adopt_loaded_occupancy();
    if (have_bugs_database() && farm_) {
        properties_ = holder("root/bugs/" + name_);
        set_have_death_anims(properties_->bool_value("have_death_anims", have_death_anims_));
        set_have_born_anims(properties_->bool_value("have_born_anims", born_));
    }
    set_up_animations();
    read_items_sets();
    if (aura_) aura_spot_ = aura_->create_spot();
    reload_speed_animations();
    stun_render_.reset();
    if (auto stun = VDResourceManager::instance() ? VDResourceManager::instance()->animation("data/game/stun/stun.a3d")
                                                  : nullptr) {
        stun_render_ = std::make_shared<fw::a3d::AnimationRender>();
        stun_render_->set_animation(stun);
    }
}

int Bug::marker_side() const {
    const int level = farm_ && farm_->game() ? farm_->game()->bonuses().combo_attack_level : 0;
    return 13 + target_zone_growth() * level;
}

int Bug::target_zone_growth() const {
    if (!fw::property_manager(fw::common_property_manager_id)) return 2;
    return fw::FwPropertyHolder("root/common/bug_target_by_level_add", fw::common_property_manager_id)
        .int_value("bug_target_by_level_add", 2);
}

namespace {

void write_flag(io::OStream& s, bool v) { io::write_byte(s, v); }
void read_flag(io::IStream& s, bool& v) { io::read_byte(s, v); }

thread_local const Bug* loading_bug = nullptr;

}  // namespace

void write_bug_reference(io::OStream& s, const Bug* bug) {
    s.write_object(bug, bug ? saved_class_name_of(*bug) : saved_class_name(typeid(Bug)), false);
}

// Normally the back reference to the bug being read, which owns itself anyway; any other
// bug a damaged stream makes here stays with the stream, which frees it when it closes.
Bug* read_bug_reference(io::IStream& s) {
    io::Object* object = s.read_object();
    if (object && object != loading_bug) io::stream::adopt_if_unowned(s, object);
    auto* bug = dynamic_cast<Bug*>(object);
    if (object && !bug) s.set_state(io::Stream::failbit);
    return bug;
}

void Bug::write(io::OStream& s) const {
    s << std::uint32_t(0);
    io::write_string(s, name_);
    s << life_;
    mover_.write(s);
    io::write_string(s, hunted_product_);
    write_flag(s, caught_);
    s << aura_;
    write_flag(s, ignore_hits_);
    s << aura_speed_factor_ << speed_ << configured_speed_ << attack_ << max_life_ << exp_ << obst_radius_
      << click_radius_;
    io::write_string(s, reincorn_);
    s << data_->items;
    s << prize_k_ << marker_offset_.x << marker_offset_.y;
    write_flag(s, marked_);
    write_flag(s, can_destroy_product_);
    s << attack_speed_ << bite_countdown_;
    write_flag(s, hidden_);
    s << base_speed_ << attack_speed_copy_;
    write_flag(s, have_death_anims_);
    io::write_string(s, born_bugs_after_die_);
    write_flag(s, born_);
    write_flag(s, targetable_);
    write_flag(s, start_effect_);
    s << effect_radius_;
    write_flag(s, cant_walk_);
    write_flag(s, cant_attack_);
    write_flag(s, can_upgrade_);
    s << time_to_upgrade_;
    io::write_string(s, upgrade_to_);
    write_flag(s, held_);
    s << request_priority_ << request_point_.x << request_point_.y << production_countdown_ << birth_countdown_;
    s << data_->pending_births;
    s << base_life_;
    s << std::uint32_t(data_->behaviours.size());
    for (const auto& behaviour : data_->behaviours) {
        if (!s.ok()) break;
        s << behaviour;
    }
    write_flag(s, kill_registered_);
    write_flag(s, stunned_);
    s << stun_time_;
}

void Bug::read(io::IStream& s) {
    const Bug* previous = loading_bug;
    loading_bug = this;
    std::uint32_t version = 0;
    s >> version;
    io::read_string(s, name_);
    if (!s.ok()) {
        loading_bug = previous;
        return;
    }
    read_config();
    s >> life_;
    mover_.read(s);
    io::read_string(s, hunted_product_);
    read_flag(s, caught_);
    std::shared_ptr<Aura> aura;
    s >> aura;
    aura_ = aura ? aura : std::make_shared<Aura>();
    aura_spot_ = aura_->create_spot();
    read_flag(s, ignore_hits_);
    s >> aura_speed_factor_ >> speed_ >> configured_speed_ >> attack_ >> max_life_ >> exp_ >> obst_radius_ >>
        click_radius_;
    io::read_string(s, reincorn_);
    s >> data_->items;
    s >> prize_k_ >> marker_offset_.x >> marker_offset_.y;
    read_flag(s, marked_);
    read_flag(s, can_destroy_product_);
    s >> attack_speed_ >> bite_countdown_;
    read_flag(s, hidden_);
    s >> base_speed_ >> attack_speed_copy_;
    read_flag(s, have_death_anims_);
    io::read_string(s, born_bugs_after_die_);
    read_flag(s, born_);
    read_flag(s, targetable_);
    read_flag(s, start_effect_);
    s >> effect_radius_;
    read_flag(s, cant_walk_);
    read_flag(s, cant_attack_);
    read_flag(s, can_upgrade_);
    s >> time_to_upgrade_;
    io::read_string(s, upgrade_to_);
    read_flag(s, held_);
    s >> request_priority_ >> request_point_.x >> request_point_.y >> production_countdown_ >> birth_countdown_;
    s >> data_->pending_births;
    s >> base_life_;
    // A count of -2 is a marker before the real count; reading stops at the first failure
    // (an unknown class fails), so a damaged count cannot run past the bytes left.
    s >> data_->behaviours;
    read_flag(s, kill_registered_);
    read_flag(s, stunned_);
    s >> stun_time_;
    loading_bug = previous;
}

}  // namespace kolta::verdane
