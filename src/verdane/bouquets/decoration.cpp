#include "verdane/bouquets/decoration.h"

#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/farm/farm.h"

namespace kolta::verdane {

namespace {

// "name=value; name=value".
std::vector<Decoration::Bonus> parse_bonuses(const std::string& text) {
    std::vector<Decoration::Bonus> bonuses;
    for (const auto& piece : split_semicolon_list(text)) {
        const auto equals = piece.find('=');
        if (equals == std::string::npos) continue;
        try {
            bonuses.emplace_back(piece.substr(0, equals), std::stof(piece.substr(equals + 1)));
        } catch (const std::exception&) {
        }
    }
    return bonuses;
}

}  // namespace

Decoration::Decoration(const std::string& path, const std::string& location, Game* game) : path_(path), game_(game) {
    if (!fw::property_manager(fw::common_property_manager_id)) return;
    fw::FwPropertyHolder node(path, fw::common_property_manager_id);
    name_ = node.value("name", "");
    max_level_ = node.int_value("max_level", 0);
    system_ = node.bool_value("system", false);
    for (int level = 1; level <= max_level_; ++level) {
        fw::FwPropertyHolder bonuses(path + "/level_" + std::to_string(level), fw::common_property_manager_id);
        set_bonuses(level, parse_bonuses(bonuses.value("bonuses", "")));
    }
    level_ = node.int_value("level", 0);
}

const std::vector<Decoration::Bonus>& Decoration::bonuses(int level) const {
    static const std::vector<Bonus> none;
    if (level < 1 || level > static_cast<int>(level_bonuses_.size())) return none;
    return level_bonuses_[static_cast<std::size_t>(level - 1)];
}

void Decoration::set_bonuses(int level, std::vector<Bonus> bonuses) {
    if (level < 1) return;
    if (static_cast<int>(level_bonuses_.size()) < level) level_bonuses_.resize(static_cast<std::size_t>(level));
    level_bonuses_[static_cast<std::size_t>(level - 1)] = std::move(bonuses);
    max_level_ = std::max(max_level_, level);
}

void Decoration::set_level(int level, Farm* farm) {
    level_ = level;
    if (!farm) return;
    for (const auto& [name, value] : bonuses(level))
        if (float* sum = farm->bonuses()->field(name)) *sum += value;
}

}  // namespace kolta::verdane
