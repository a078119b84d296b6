#pragma once
// A bug on the farm field. The farm keeps bugs, hands them the player's hits and asks
// them where they are; their kinds, walking and attacks belong to the bug classes that
// derive from this one. The plain bug reads "life", "radius", "prize_k" and one drop
// entry ("drop_items", "drop_chance") from "root/bugs/" + its kind in the "bugs" database,
// loses life by hits and leaves its drops on the field when it dies.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kolta/io/object.h"
#include "verdane/farm/farm_types.h"

namespace kolta::verdane {

class Aura;
class Farm;

// Item names separated by ";" and the chance, 0 to 1, that each falls.
using DropEntry = std::pair<std::string, float>;

class Bug : public io::Object {
public:
    // Empty, before a saved bug is read into it.
    Bug() : Bug("", {}, nullptr) {}
    Bug(const std::string& name, const PointF& position, Farm* farm);

    // Reads the kind's configuration; throws when the kind is unknown.
    virtual void init();
    const std::string& name() const { return name_; }
    virtual PointF position() const { return position_; }
    void set_position(const PointF& position) { position_ = position; }
    virtual int radius() const { return radius_; }
    virtual bool hit_test(const PointI& p) const { return false; }
    virtual bool alive() const { return life_ > 0; }
    virtual bool attackable() const { return alive(); }
    // Dead and done.
    virtual bool finished() const { return !alive(); }
    virtual bool gone() const { return false; }
    virtual void update(float dt) {}
    // True when the hit took effect.
    virtual bool hit(float damage, float multiplier, bool flag);
    // The damage that kills it at once.
    virtual float full_life() const { return full_life_; }
    virtual void stun(float time) { stun_time_ = time; }
    float stun_time() const { return stun_time_; }
    virtual void mark_combo_hit() {}
    virtual void reset_combo_mark() {}
    virtual void clear_effect_flag() {}
    virtual void set_cursor_position(const PointI& p) {}
    virtual bool has_hit_effect() const { return false; }
    virtual void place_hit_effect(const PointI& p) {}
    virtual bool has_target_zone() const { return false; }
    virtual PointI target_zone_position() const { return {}; }
    virtual SizeI target_zone_size() const { return {}; }
    virtual int target_zone_growth() const { return 0; }
    virtual void set_farm(Farm* farm) { farm_ = farm; }
    Farm* farm() const { return farm_; }
    // The aura its wave entry gave it: kept here; the bug classes apply its factors.
    virtual void set_aura(std::shared_ptr<Aura> aura) { aura_ = std::move(aura); }
    const std::shared_ptr<Aura>& aura() const { return aura_; }
    // Set for a bug whose wave entry carried "!".
    void set_exclamation(bool exclamation) { exclamation_ = exclamation; }
    bool exclamation() const { return exclamation_; }

    // u32 version 0, the kind's name, the position and the life left; the kind's other
    // values come from its configuration again. An unknown kind fails the stream.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

protected:
    // Leaves the drops and a prize where it died.
    virtual void on_death();

private:
    // The kind's configured values, the life left aside.
    void read_kind();

    std::string name_;
    PointF position_;
    Farm* farm_;
    int radius_ = 20;
    float life_ = 1.0f;
    float full_life_ = 1.0f;
    float prize_k_ = 1.0f;
    float stun_time_ = 0.0f;
    std::vector<DropEntry> drops_;
    std::shared_ptr<Aura> aura_;
    bool exclamation_ = false;
};

// The boss of a location: one at most on the field; its cursor kind is 6.
class BossBug : public io::Object {
public:
    BossBug() : BossBug("", {}, nullptr) {}
    BossBug(const std::string& name, const PointF& position, Farm* farm)
        : name_(name), position_(position), farm_(farm) {}

    const std::string& name() const { return name_; }
    virtual PointF position() const { return position_; }
    virtual bool hit_test(const PointI& p) const { return false; }
    virtual bool has_weak_spot() const { return false; }
    virtual PointI weak_spot_position() const { return {}; }
    virtual int weak_spot_radius() const { return 0; }
    virtual void count_hit() {}
    virtual void reset_hits() {}
    virtual void hit(float damage, float multiplier) {}
    virtual bool finished() const { return false; }
    virtual bool killed_by_player() const { return false; }
    virtual int experience() const { return 0; }
    virtual void update(float dt) {}
    virtual void set_farm(Farm* farm) { farm_ = farm; }

    // u32 version 0, the name and the position.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

protected:
    Farm* farm() const { return farm_; }

private:
    std::string name_;
    PointF position_;
    Farm* farm_;
};

}  // namespace kolta::verdane
