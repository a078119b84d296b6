#include "verdane/quests/perk_condition.h"

#include <algorithm>
#include <initializer_list>

#include "kolta/log_channels.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"
#include "verdane/editor/editor_value_lists.h"
#include "verdane/farm/farm.h"
#include "verdane/game/profiles/difficult_settings.h"
#include "verdane/game/state/game.h"
#include "verdane/game/items/inventory_item.h"
#include "verdane/game/items/inventory_manager.h"
#include "verdane/game/progress/level_ups.h"
#include "verdane/game/profiles/user.h"
#include "verdane/quests/perk.h"

namespace kolta::verdane {

namespace {

// The groups of kinds that share keys, in the order their keys are bound.
enum Group {
    flag_group,
    mark_group,
    quality_group,
    skill_group,
    items_group,
    level_group,
    difficulty_group,
    perk_group,
    group_count
};

bool in_group(const std::string& type, int group) {
    const auto any = [&](std::initializer_list<const char*> kinds) {
        return std::any_of(kinds.begin(), kinds.end(), [&](const char* kind) { return type == kind; });
    };
    switch (group) {
        // The two magic kinds compare with "have_skill" as well: without it they could
        // only ever compare with false.
        case flag_group:
            return type.empty() || any({"helper_fire_magic", "hero_gather_magic"});
        case mark_group:
            return any({"have_mark", "not_have_mark"});
        case quality_group:
            return type == "max_farm_quality";
        case skill_group:
            return type == "skill";
        case items_group:
            return any({"have_items", "decoration"});
        case level_group:
            return any({"level", "level_tamsel"});
        case difficulty_group:
            return type == "difficulty";
        case perk_group:
            return type == "perk_level";
        default:
            return false;
    }
}

// What the property window offers for a condition's "type".
class ConditionStringListPropertyValueSelecter : public EditorNamesListSelecter {
public:
    ConditionStringListPropertyValueSelecter() : EditorNamesListSelecter({&kinds()}) {}

