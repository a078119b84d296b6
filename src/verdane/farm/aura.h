#pragma once
// An aura: modifiers a level designer writes behind one bug's name in a wave entry
// ("beetle@2*1.5#0.8": the aura animation 2, one and a half times the life, 0.8 of the
// speed). "@" the aura animation's number, "*" the life factor, "#" the speed factor,
// "$" the number of prize drops, "+" the attack factor.
#include <cstdint>
#include <memory>
#include <string>

#include "kolta/io/object.h"
#include "kolta/math/vector2.h"

namespace kolta::verdane {

class Animation3dSpot;

class Aura : public io::Object {
public:
    // u32 version 0, then the five values.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    // Takes the markers out of text in the order "@", "*", "#", "$", "+" (the first of
    // each, followed by digits and points; a marker without a number stays) and leaves the
    // rest, normally the bug's name. The values not written keep their defaults. True.
    bool parse(std::string& text);
    // The markers of the values that differ from their defaults, in the order "@", "+",
    // "*", "#", "$"; "" for an aura of defaults. Factors are written in plain decimals
    // with six significant digits, so that parse reads back what is written; a factor
    // whose text would be "1" counts as the default.
    std::string to_string() const;
    // The looping animation of "root/aura/aura_" + the id ("image" + ".a3d", "play_time",
    // "offset"); none for id 0 or a missing animation, which leaves the offset as it was.
    std::shared_ptr<Animation3dSpot> create_spot();

    std::int32_t aura_id() const { return aura_id_; }
    void set_aura_id(std::int32_t id) { aura_id_ = id; }
    float life_k() const { return life_k_; }
    void set_life_k(float k) { life_k_ = k; }
    float speed_k() const { return speed_k_; }
    void set_speed_k(float k) { speed_k_ = k; }
    std::int32_t prizes_count() const { return prizes_count_; }
    void set_prizes_count(std::int32_t n) { prizes_count_ = n; }
    float attack_k() const { return attack_k_; }
    void set_attack_k(float k) { attack_k_ = k; }
    // The animation's offset from the bug, from the configuration; never saved.
    const math::Vector2<int>& offset() const { return offset_; }

private:
    std::int32_t aura_id_ = 0;
    float life_k_ = 1.0f;
    float speed_k_ = 1.0f;
    std::int32_t prizes_count_ = 0;
    float attack_k_ = 1.0f;
    math::Vector2<int> offset_;
};

}  // namespace kolta::verdane
