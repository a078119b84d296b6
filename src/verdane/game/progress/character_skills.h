#pragma once
// The skills of the hero and of the companion (skills whose names contain "helper"): per
// skill a list of levels, each granting amounts to named bonuses. A bonus is a factor that
// starts at 1.0 and moves by the amounts applied to it, up to its limit: the sum of what
// every level grants it, unless "character/skill_limits" names it. "buy_goods",
// "new_product" and "new_product_specific_*" lower their factor. The limits of
// "attack_specific_*" and "new_product_specific_*" are shared by every bug or plant kind.
#include <map>
#include <string>

#include "kolta/xml/xml_node_reader.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::verdane {

// One skill as the skill-up screens show it.
struct SkillInfo {
    std::string name;
    int level = 0;
    int result_level = 0;
    int count = 0;
    std::map<std::string, float> next_bonuses;
    float progress_now = 0.0f;
    float progress_next = 0.0f;
};

class CharacterSkills {
public:
    using Level = std::map<std::string, float>;

    // From the game's skills document.
    CharacterSkills();
    explicit CharacterSkills(const fw::xml::XmlNodeReader& skills);

    float value(const std::string& bonus) const;
    float limit(const std::string& bonus) const;
    float bonus_progress(const std::string& bonus) const;
    bool is_bonus_maxed(const std::string& bonus) const;
    int level(const std::string& skill) const;
    bool is_max_level(const std::string& skill) const;
    bool hero_can_raise_skill() const { return can_raise(false); }
    bool tamsel_can_raise_skill() const { return can_raise(true); }
    void apply_bonus(const std::string& bonus, float amount);
    // The info's next bonuses in name order, then one level up.
    void apply_level(const SkillInfo& info);
    void fill_skill_infos(std::map<std::string, SkillInfo>& out) const;

    // u32 version 0; values, accumulated amounts (string and float each) and levels
    // (string and i32), each a u32 count in name order. The tables and limits come from
    // configuration.
    void write(io::OStream& s) const;
    void read(io::IStream& s);

private:
    bool can_raise(bool helper) const;

    std::map<std::string, std::vector<Level>> table_;
    std::map<std::string, float> values_;
    std::map<std::string, int> levels_;
    std::map<std::string, float> limits_;
    std::map<std::string, float> accumulated_;
};

}  // namespace kolta::verdane
