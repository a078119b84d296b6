#include "verdane/quests/perk.h"

#include <algorithm>

#include "kolta/config/config_keys.h"
#include "kolta/io/stream.h"
#include "kolta/log_channels.h"
#include "kolta/string_helpers.h"
#include "kolta/text_params.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/editor/editor_value_lists.h"
#include "verdane/quests/perk_bonus.h"
#include "verdane/quests/perk_condition.h"

namespace kolta::verdane {

namespace {

// Counts from the database make one record and one database node each.
int capped(int count, const char* key, const std::string& path) {
    if (count <= Perk::max_levels_count) return count;
    channels::warning().stream() << "Perk " << path << ": " << key << " " << count << " is cut to "
                                 << Perk::max_levels_count << "\n";
    return Perk::max_levels_count;
}

}  // namespace

Perk::Perk() = default;

Perk::Perk(std::string path) : path_(std::move(path)) {}

Perk::~Perk() = default;

std::string Perk::level_path(int level) const { return path_ + "/levels/level_" + std::to_string(level); }

const Perk::LevelData* Perk::level_data(int level) const {
    const auto found = levels_.find(level);
    return found == levels_.end() ? nullptr : found->second.get();
}

void Perk::init() {
    if (game_) init_properties();
}

void Perk::init_properties() {
    if (path_.empty() || !fw::property_manager(fw::common_property_manager_id)) return;
    // A new holder drops the bindings of an earlier game.
    holder_ = std::make_shared<fw::FwPropertyHolder>(path_, fw::common_property_manager_id);
    name_ = holder_->value(
        "name", "",
        properties::make_property_value_updater<const std::string&>([this](const std::string& v) { name_ = v; }));
    holder_->int_value("levels_count", 0,
                       properties::make_property_value_updater<int>([this](int v) { set_levels_count(v); }));
    helper_perk_ = holder_->bool_value(
        "helper_perk", false, properties::make_property_value_updater<bool>([this](bool v) { helper_perk_ = v; }));
    common_desc_ = holder_->bool_value(
        "common_desc", true, properties::make_property_value_updater<bool>([this](bool v) { common_desc_ = v; }));
    if (fw::settings::config_keys().properties_perk_debug_debug_perk.get()) {
        // The level for the designer to try out; never saved.
        holder_->int_value("perk_level", level_, properties::make_property_value_updater<int>([this](int v) {
                               level_ = v;
                               style_for_designer();
                           }));
        if (properties::Properties* set = holder_->properties())
            if (properties::Property* debug = set->own_property("perk_level")) debug->set_transient(true);
    }
    style_for_designer();
}

void Perk::style_for_designer() const {
    if (!holder_) return;
    const std::string caption =
        level_ < 1 ? name_
                   : std::string(helper_perk_ ? "helper " : "hero ") + name_ + "(level=" + std::to_string(level_) + ")";
    const int number = (level_ >= 1 ? 1 : 3) + (helper_perk_ ? 1 : 0);
    style_in_property_window(holder_->path(), caption, helper_perk_ ? 0x6400 : 0xFF0000, number);
}

void Perk::set_levels_count(int count) {
    count = capped(count, "levels_count", path_);
    levels_.clear();
    levels_count_ = count;
    for (int i = 0; i <= count; ++i) {
        auto data = std::make_shared<LevelData>();
        levels_[i] = data;
        data->holder = std::make_shared<fw::FwPropertyHolder>(level_path(i), fw::common_property_manager_id);
        data->holder->int_value("bonus_count", 0, properties::make_property_value_updater<int>([this, i](int n) {
                                    set_bonus_count(n, i);
                                }));
        data->holder->int_value("condition_count", 0, properties::make_property_value_updater<int>([this, i](int n) {
                                    set_condition_count(n, i);
                                }));
    }
}

void Perk::set_bonus_count(int count, int level) {
    const auto found = levels_.find(level);
    if (found == levels_.end()) return;
    auto& bonuses = found->second->bonuses;
    bonuses.clear();
    if (count <= 0) return;
    count = capped(count, "bonus_count", path_);
    bonuses.reserve(static_cast<std::size_t>(count));
    for (int k = 1; k <= count; ++k)
        bonuses.push_back(std::make_shared<PerkBonus>(level_path(level) + "/bonus." + format_index(k), game_));
}

void Perk::set_condition_count(int count, int level) {
    const auto found = levels_.find(level);
    if (found == levels_.end()) return;
    auto& conditions = found->second->conditions;
    conditions.clear();
    if (count <= 0) return;
    count = capped(count, "condition_count", path_);
    conditions.reserve(static_cast<std::size_t>(count));
    for (int k = 1; k <= count; ++k)
        conditions.push_back(std::make_shared<Condition>(level_path(level) + "/conditions." + format_index(k), game_,
                                                         fw::common_property_manager_id));
}

bool Perk::conditions_hold(int level) const {
    const LevelData* data = level_data(level);
    if (!data) return true;
    return std::all_of(data->conditions.begin(), data->conditions.end(),
                       [](const auto& condition) { return condition->is_active(); });
}

bool Perk::can_level_up() const { return level_ < levels_count_ && conditions_hold(level_ + 1); }

void Perk::level_up() {
    if (level_ >= levels_count_) return;
    ++level_;
    if (const LevelData* data = level_data(level_))
        for (const auto& bonus : data->bonuses) bonus->apply();
    style_for_designer();
}

void Perk::apply_bonuses() const {
    for (int i = 0; i <= level_; ++i)
        if (const LevelData* data = level_data(i))
            for (const auto& bonus : data->bonuses) bonus->apply();
}

std::string Perk::name_text_path() const {
    if (name_.empty() && level_ >= levels_count_) return {};
    return "root/perks/" + name_ + "/@name";
}

std::string Perk::desc_text_path(bool next_level) const {
    if (name_.empty()) return {};
    if (next_level && level_ >= levels_count_) return {};
    if (common_desc_) return "root/perks/" + name_ + "/@desc";
    return "root/perks/" + name_ + "_" + std::to_string(level_ + (next_level ? 1 : 0)) + "/@desc";
}

std::string Perk::image_path() const { return "data/perks/" + name_; }

void Perk::fill_text_params(TextParams& params, bool next_level, bool from_level_zero) const {
    const int top = level_ + (next_level ? 1 : 0);
    const int first = from_level_zero ? 0 : top;
    PerkBonus::Sums sums;
    for (int i = first; i <= top; ++i)
        if (const LevelData* data = level_data(i))
            for (const auto& bonus : data->bonuses) bonus->describe(sums);
    for (const auto& [placeholder, sum] : sums) params.set(placeholder, sum);
    params.set(L"%level%", top);
}

void Perk::save(io::OStream& s) const { s << std::uint32_t(0) << level_; }

void Perk::load(io::IStream& s) {
    std::uint32_t version = 0;
    std::int32_t level = 0;
    s >> version;
    if (s.ok() && version != 0) {
        s.set_state(io::Stream::failbit);
        return;
    }
    s >> level;
    if (s.ok()) level_ = level;
}

}  // namespace kolta::verdane
