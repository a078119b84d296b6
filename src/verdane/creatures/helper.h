#pragma once
// The fire-breathing companion on the farm: it walks the walk grid by itself, chooses its
// own jobs (HelperTargets), breathes fire at bugs in front of it, gets hungry and must be
// given water, and obeys the player's whistle, fire button and boost click. The game owns
// at most one; it acts on the farm that is shown. Configuration "root/common/helper" in the
// common database; animations those of the bug "helper". Main thread only.
#include <array>
#include <map>
#include <memory>
#include <string>

#include "kolta/io/stream.h"
#include "kolta/math/vector2.h"
#include "kolta/timer.h"
#include "verdane/creatures/helper_targets.h"
#include "verdane/farm/farm_types.h"
#include "verdane/farm/visual_object.h"

namespace Fw {
class Graphics;
class Image;
}  // namespace Fw

namespace kolta::fw {
class FwPropertyHolder;
class hgeParticleSystem;
namespace a3d {
class Animation;
class AnimationRender;
}  // namespace a3d
}  // namespace kolta::fw

namespace kolta::verdane {

class Animation3dSpot;
class Bug;
class Farm;
class Game;


class Helper {
public:
    enum AnimationKind { kMove = 0, kStand = 1, kPour = 2, kEat = 3, kFire = 4 };
    static constexpr int animation_kinds = 5;
    using Spots = std::array<std::shared_ptr<Animation3dSpot>, 8>;
    // The saved record's version.
    static constexpr std::uint32_t version = 5;

    // The configuration is read at once; the animations on first use. The timers read
    // counter (null: the performance counter), so that tests can drive time.
    explicit Helper(Timer::Counter counter = nullptr);
    virtual ~Helper();
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    // The farm view opens and closes; set_farm only binds (a loaded game's shown farm).
    void enter_farm(Farm* farm);
    void leave_farm();
    void set_farm(Farm* farm) { farm_ = farm; }
    Farm* farm() const { return farm_; }
    // Up to 20 random cells; the first free one becomes the position.
    void place_randomly();
    // Called by the farm at each change of day.
    virtual void clear_target();
    void set_at_home(bool at_home);
    bool at_home() const { return at_home_; }
    // Occupies the walk-grid area around the next cell of the path, else the position.
    void occupy_area();
    void release_area();

    // The player's commands.
    virtual bool can_whistle() const;
    virtual void whistle();
    void fire_attack();
    virtual bool can_boost() const;
    bool boosted() const;
    virtual void click();
    virtual void feed();

    // The per-frame step, called by the farm while it runs.
    virtual void update(float dt);
    void move(float dt);
    void update_animations(float dt);
    void new_hunger_period();

    // The fire breath.
    bool in_breath_cone(const PointF& bug) const;
    void fire_breath();
    void start_fire_animation();
    void start_pour_animation();
    void start_eat_animation();
    float attack_strength() const;
    bool attack_ready() const { return bite_cooldown_ <= 0.0f; }

    // Animations and drawing.
    void load_animation_set(int kind);
    void load_animation_sets();
    // The set shown now (loads the sets first).
    Spots& current_animation_set();
    Animation3dSpot* current_spot();
    static const char* animation_name(int kind);
    float draw_scale() const;
    int depth_key() const;
    void draw(Fw::Graphics& g);
    // The field control's view of the helper: its update only caches the depth key.
    VisualObject& visual_object() { return visual_; }
    void set_particle_info(const std::string& path);

    // Queries.
    virtual PointF position() const { return position_; }
    void set_position(const PointF& p) { position_ = p; }
    int direction() const { return direction_; }
    void set_direction(int direction) { direction_ = direction; }
    int area_id() const { return area_id_; }
    virtual bool hunger_warned() const { return hunger_warned_; }
    bool is_hungry() const { return hungry_; }
    float hunger_time() const { return hunger_time_; }
    float hunger_period() const { return hunger_period_; }
    float breath_timer() const { return breath_timer_; }
    void set_breath_timer(float t) { breath_timer_ = t; }
    float pour_timer() const { return pour_timer_; }
    float bite_cooldown() const { return bite_cooldown_; }
    bool fire() const { return fire_; }
    int level() const { return level_; }
    void set_level(int level) { level_ = level; }
    bool animations_loaded() const { return animations_loaded_; }
    HelperTargets& targets() { return targets_; }
    const HelperTargets& targets() const { return targets_; }
    fw::hgeParticleSystem* particle_system() const { return particles_.get(); }
    Game* game() const;