    static const std::vector<std::string>& kinds() {
        static const std::vector<std::string> names{
            "have_mark", "not_have_mark", "max_farm_quality", "skill",        "level",          "level_tamsel",
            "perk_level", "difficulty",   "have_items",       "decoration",   "helper_fire_magic", "hero_gather_magic",
        };
        return names;
    }
};

// The names of the user's perks, in list order. A perk whose definition is not read yet
// gives the name its database holds.
std::string perk_names(const Game* game) {
    std::string names;
    const User* player = game ? game->user() : nullptr;
    if (!player) return names;
    const properties::PropertyManager* common = fw::property_manager(fw::common_property_manager_id);
    for (const auto& perk : player->perks()) {
        std::string name = perk->name();
        if (name.empty() && common)
            if (const properties::Properties* set = common->properties(perk->path()))
                if (const properties::Property* stored = set->property("name")) name = stored->value();
        if (name.empty()) continue;
        if (!names.empty()) names += "; ";
        names += name;
    }
    return names;
}

}  // namespace

Condition::Condition(std::string path, Game* game, const std::string& manager_id)
    : path_(std::move(path)), game_(game) {
    if (!fw::property_manager(manager_id)) return;
    holder_ = std::make_unique<fw::FwPropertyHolder>(path_, manager_id);
    if (properties::PropertyValueSelecters* selecters = properties::property_value_selecters()) {
        static const auto kinds = std::make_shared<ConditionStringListPropertyValueSelecter>();
        selecters->set(holder_->path(), "type", kinds);
    }
    holder_->value("type", "",
                   properties::make_property_value_updater<const std::string&>(
                       [this](const std::string& type) { set_type(type); }));
}

Condition::~Condition() = default;

bool Condition::kind_uses(int group) const { return in_group(type_, group); }

void Condition::hide_property(const std::string& name) {
    if (!holder_ || !holder_->properties()) return;
    if (properties::Property* property = holder_->properties()->property(name)) property->set_transient(true);
}

void Condition::set_type(const std::string& type) {
    type_ = type;
    if (!holder_) return;
    // Each key's updater applies only while its kind is the current one, so a key of an
    // earlier kind edited later does not overwrite the field.
    const auto text = [this](const char* key, int group, std::string& field) {
        if (!in_group(type_, group)) {
            hide_property(key);
            return;
        }
        field = holder_->value(
            key, "",
            properties::make_property_value_updater<const std::string&>([this, group, &field](const std::string& v) {
                if (kind_uses(group)) field = v;
            }));
        if (properties::Property* p = holder_->properties() ? holder_->properties()->own_property(key) : nullptr)
            if (p->is_transient()) p->set_transient(false);
    };
    const auto number = [this](const char* key, int group) {
        if (!in_group(type_, group)) {
            hide_property(key);
            return;
        }
        value_ = holder_->int_value(key, 0, properties::make_property_value_updater<int>([this, group](int v) {
                                        if (kind_uses(group)) value_ = v;
                                    }));
        if (properties::Property* p = holder_->properties() ? holder_->properties()->own_property(key) : nullptr)
            if (p->is_transient()) p->set_transient(false);
    };
    if (in_group(type_, flag_group)) {
        flag_ = holder_->bool_value("have_skill", true, properties::make_property_value_updater<bool>([this](bool v) {
                                        if (kind_uses(flag_group)) flag_ = v;
                                    }));
    } else {
        hide_property("have_skill");
    }
    // The designer picks a skill, a difficulty or a perk from a list.
    const auto offer = [this](const char* key, int group, const std::string& choices) {
        if (in_group(type_, group)) properties::register_choice_list(holder_->path(), key, choices);
    };
    const bool design = properties::property_value_selecters() != nullptr;
    text("mark", mark_group, param_);
    number("quality", quality_group);
    offer("skill_name", skill_group, "farm; attack; trade; helper_pour; helper_product; helper_attack");
    text("skill_name", skill_group, param_);
    number("skill_value", skill_group);
    text("item_name", items_group, param_);
    number("level_count", items_group);
    text("location", items_group, location_);
    number("level", level_group);
    offer("difficulty", difficulty_group, "casual; hardcore");
    text("difficulty", difficulty_group, param_);
    if (design) offer("perk_name", perk_group, perk_names(game_));
    text("perk_name", perk_group, param_);
    number("perk_level", perk_group);
    if (!type_.empty()) style_in_property_window(holder_->path(), type_, 0xFF0000, 1);
}

bool Condition::have_items() const {
    if (location_.empty()) return true;
    if (!game_->have_farm(location_)) return false;
    if (param_.empty()) return true;
    if (param_ == "money") return game_->money() >= value_;
    std::shared_ptr<InventoryItem> item = game_->create_item(param_);
    if (!item) return false;
    const int count = item->has_own_count() ? item->own_count() : game_->inventory_manager(*item).items_count(*item);
    return count >= value_;
}

bool Condition::is_active() const {
    if (!game_) return false;
    Game& game = *game_;
    if (type_ == "have_mark") return game.have_mark(param_);
    if (type_ == "not_have_mark") return !game.have_mark(param_);
    if (type_ == "max_farm_quality") {
        if (!game.have_farm(game.current_location())) return false;
        Farm* farm = game.current_farm();
        return farm && farm->max_quality() >= value_;
    }
    if (type_ == "skill") return param_.empty() || game.skill_level(param_) >= value_;
    if (type_ == "level") return game.hero_level() >= value_;
    if (type_ == "level_tamsel") return game.tamsel_level() >= value_;
    if (type_ == "perk_level") {
        if (param_.empty()) return true;
        const std::shared_ptr<Perk> perk = level_ups::find_perk(game, param_);
        if (!perk) {
            channels::warning().stream() << "Perk:" << param_ << " not found\n";
            return false;
        }
        return perk->level() >= value_;
    }
    if (type_ == "difficulty") return param_.empty() || param_ == difficult_name(game.difficulty());
    if (type_ == "decoration") {
        if (location_.empty()) return true;
        if (!game.have_farm(location_)) return false;
        Farm* farm = game.current_farm();
        if (!farm) return false;
        const int level = farm->decoration_level(param_);
        return level == -1 || level >= value_;
    }
    if (type_ == "have_items") return have_items();
    if (type_ == "helper_fire_magic") {
        const User* user = game.user();
        return (user && user->tamsel_fire()) == flag_;
    }
    if (type_ == "hero_gather_magic") {
        const User* user = game.user();
        return (user && user->gather_magic()) == flag_;
    }
    return false;
}

}  // namespace kolta::verdane
