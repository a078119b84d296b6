#include "verdane/game/progress/character_skills.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "kolta/io/stream.h"
#include "verdane/game/startup/farm_paths.h"

namespace kolta::verdane {

namespace {

bool starts_with(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::string normalised(const std::string& bonus) {
    if (starts_with(bonus, "new_product_specific")) return "new_product_specific";
    if (starts_with(bonus, "attack_specific")) return "attack_specific";
    return bonus;
}

template <class Map>
const typename Map::mapped_type* find(const Map& map, const std::string& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

template <class T>
void write_map(io::OStream& s, const std::map<std::string, T>& map) {
    s << std::uint32_t(map.size());
    for (const auto& [name, value] : map) {
        if (!s.ok()) break;
        io::write_string(s, name);
        s << value;
    }
}

template <class T>
void read_map(io::IStream& s, std::map<std::string, T>& map) {
    map.clear();
    std::uint32_t count = 0;
    s >> count;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        T value{};
        io::read_string(s, name);
        s >> value;
        if (s.ok()) map[name] = value;
    }
}

}  // namespace

CharacterSkills::CharacterSkills() : CharacterSkills(skills_xml()) {}

CharacterSkills::CharacterSkills(const fw::xml::XmlNodeReader& skills) {
    if (const auto node = skills.node("character/skills")) {
        for (const auto& skill : node->children()) {
            levels_[skill->name()] = 0;
            auto& levels = table_[skill->name()];
            for (const auto& level_node : skill->children()) {
                Level& level = levels.emplace_back();
                for (const auto& bonus : level_node->children()) {
                    const auto* k = bonus->find_attribute("k");
                    if (!k) continue;
                    level[bonus->name()] = k->text_as_float();
                    limits_[bonus->name()] += k->text_as_float();
                }
            }
        }
    }
    if (const auto node = skills.node("character/skill_limits"))
        for (const auto& attribute : node->attributes()) limits_[attribute.name] = attribute.text_as_float();
}

float CharacterSkills::value(const std::string& bonus) const {
    const float* found = find(values_, bonus);
    return found ? *found : 1.0f;
}

float CharacterSkills::limit(const std::string& bonus) const {
    const float* found = find(limits_, normalised(bonus));
    return found ? *found : 0.0f;
}

float CharacterSkills::bonus_progress(const std::string& bonus) const {
    const float* accumulated = find(accumulated_, bonus);
    const float* limit = find(limits_, normalised(bonus));
    if (!accumulated || !limit || *limit == 0.0f) return 0.0f;
    return std::clamp(*accumulated / *limit, 0.0f, 1.0f);
}

bool CharacterSkills::is_bonus_maxed(const std::string& bonus) const {
    const float* accumulated = find(accumulated_, bonus);
    return accumulated && std::fabs(*accumulated - limit(bonus)) < 0.0005f;
}

int CharacterSkills::level(const std::string& skill) const {
    const int* found = find(levels_, skill);
    return found ? *found : 0;
}

bool CharacterSkills::is_max_level(const std::string& skill) const {
    const auto* levels = find(table_, skill);
    return levels && level(skill) >= static_cast<int>(levels->size());
}

bool CharacterSkills::can_raise(bool helper) const {
    for (const auto& [skill, level] : levels_) {
        if ((skill.find("helper") != std::string::npos) != helper) continue;
        const auto* levels = find(table_, skill);
        if (levels && level < static_cast<int>(levels->size())) return true;
    }
    return false;
}

void CharacterSkills::apply_bonus(const std::string& bonus, float amount) {
    if (bonus == "buy_goods" || bonus == "new_product" || starts_with(bonus, "new_product_specific")) amount = -amount;
    values_[bonus] = value(bonus) + amount;
    float& accumulated = accumulated_[bonus];
    accumulated += std::fabs(amount);
    const float most = limit(bonus);
    if (most < accumulated) {
        accumulated = most;
        if (amount > 0.0f) values_[bonus] = 1.0f + accumulated;
        if (amount < 0.0f) values_[bonus] = 1.0f - accumulated;
    }
}

void CharacterSkills::apply_level(const SkillInfo& info) {
    for (const auto& [bonus, amount] : info.next_bonuses) apply_bonus(bonus, amount);
    ++levels_[info.name];
}

void CharacterSkills::fill_skill_infos(std::map<std::string, SkillInfo>& out) const {
    out.clear();
    for (const auto& [skill, level] : levels_) {
        const auto* levels = find(table_, skill);
        if (!levels) continue;
        SkillInfo& info = out[skill];
        info.name = skill;
        info.level = level;
        info.count = static_cast<int>(levels->size());
        if (level >= info.count) continue;
        float done = 0.0f;
        std::set<std::string> names;
        for (int i = 0; i < level; ++i)
            for (const auto& [bonus, amount] : (*levels)[static_cast<std::size_t>(i)]) {
                done += amount;
                names.insert(bonus);
            }
        float after = done;
        for (const auto& [bonus, amount] : (*levels)[static_cast<std::size_t>(level)]) {
            names.insert(bonus);
            info.next_bonuses[bonus] = amount;
            after += amount;
        }
        for (std::size_t i = static_cast<std::size_t>(level) + 1; i < levels->size(); ++i)
            for (const auto& [bonus, amount] : (*levels)[i]) names.insert(bonus);
        float total = 0.0f;
        for (const auto& name : names)
            if (const float* limit = find(limits_, name)) total += *limit;
        // Bonuses without limits give no share to show.
        if (total != 0.0f) {
            info.progress_now = done / total;
            info.progress_next = after / total;
        }
        info.result_level = info.progress_next < info.progress_now ? level + 1 : level;
    }
}

void CharacterSkills::write(io::OStream& s) const {
    s << std::uint32_t(0);
    write_map(s, values_);
    write_map(s, accumulated_);
    write_map(s, levels_);
}

void CharacterSkills::read(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    read_map(s, values_);
    read_map(s, accumulated_);
    std::map<std::string, int> stored;
    read_map(s, stored);
    // Configured skills missing from the record are at level 0.
    for (auto& [skill, level] : levels_) level = 0;
    for (const auto& [skill, level] : stored) levels_[skill] = level;
}

}  // namespace kolta::verdane
