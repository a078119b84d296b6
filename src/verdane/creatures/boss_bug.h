#pragma once
// The boss of a location: one large pest that crosses the farm from left to right,
// eats every plant it reaches in a fixed number of bites, and either dies under the
// player's clicks (which count toward a combo inside its aim marker) or walks off the
// right edge. Its end sets the killed or the ran-away mark of the game. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "kolta/io/object.h"
#include "verdane/farm/farm_types.h"
#include "verdane/farm/visual_object.h"

namespace Fw {
class Image;
}
namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class Farm;
class Ridge;
struct AnimationGroup;

class BossBug : public io::Object, public VisualObject {
public:
    enum State : std::int32_t { walk = 0, eat = 1, dead = 2, staggered = 3 };
    static constexpr std::uint32_t saved_version = 1;

    BossBug();
    BossBug(const std::string& name, const PointF& position, Farm* farm);
    ~BossBug() override;

    void update(float dt) override;
    bool is_finished();
    virtual void hit(float damage, float factor);
    virtual bool hit_test(const PointI& p) const;
    void choose_aim();
    void draw(Fw::Graphics& g) override;
    int depth_key() const override;

    const PointI& aim() const { return aim_; }
    bool aim_chosen() const { return aim_chosen_; }
    void clear_aim_chosen() { aim_chosen_ = false; }
    int exp_for_kill() const { return killed_ ? exp_ : 0; }
    bool killed() const { return killed_; }
    bool alive() const { return alive_; }
    float life() const { return life_; }
    float total_life() const { return total_life_; }
    PointF position() const { return position_; }
    const std::string& name() const { return name_; }
    int click_radius() const { return click_radius_; }
    Farm* farm() const { return farm_; }
    void set_farm(Farm* farm) { farm_ = farm; }
    int cursor_kind() const { return 6; }
    State state() const { return static_cast<State>(state_); }
    bool marks_applied() const { return marks_applied_; }
    int times_to_kill_veg() const { return times_to_kill_veg_; }
    // The click mask (tests give one; the game loads "data/bugs/<name>/bug_mask").
    void set_mask(std::shared_ptr<Fw::Image> mask);

    // The farm's click handling.
    bool has_weak_spot() const { return aim_chosen_; }
    PointI weak_spot_position() const { return aim_; }
    int weak_spot_radius() const { return click_radius_; }
    void count_hit() { choose_aim(); }
    void reset_hits() { clear_aim_chosen(); }
    bool finished() { return is_finished(); }
    bool killed_by_player() const { return killed_; }
    int experience() const { return exp_for_kill(); }

    // u32 version 1: name, life, position, aim, aim_chosen, reserved, alive, marks_applied,
    // killed (version 1 on).
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

private:
    void configure();
    void load_resources();
    AnimationGroup* shown_group();
    void restart(const std::string& group);
    bool group_playing(const std::string& group);

    std::unique_ptr<std::map<std::string, AnimationGroup>> animations_;
    bool alive_ = true;
    std::string name_;
    float speed_ = 50.0f;
    float hit_slow_down_ = 0.5f;
    float life_ = 100.0f;
    float zoom_ = 1.0f;
    float total_life_ = 100.0f;
    std::int32_t exp_ = 100;
    std::int32_t times_to_kill_veg_ = 3;
    float off_screen_x_pos_ = 1024.0f;
    float prize_k_ = 1.0f;
    std::int32_t prize_count_ = 1;
    float hit_time_ = 0.05f;
    float stagger_countdown_ = 0.05f;
    std::int32_t click_radius_ = 100;
    PointI aim_;
    bool aim_chosen_ = false;
    bool resources_loaded_ = false;
    std::uint8_t reserved_ = 0;
    bool marks_applied_ = false;
    PointF position_;
    float bug_attack_offset_x_ = 0.0f;
    std::string kill_bug_mark_;
    std::string bug_run_away_mark_;
    std::string if_mark_hit_;
    bool killed_ = false;
    std::int32_t state_ = walk;
    PointI bug_mask_offset_;
    std::shared_ptr<Fw::Image> marker_image_;
    std::shared_ptr<fw::FwPropertyHolder> properties_;
    Farm* farm_ = nullptr;
    Ridge* current_ridge_ = nullptr;
    std::shared_ptr<Fw::Image> mask_;
    bool mask_given_ = false;
};

}  // namespace kolta::verdane
