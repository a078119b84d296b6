#include "verdane/bouquets/trophy.h"

#include <algorithm>
#include <cstdlib>

#include "fw_game/game_helpers.h"
#include "fw_game/named_properties.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/io/array_io.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/farm/farm.h"
#include "verdane/game/progress/character_skills.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_state.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/state/saved_names.h"
#include "verdane/quests/read_actions.h"

namespace kolta::verdane {

namespace {

template <typename T, typename F>
properties::UpdaterPtr on_change(F&& f) {
    return properties::make_property_value_updater<T>(std::forward<F>(f));
}

float text_value(const std::string& text) { return static_cast<float>(std::atof(text.c_str())); }

std::string kind_of(const std::string& item) {
    std::string kind = item;
    fw_game::remove_number_suffix(kind);
    return kind;
}

// The profile counter's value; false when the profile has no such counter.
bool counter(const fw_game::NamedProperties* record, const std::string& name, int& out) {
    float value = 0.0f;
    if (!record || !record->get_float(name, value)) return false;
    out = static_cast<int>(value);
    return true;
}

bool counter(Game& game, const std::string& name, int& out) { return counter(game.user_properties(), name, out); }

int counter_or_zero(const fw_game::NamedProperties* record, const std::string& name) {
    int value = 0;
    return counter(record, name, value) ? value : 0;
}

int counter_or_zero(Game& game, const std::string& name) {
    int value = 0;
    return counter(game, name, value) ? value : 0;
}

constexpr const char* mask_path = "root/trophies/trophy_desk_pattern/@mask";

}  // namespace

const std::vector<std::string>& Trophy::bonus_kinds() {
    static const std::vector<std::string> kinds{"percent_hero_attack_bug_add",
                                                "percent_add_price_to_sell_bouquet",
                                                "percents_add_to_exp_hero_and_tamsel",
                                                "percent_chance_pour_no_water",
                                                "percent_exp_add_for_fast_actions",
                                                "percent_helper_attack_add",
                                                "percent_chance_pour_all_vegetation_helper",
                                                "percent_add_vegetation_life",
                                                "percent_decrease_price_update_veg",
                                                "percent_chance_prizes_add",
                                                "percent_flycatcher_head_speed_add",
                                                "percent_decrease_price_decoration"};
    return kinds;
}

Trophy::Trophy() = default;

Trophy::Trophy(std::string name, std::string path, std::string manager_id)
    : name_(std::move(name)), path_(std::move(path)), manager_id_(std::move(manager_id)) {
    init_properties();
}

Trophy::~Trophy() = default;

std::string Trophy::level_path(int level) const { return path_ + "/level_" + std::to_string(level); }

void Trophy::init_properties() {
    holder_.reset();
    level_holders_.clear();
    conditions_.clear();
    bonuses_.clear();
    if (manager_id_.empty() || !fw::property_manager(manager_id_)) return;
    holder_ = std::make_shared<fw::FwPropertyHolder>(path_, manager_id_);
    const auto max_level = [this](int v) { on_max_level_changed(v); };
    max_level(holder_->int_value("max_level", 0, on_change<int>(max_level)));
    const auto enabled = [this](bool v) { enabled_ = v; };
    enabled(holder_->bool_value("enabled", true, on_change<bool>(enabled)));
}

void Trophy::on_max_level_changed(int max_level) {
    // A negative count of levels is read as none above level 0.
    max_level_ = std::max(max_level, 0);
    conditions_.clear();
    level_holders_.clear();
    for (int n = 0; n <= max_level_; ++n) {
        auto conditions = std::make_shared<fw::FwPropertyHolder>(level_path(n), manager_id_);
        conditions_[n];
        const auto on_conditions = [this, n](const std::string& list) { on_conditions_changed(list, n); };
        on_conditions(conditions->value("condtions", "", on_change<const std::string&>(on_conditions)));
        auto bonuses = std::make_shared<fw::FwPropertyHolder>(level_path(n), manager_id_);
        const auto on_bonuses = [this, n](const std::string& list) { on_bonuses_changed(list, n); };
        on_bonuses(bonuses->value("bonuses", "", on_change<const std::string&>(on_bonuses)));
        level_holders_[n] = {std::move(conditions), std::move(bonuses)};
    }
}

void Trophy::on_conditions_changed(const std::string& list, int level) {
    LevelRecord& record = conditions_[level];
    record.clear();
    for (const std::string& item : split_semicolon_list(list)) {
        if (item.empty()) continue;
        fw::FwPropertyHolder node(level_path(level) + "/" + item, manager_id_);
        const std::string kind = kind_of(item);
        if (kind == "max_level_of_skill") {
            record[item] = node.value("skill_name", "");
        } else if (kind == "have_mark") {
            record[item] = node.value("mark_name", "");
        } else if (kind == "full_upgraded_farm") {
            record[item] = node.value("locations", "location_1; location_2");
        } else {
            record[item] = std::to_string(node.int_value("count", 0));
        }
    }
}

void Trophy::on_bonuses_changed(const std::string& list, int level) {
    LevelRecord& record = bonuses_[level];
    record.clear();
    for (const std::string& item : split_semicolon_list(list)) {
        if (item.empty()) continue;
        fw::FwPropertyHolder node(level_path(level) + "/" + item, manager_id_);
        record[item] = utils::float_text(node.float_value("percent", 0.0f));
    }
}

const Trophy::LevelRecord* Trophy::conditions(int level) const {
    const auto found = conditions_.find(level);
    return found == conditions_.end() ? nullptr : &found->second;
}

const Trophy::LevelRecord* Trophy::bonuses(int level) const {
    const auto found = bonuses_.find(level);
    return found == bonuses_.end() ? nullptr : &found->second;
}

bool Trophy::can_level_up(Game& game) const {
    if (!enabled_ || level_ >= max_level_) return false;
    const LevelRecord* record = conditions(level_ + 1);
    if (!record) return false;
    for (const auto& [item, parameter] : *record) {
        const std::string kind = kind_of(item);
        if (kind == "this_trophy_level") {
            const int count = std::atoi(parameter.c_str());
            if (count < 0 || level_ < count) return false;
        } else if (kind == "fast_action") {
            const int sum = counter_or_zero(game, "fast_gather") + counter_or_zero(game, "fast_pour");
            if (sum < std::atoi(parameter.c_str())) return false;
        } else if (kind == "max_level_of_skill") {
            User* user = game.user();
            if (!user || !user->skills().is_max_level(parameter)) return false;
        } else if (kind == "have_mark") {
            if (!game.have_mark(parameter)) return false;
        } else if (kind == "full_upgraded_farm") {
            for (const std::string& location : split_semicolon_list(parameter)) {
                if (location.empty()) continue;
                if (!game.have_town(location) || !game.has_farm(location)) return false;
                if (!game.farm(location)->fully_upgraded()) return false;
            }
        } else {
            int value = 0;
            if (!counter(game, kind, value) || value < std::atoi(parameter.c_str())) return false;
        }
    }
    return true;
}

bool Trophy::level_up(Game& game) {
    if (!can_level_up(game)) return false;
    ++level_;
    apply_bonuses(level_, game);
    return true;
}

void Trophy::apply_bonuses(int level, Game& game) const {
    if (!enabled_) return;
    const LevelRecord* record = bonuses(level);
    if (!record) return;
    const auto& kinds = bonus_kinds();
    for (const auto& [item, value] : *record) {
        const std::string kind = kind_of(item);
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) continue;
        game.state().bonuses.add_trophy(kind, text_value(value));
    }
}

