#pragma once
// A bug: one pest on a farm's field. It takes its kind from "root/bugs/<kind>" of the
// "bugs" database, walks and bites plants through its mover, shows an eight-facing 3-D
// animation per state, takes hits until its life is gone and then drops items and
// prizes, pays experience, turns into another kind or dies. The farm owns its bugs by
// shared pointers and asks them through the small field interface at the end (which the
// farm's tests fake). Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kolta/io/object.h"
#include "kolta/math/vector2.h"
#include "verdane/creatures/bug_mover.h"
#include "verdane/farm/farm_types.h"
#include "verdane/farm/visual_object.h"

namespace kolta::fw {
class FwPropertyHolder;
class hgeParticleSystem;
}  // namespace kolta::fw
namespace kolta::fw::a3d {
class Animation;
class AnimationRender;
}  // namespace kolta::fw::a3d
namespace Fw {
class Image;
}

namespace kolta::verdane {

class Animation3dSpot;
class Aura;
class BugBehaviour;
class EffectsObject;
class Farm;
class Ridge;

// Item names separated by ";" and the chance, 0 to 1, that each falls.
using DropEntry = std::pair<std::string, float>;

// One named animation of a bug: a spot per facing code and the depth change of each.
struct DirectionalAnimation {
    struct Entry {
        std::shared_ptr<Animation3dSpot> spot;
        std::int32_t change_draw_priority = 0;
    };
    std::vector<Entry> entries;
};

// The animations of one state: by name, their indexes in order of first addition, and
// the one chosen.
struct AnimationGroup {
    std::map<std::string, DirectionalAnimation> anims;
    std::map<std::int32_t, std::string> names;
    std::int32_t current = 0;
};

// Playing, and showing an animation: a spot whose file was missing never plays.
bool spot_playing(const Animation3dSpot* spot);

struct ItemSet {
    std::string items;
    float item_k = 1.0f;
};

// The random numbers of bugs and their movers; tests replace the functions. A hit
// reseeds from the tick count, except while a demo records or plays, whose replay needs
// the sequence untouched.
struct BugRandom {
    std::function<int()> rand;
    std::function<void(std::uint32_t)> seed;
    std::function<std::uint32_t()> ticks;
    std::function<bool()> demo_active;
};

class Bug : public io::Object, public VisualObject {
public:
    struct BugEnvironmentEffect {
        float speed_reduction = 0.0f;
    };
    struct Data {
        std::list<std::shared_ptr<BugBehaviour>> behaviours;
        std::map<std::string, AnimationGroup> groups;
        std::map<std::string, AnimationGroup> reflections;
        std::list<std::string> pending_births;
        std::vector<ItemSet> item_sets;
        std::vector<std::string> items;
    };

    // For the loading factory: no farm, no name.
    Bug();
    Bug(const std::string& name, const PointF& position, Farm* farm);
    ~Bug() override;

    static BugRandom& random_source();
    static int rand();
    // The bare kind of a wave entry: after the first "-", up to the first character that is
    // neither a letter, a digit nor "_".
    static std::string clean_name(const std::string& name);

    // Kind, then the animations.
    virtual void init();
    void init_kind(const std::string& name);
    void read_config();
    void set_aura(std::shared_ptr<Aura> aura);
    void request_target(Ridge* ridge, const PointI& point, std::int32_t priority);
    void clear_request();
    void reset_visuals(Farm* farm);
    void set_life(int n);
    void set_items(const std::string& text);
    void set_behaviours(const std::string& text);
    void read_items_sets();
    void set_items_set_count(int n);
    void set_have_death_anims(bool flag);
    void set_have_born_anims(bool flag);

    // Animations and states.
    void add_animation(const std::string& state, const std::string& name);
    void add_reflection(const std::string& state, const std::string& name);
    void load_animation(const std::string& name, DirectionalAnimation& animation, bool reflect);
    // What an animation's node gives its spots; configured false without the bugs' database.
    struct SpotSettings {
        bool configured = false;
        float play_time = 1.0f;
        bool loop = true;
        std::int32_t priority = 0;
    };
    SpotSettings spot_settings(const std::string& animation_name, const std::shared_ptr<fw::a3d::Animation>& first);
    std::int32_t set_up_spot(Animation3dSpot& spot, const std::shared_ptr<fw::a3d::Animation>& animation,
                             const SpotSettings& settings);
    bool has_state(const std::string& state) const;
    DirectionalAnimation* animation_of(const std::string& state);
    DirectionalAnimation* reflection_of(const std::string& state);
    std::string current_state_name(bool reflection) const;
    DirectionalAnimation* current_animation();
    DirectionalAnimation* current_reflection();
    // The entry of the current facing of the current animation; null without one.
    Animation3dSpot* current_spot();
    void reroll(const std::string& state);
    void remove_state(const std::string& state);
    void set_up_animations();
    void update(float dt) override;
    void draw(Fw::Graphics& g) override;
    int depth_key() const override;
    virtual bool hit_test(const PointI& p) const;
    // A plant that holds the bug carries the spots of its current "move" animation on the
    // named object of its own render; detaching gives them back.
    void start_move_animations(fw::a3d::AnimationRender* parent, const std::string& object);
    void detach_move_animations();
    void mark_as_target();
    void unmark_target();
    void stun(bool by_companion);
    void stun(float time) { stun_time_ = time; }