    // Configuration.
    virtual int click_radius() const { return click_radius_; }
    int speed() const { return speed_; }
    int radius() const { return radius_; }
    float attack() const { return attack_; }
    float attack_period() const { return attack_period_; }
    float attack_range() const { return attack_range_; }
    float start_skill_prob() const { return start_skill_prob_; }
    float per_level_skill_prob() const { return per_level_skill_prob_; }
    int hunger_min() const { return hunger_min_; }
    int hunger_max() const { return hunger_max_; }
    int radius_breath() const { return radius_breath_; }
    int size_breath() const { return size_breath_; }
    float interval_fire_breath() const { return interval_fire_breath_; }
    float breath_attack() const { return breath_attack_; }
    float pour_time() const { return pour_time_; }
    math::Vector2<int> breath_offset() const { return breath_offset_; }

    friend io::OStream& operator<<(io::OStream& s, const Helper& helper);
    friend io::IStream& operator>>(io::IStream& s, Helper& helper);

private:
    class Visual : public VisualObject {
    public:
        explicit Visual(Helper& helper) : helper_(helper) {}
        int depth_key() const override { return helper_.depth_key(); }
        void update(float) override { cache_depth(); }
        void draw(Fw::Graphics& g) override { helper_.draw(g); }

    private:
        Helper& helper_;
    };

    void read_configuration();
    void update_breath(float dt);
    void update_hunger(float dt);
    // Empties the path and occupies the area where the helper stands.
    void abandon_path();

    Visual visual_{*this};
    std::map<int, Spots> animation_sets_;
    bool fire_ = false;
    Farm* farm_ = nullptr;
    HelperTargets targets_;
    std::shared_ptr<fw::hgeParticleSystem> particles_;
    Timer click_timer_;
    Timer whistle_timer_;
    Timer boost_timer_;
    int speed_ = 100;
    int radius_ = 25;
    float attack_ = 1.0f;
    float attack_period_ = 0.5f;
    float attack_range_ = 75.0f;
    float breath_attack_ = 1.0f;
    float start_skill_prob_ = 0.1f;
    float per_level_skill_prob_ = 0.1f;
    float bite_cooldown_ = 0.0f;
    math::Vector2<int> icon_offset_{3, -47};
    PointF position_{0.0f, 0.0f};
    int direction_ = 1;
    int size_breath_ = 20;
    int radius_breath_ = 100;
    std::int32_t area_id_ = -1;
    int hunger_min_ = 25;
    int hunger_max_ = 70;
    math::Vector2<int> breath_offset_{0, 0};
    float hunger_time_ = 0.0f;
    float pour_time_ = 1.0f;
    float pour_timer_ = 0.0f;
    float hunger_period_ = 0.0f;
    int start_level_size_ = 0;
    int end_level_size_ = 20;
    int level_ = 0;
    float start_helper_size_ = 0.6f;
    float end_helper_size_ = 1.0f;
    bool hunger_warned_ = false;
    bool hungry_ = false;
    bool at_home_ = false;
    bool animations_loaded_ = false;
    int click_radius_ = 25;
    float interval_fire_breath_ = 15.0f;
    float breath_timer_ = 0.0f;
    std::shared_ptr<fw::FwPropertyHolder> holder_;
    std::string particile_image_;
    std::shared_ptr<Fw::Image> particle_sprite_;
};

// The emitter's offset for a direction: the configured offset is for a helper facing
// right; halves truncate towards zero.
math::Vector2<int> breath_offset_for(int direction, const math::Vector2<int>& offset);
// The angle of a direction code in degrees (0 for codes outside 0..7).
int direction_angle(int direction);
// A left-hand direction is drawn with its right-hand twin mirrored.
bool direction_mirrored(int direction);

}  // namespace kolta::verdane