const TextParams& Trophy::progress_params(Game& game) { return progress_params(game.user_properties()); }

const TextParams& Trophy::progress_params(const fw_game::NamedProperties* counters) {
    progress_params_.clear();
    const LevelRecord* record = conditions(level_ + 1);
    if (!record) return progress_params_;
    for (const auto& [item, parameter] : *record) {
        std::wstring mask = L"%current% / %need%";
        if (fw::Skin* skin = fw::skin()) {
            if (!skin->exists(mask_path)) skin->set_text(mask_path, mask);
            mask = skin->get_text(mask_path);
        }
        const std::string kind = kind_of(item);
        if (kind == "max_level_of_skill") continue;
        const int current = kind == "fast_action"
                                ? counter_or_zero(counters, "fast_gather") + counter_or_zero(counters, "fast_pour")
                                : counter_or_zero(counters, kind);
        const int need = std::atoi(parameter.c_str());
        TextParams values;
        values.set(L"%current%", delimiter_int(current));
        values.set(L"%need%", delimiter_int(need));
        values.apply(mask);
        progress_params_.set(L"%count%", mask);
    }
    return progress_params_;
}

const TextParams& Trophy::bonus_params() {
    bonus_params_.clear();
    float sum = 0.0f;
    for (int n = 0; n <= level_; ++n) {
        if (const LevelRecord* record = bonuses(n))
            for (const auto& [item, value] : *record) sum += text_value(value);
    }
    bonus_params_.set(L"%bonus_percent%", delimiter_int(static_cast<int>(sum * 100.0f + 0.5f)));
    return bonus_params_;
}

void Trophy::save(io::OStream& s) const {
    s << std::uint32_t(0);
    io::write_string(s, name_);
    io::write_string(s, path_);
    io::write_string(s, manager_id_);
    s << level_;
}

void Trophy::load(io::IStream& s) {
    std::uint32_t version = 0;
    std::string name;
    std::string path;
    std::string manager_id;
    std::int32_t level = 0;
    s >> version;
    io::read_string(s, name);
    io::read_string(s, path);
    io::read_string(s, manager_id);
    s >> level;
    if (!s.ok()) return;
    if (!is_plain_name(name) || !is_saved_property_path(path) || !is_plain_name(manager_id)) {
        s.set_state(io::Stream::failbit);
        return;
    }
    name_ = std::move(name);
    path_ = std::move(path);
    manager_id_ = std::move(manager_id);
    level_ = level;
    init_properties();
}

}  // namespace kolta::verdane