    // Life and death.
    bool damage(float amount, float factor, bool by_companion);
    bool is_dead();
    void register_kill();
    void start_production();
    void give_birth();

    // Accessors.
    const std::string& name() const { return name_; }
    Farm* farm() const { return farm_; }
    virtual PointF position() const { return mover_.position(); }
    int direction() const { return mover_.direction(); }
    int speed() const { return speed_; }
    void set_speed(float speed);
    int configured_speed() const { return configured_speed_; }
    int base_speed() const { return base_speed_; }
    float attack() const { return attack_; }
    float attack_speed() const { return attack_speed_; }
    int obst_radius() const { return obst_radius_; }
    int click_radius() const { return click_radius_; }
    int exp() const { return exp_; }
    float life() const { return life_; }
    float max_life() const { return max_life_; }
    float base_life() const { return base_life_; }
    bool can_destroy_product() const { return can_destroy_product_; }
    const std::string& bug_attacks_directions() const { return bug_attacks_directions_; }
    float prize_k() const { return prize_k_; }
    void set_prize_k(float k) { prize_k_ = k; }
    bool targetable() const { return targetable_; }
    bool marked() const { return marked_; }
    void clear_marked() { marked_ = false; }
    bool held() const { return held_; }
    void set_held(bool v) { held_ = v; }
    bool caught() const { return caught_; }
    void set_caught(bool v) { caught_ = v; }
    bool hidden() const { return hidden_; }
    void clear_hidden() { hidden_ = false; }
    bool ignore_hits() const { return ignore_hits_; }
    void set_ignore_hits(bool v) { ignore_hits_ = v; }
    bool stunned() const { return stunned_; }
    float stun_time() const { return stun_time_; }
    bool kill_registered() const { return kill_registered_; }
    const std::shared_ptr<Aura>& aura() const { return aura_; }
    const std::vector<std::string>& items() const { return data_->items; }
    const std::vector<ItemSet>& item_sets() const { return data_->item_sets; }
    const std::list<std::string>& pending_births() const { return data_->pending_births; }
    const std::list<std::shared_ptr<BugBehaviour>>& behaviours() const { return data_->behaviours; }
    const std::map<std::string, AnimationGroup>& groups() const { return data_->groups; }
    BugMover& mover() { return mover_; }
    const BugMover& mover() const { return mover_; }
    float bite_countdown() const { return bite_countdown_; }
    void set_bite_countdown(float v) { bite_countdown_ = v; }
    Ridge* bitten_ridge() const { return bitten_ridge_; }
    void set_bitten_ridge(Ridge* r) { bitten_ridge_ = r; }
    Ridge* request_ridge() const { return request_ridge_; }
    const PointI& request_point() const { return request_point_; }
    std::int32_t request_priority() const { return request_priority_; }
    BugEnvironmentEffect& environment() { return *environment_; }
    void clear_environment() { environment_->speed_reduction = 0.0f; }
    const std::string& hunted_product() const { return hunted_product_; }
    void set_hunted_product(const std::string& name) { hunted_product_ = name; }
    const std::string& reincorn() const { return reincorn_; }
    bool can_upgrade() const { return can_upgrade_; }
    float time_to_upgrade() const { return time_to_upgrade_; }
    const std::string& upgrade_to() const { return upgrade_to_; }
    bool produce_bugs() const { return produce_bugs_; }
    float production_countdown() const { return production_countdown_; }
    bool born() const { return born_; }
    bool in_hit() const { return in_hit_; }
    bool eating() const { return eating_; }
    bool have_death_anims() const { return have_death_anims_; }
    // The flying arrival while it lasts; null for a bug that walks in.
    const std::shared_ptr<EffectsObject>& start_effect_object() const { return start_effect_object_; }
    float zoom() const { return zoom_; }
    const math::Point2<int>& marker_offset() const { return marker_offset_; }
    // The side of the target marker: 13 and the common "bug_target_by_level_add" per combo level.
    int marker_side() const;
    fw::hgeParticleSystem* particles() const { return particles_.get(); }

