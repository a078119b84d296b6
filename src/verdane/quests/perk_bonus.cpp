#include "verdane/quests/perk_bonus.h"

#include <algorithm>
#include <cstring>

#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"
#include "verdane/editor/editor_value_lists.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_state.h"

namespace kolta::verdane {

namespace {

// Which property holds a kind's number.
enum class ValueKey { exp_percents, percents, count, level_add };

struct Kind {
    const char* name;
    ValueKey key;
};

constexpr Kind kind_table[] = {
    {"add_exp_per", ValueKey::exp_percents},
    {"add_bug_items_per", ValueKey::percents},
    {"add_trade_bonus_per", ValueKey::percents},
    {"add_product_capacity_per", ValueKey::percents},
    {"add_count_ridges", ValueKey::count},
    {"add_count_bouquets", ValueKey::count},
    {"add_prizes_bonus_per", ValueKey::percents},
    {"add_prizes_chance_per", ValueKey::percents},
    {"percent_critical_hero_add", ValueKey::percents},
    {"percent_critical_helper_add", ValueKey::percents},
    {"percent_produce_on_pour_hero", ValueKey::percents},
    {"percent_produce_on_pour_helper", ValueKey::percents},
    {"percent_upgrade_veg_on_pour_hero", ValueKey::percents},
    {"percent_upgrade_veg_on_pour_helper", ValueKey::percents},
    {"percent_chance_pour_all_vegetation_hero", ValueKey::percents},
    {"percent_chance_pour_all_vegetation_helper", ValueKey::percents},
    {"percent_chance_pour_no_water", ValueKey::percents},
    {"percent_chance_multiple_exp_hero", ValueKey::percents},
    {"percent_chance_multiple_exp_helper", ValueKey::percents},
    {"percent_helper_speed_on_attack_bug", ValueKey::percents},
    {"percent_helper_attack_speed", ValueKey::percents},
    {"level_helper_geather_prizes", ValueKey::level_add},
    {"percent_helper_speed_add", ValueKey::percents},
    {"percent_helper_fire_attack_add", ValueKey::percents},
    {"percent_hero_stun_bug", ValueKey::percents},
    {"percent_helper_stun_bug", ValueKey::percents},
    {"percent_hero_stun_time_add", ValueKey::percents},
    {"percent_helper_stun_time_add", ValueKey::percents},
    {"add_exp_per_helper", ValueKey::exp_percents},
    {"percent_chance_sell_bouquet_2_price", ValueKey::percents},
    {"percent_chance_buy_items_cheap", ValueKey::percents},
    {"perk_quest_level", ValueKey::level_add},
    {"percent_time_waiting_geather_magic", ValueKey::percents},
    {"perk_geather_magic_level", ValueKey::level_add},
    {"perk_combo_attack_level", ValueKey::level_add},
    {"percent_decreas_time_to_tamsel_candle", ValueKey::percents},
    {"percent_increas_time_tamsel_candle_effect", ValueKey::percents},
};

const Kind* find_kind(const std::string& name) {
    for (const Kind& kind : kind_table)
        if (name == kind.name) return &kind;
    return nullptr;
}

bool is_fraction(ValueKey key) { return key == ValueKey::exp_percents || key == ValueKey::percents; }

// What the property window offers for a bonus's "type": the 37 kinds in table order.
class PerkBonusStringListPropertyValueSelecter : public EditorNamesListSelecter {
public:
    PerkBonusStringListPropertyValueSelecter() : EditorNamesListSelecter({&PerkBonus::kinds()}) {}
};

}  // namespace

const std::vector<std::string>& PerkBonus::kinds() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> names;
        for (const Kind& kind : kind_table) names.emplace_back(kind.name);
        return names;
    }();
    return all;
}

PerkBonus::PerkBonus(std::string path, Game* game) : game_(game) {
    if (!fw::property_manager(fw::common_property_manager_id)) return;
    holder_ = std::make_unique<fw::FwPropertyHolder>(path, fw::common_property_manager_id);
    if (properties::PropertyValueSelecters* selecters = properties::property_value_selecters()) {
        static const auto kinds = std::make_shared<PerkBonusStringListPropertyValueSelecter>();
        selecters->set(holder_->path(), "type", kinds);
    }
    holder_->value("type", "",
                   properties::make_property_value_updater<const std::string&>(
                       [this](const std::string& type) { set_type(type); }));
}

PerkBonus::~PerkBonus() = default;

void PerkBonus::hide_property(const std::string& name) {
    if (!holder_ || !holder_->properties()) return;
    if (properties::Property* property = holder_->properties()->property(name)) property->set_transient(true);
}

void PerkBonus::set_type(const std::string& type) {
    type_ = type;
    if (!holder_) return;
    const Kind* kind = find_kind(type_);
    const auto bind = [this, kind](const char* name, ValueKey key) {
        if (!kind || kind->key != key) {
            hide_property(name);
            return;
        }
        // The updater applies only while the kind still reads this key.
        const auto reads_key = [this, key] {
            const Kind* now = find_kind(type_);
            return now && now->key == key;
        };
        if (is_fraction(key)) {
            percents_ = holder_->float_value(name, 0.0f,
                                             properties::make_property_value_updater<float>([this, reads_key](float v) {
                                                 if (reads_key()) percents_ = v;
                                             }));
        } else {
            count_ = holder_->int_value(name, 0, properties::make_property_value_updater<int>([this, reads_key](int v) {
                                            if (reads_key()) count_ = v;
                                        }));
        }
        if (properties::Property* p = holder_->properties() ? holder_->properties()->own_property(name) : nullptr)
            if (p->is_transient()) p->set_transient(false);
    };
    bind("exp_percents", ValueKey::exp_percents);
    bind("percents", ValueKey::percents);
    bind("count", ValueKey::count);
    bind("level_add", ValueKey::level_add);
    if (!type_.empty()) style_in_property_window(holder_->path(), type_, 0x6400, 0);
}

void PerkBonus::apply() const {
    if (!game_) return;
    const Kind* kind = find_kind(type_);
    if (!kind) return;
    game_->state().bonuses.add_perk(type_, is_fraction(kind->key) ? percents_ : 0.0f,
                                    is_fraction(kind->key) ? 0 : count_);
}

void PerkBonus::describe(Sums& sums) const {
    const Kind* kind = find_kind(type_);
    if (!kind) return;
    const int part = is_fraction(kind->key) ? static_cast<int>(percents_ * 100.0f + 0.5f) : count_;
    sums[L"%" + to_wstring(type_) + L"%"] += part;
}

}  // namespace kolta::verdane
