#include "verdane/bouquets/decoration.h"

#include "kolta/io/stream.h"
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
    read_node();
    level_ = fw::FwPropertyHolder(path_, fw::common_property_manager_id).int_value("level", 0);
}

void Decoration::read_node() {
    fw::FwPropertyHolder node(path_, fw::common_property_manager_id);
    name_ = node.value("name", "");
    max_level_ = node.int_value("max_level", 0);
    system_ = node.bool_value("system", false);
    level_bonuses_.clear();
    for (int level = 1; level <= max_level_; ++level) {
        fw::FwPropertyHolder bonuses(path_ + "/level_" + std::to_string(level), fw::common_property_manager_id);
        set_bonuses(level, parse_bonuses(bonuses.value("bonuses", "")));
    }
}

void Decoration::save(io::OStream& s) const {
    s << std::uint32_t(0);
    io::write_string(s, path_);
    s << std::int32_t(level_);
}

void Decoration::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    io::read_string(s, path_);
    std::int32_t level = 0;
    s >> level;
    if (!s.ok()) return;
    if (fw::property_manager(fw::common_property_manager_id) && !path_.empty()) read_node();
    level_ = level;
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