    // The field's side: what the farm, the companion and the plants ask of any bug.
    virtual int radius() const { return click_radius_; }
    virtual bool alive() const { return life_ > 0.0f; }
    virtual bool attackable() const { return alive() && !hidden_; }
    // Dead and done; the farm then removes the bug.
    virtual bool finished() { return is_dead(); }
    virtual bool gone() const { return false; }
    virtual bool hit(float amount, float factor, bool by_companion) { return damage(amount, factor, by_companion); }
    // The damage that kills it at once.
    virtual float full_life() const { return life_; }
    virtual void mark_combo_hit() { mark_as_target(); }
    virtual void reset_combo_mark() { unmark_target(); }
    virtual void clear_effect_flag() {}
    virtual void set_cursor_position(const PointI& p) { mover_.set_lure_point(p); }
    virtual bool has_hit_effect() const { return false; }
    virtual void place_hit_effect(const PointI&) {}
    virtual bool has_target_zone() const { return marked_ && targetable_; }
    virtual PointI target_zone_position() const { return marker_offset_; }
    virtual SizeI target_zone_size() const { return {13, 13}; }
    virtual int target_zone_growth() const;
    virtual void set_farm(Farm* farm) { reset_visuals(farm); }
    // The farm is going: the bug gives back its cells and keeps no pointer to it.
    void detach_farm() {
        mover_.release_occupancy();
        farm_ = nullptr;
    }
    // Set for a bug whose wave entry carried "!": its hits do not interrupt it.
    void set_exclamation(bool v) { ignore_hits_ = v; }
    bool exclamation() const { return ignore_hits_; }

    // The saved record (u32 version 0). An unknown behaviour class or a damaged count fails
    // the stream.
    void save(io::OStream& s) const override { write(s); }
    void load(io::IStream& s) override { read(s); }
    void write(io::OStream& s) const;
    void read(io::IStream& s);

private:
    void reload_speed_animations();
    void set_up_start_effect();
    void set_up_random_arrival();
    void upgrade();
    void reincarnate();
    void play(const std::string& sound) const;
    std::shared_ptr<fw::FwPropertyHolder> holder(const std::string& path) const;

    std::unique_ptr<Data> data_;
    Ridge* bitten_ridge_ = nullptr;
    Ridge* request_ridge_ = nullptr;
    math::Point2<int> request_point_;
    Farm* farm_ = nullptr;
    std::string name_;
    std::string born_bugs_after_die_;
    std::string produce_bugs_names_;
    std::int32_t speed_ = 0;
    std::int32_t configured_speed_ = 0;
    float attack_ = 0.0f;
    float time_to_produce_bug_ = 1.0f;
    float produce_every_ = 1.0f;
    float birth_countdown_ = 0.0f;
    float production_countdown_ = 1.0f;
    std::int32_t base_speed_ = 0;
    float attack_speed_copy_ = 0.0f;
    float life_ = 0.0f;
    float max_life_ = 0.0f;
    float bite_countdown_ = 0.0f;
    std::int32_t exp_ = 10;
    std::int32_t request_priority_ = 0;
    std::int32_t obst_radius_ = 1;
    std::int32_t click_radius_ = 1;
    std::string reincorn_;
    math::Point2<int> marker_offset_;
    float attack_speed_ = 0.0f;
    float base_life_ = 0.0f;
    std::shared_ptr<Aura> aura_;
    bool can_destroy_product_ = false;
    bool in_hit_ = false;
    bool targetable_ = true;
    bool hit_pending_ = false;
    bool marked_ = false;
    bool born_ = false;
    bool start_effect_ = false;
    bool random_arrive_ = false;
    bool produce_bugs_ = false;
    std::int32_t effect_radius_ = 0;
    bool ignore_hits_ = false;
    bool stunned_ = false;
    std::shared_ptr<fw::a3d::AnimationRender> stun_render_;
    math::Point2<int> stun_position_;
    float stun_time_ = 0.0f;
    float aura_speed_factor_ = 1.0f;
    bool caught_ = false;
    bool eating_ = false;
    bool hidden_ = false;
    bool have_death_anims_ = false;
    bool cant_walk_ = false;
    bool cant_attack_ = false;
    bool held_ = false;
    bool kill_registered_ = false;
    bool can_upgrade_ = false;
    float time_to_upgrade_ = 0.0f;
    std::string upgrade_to_;
    BugMover mover_;
    float zoom_ = 1.0f;
    float prize_k_ = 1.0f;
    std::shared_ptr<Fw::Image> target_image_;
    std::string hunted_product_;
    std::shared_ptr<BugEnvironmentEffect> environment_;
    std::shared_ptr<Animation3dSpot> aura_spot_;
    std::shared_ptr<fw::hgeParticleSystem> particles_;
    std::shared_ptr<Fw::Image> particle_images_;
    math::Vector2<int> offset_;
    math::Vector2<int> reflect_offset_;
    std::shared_ptr<fw::FwPropertyHolder> properties_;
    std::shared_ptr<fw::FwPropertyHolder> items_set_properties_;
    std::vector<std::shared_ptr<fw::FwPropertyHolder>> item_properties_;
    std::shared_ptr<EffectsObject> start_effect_object_;
    bool have_reflect_ = false;
    std::string bug_attacks_directions_;
};

}  // namespace kolta::verdane

// The farm's code that knows bugs also meets the boss.
#include "verdane/creatures/boss_bug.h"
