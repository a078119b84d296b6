#include "verdane/quests/read_actions.h"

#include <locale>
#include <mutex>
#include <sstream>

#include "fw_game/game_helpers.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "kolta/string_helpers.h"
#include "platform/c_locale.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/editor/editor_value_lists.h"

namespace kolta::verdane {
namespace {

// text: as written (default empty unless given); int, float: numbers (default 0);
// flag: text defaulting to "true", true only when it is exactly "true"; bool: defaults
// to true, true when the text begins with "true".
enum class KeyType { text, int_value, float_value, flag, bool_value };

struct ActionKey {
    const char* key;
    KeyType type;
    const char* fallback = "";
    // The record's key when it differs from the node's.
    const char* record_key = nullptr;
    // Design mode offers these choices for the key.
    const char* choices = nullptr;
};

struct ActionKind {
    const char* kind;
    std::vector<ActionKey> keys;
};

constexpr KeyType text = KeyType::text;
constexpr KeyType int_value = KeyType::int_value;
constexpr KeyType float_value = KeyType::float_value;
constexpr KeyType flag = KeyType::flag;
constexpr KeyType bool_value = KeyType::bool_value;

constexpr const char* quest_statuses = "quest_status_done; quest_status_debug; quest_status_none; quest_status_active";

// Compared in this order.
const std::vector<ActionKind>& catalogue() {
    static const std::vector<ActionKind> kinds = {
        {"set_mark", {{"name", text}}},
        {"set_disabled_dead_anim_on_quest", {{"bugs", text}, {"location", text, "location_1"}}},
        {"reset_disabled_dead_anim_on_quest", {{"bugs", text}, {"location", text, "location_1"}}},
        {"reset_mark", {{"name", text}}},
        {"start_mini_game", {{"name", text}}},
        {"enable_bug_item", {{"item", text}, {"count", int_value}}},
        {"reset_bug_item", {{"item", text}}},
        {"add_exp", {{"count", int_value}}},
        {"add_exp_helper", {{"count", int_value}}},
        {"add_items", {{"name", text}, {"count", int_value}, {"location", text}}},
        {"remove_items", {{"name", text}, {"count", int_value}, {"location", text}}},
        {"set_money", {{"count", int_value}}},
        {"set_pests_key", {{"key", text}}},
        {"set_waves_name_key", {{"key", text}}},
        {"set_quest_group_id", {{"id", text}, {"location", text}}},
        {"enable_farm", {{"name", text}}},
        {"enable_town", {{"name", text}}},
        {"disable_farm", {{"name", text}}},
        {"disable_town", {{"name", text}}},
        {"store_state", {{"id", text}}},
        {"restore_state", {{"id", text}}},
        {"add_weapon", {{"name", text}}},
        {"start_script_func", {{"name", text}}},
        {"start_script_text", {{"script_text", text}}},
        {"enable_helper", {}},
        {"disable_helper", {}},
        {"clear_bouquets", {}},
        {"save_first_dieing_vegetation", {}},
        {"remove_all_vegetations", {}},
        {"start_day", {}},
        {"brake_day_loop", {}},
        {"close_app", {}},
        {"remove_vegetation", {{"name", text}}},
        {"add_vegetation", {{"name", text}}},
        {"enable_buy_vegetation", {{"name", text}}},
        {"disable_buy_vegetation", {{"name", text}}},
        {"reset_delay", {{"id", text}}},
        {"enable_buy_water", {{"enable", flag}}},
        {"set_grab_product_mark_mode", {{"value", flag, "", "enable"}}},
        {"enable_manual_work", {{"enable", flag}}},
        {"set_tamsel_fire", {{"value", flag}}},
        {"set_geather_magic", {{"value", flag}}},
        {"set_helper_grab", {{"veg_name", text}, {"value", flag}}},
        {"auto_go_to_town", {}},
        {"set_barrels", {{"count", int_value}}},
        {"set_boxes", {{"count", int_value}}},
        {"set_ridges", {{"installed", int_value}, {"not_installed", int_value}}},
        {"set_no_bugs", {{"count", int_value}}},
        {"add_shop_items", {{"name", text}, {"count", int_value}}},
        {"set_enciting_mode", {{"enable", flag}}},
        {"set_enciting_mode_radius", {{"radius", float_value}, {"enable", flag}}},
        {"set_farm_day_loop", {{"value", flag}}},
        {"save_farm", {{"id", text}}},
        {"load_farm", {{"id", text}}},
        {"play_music_playlist", {{"play_list_name", text}, {"play_type", text, "random", nullptr, "random; next"}}},
        {"load_money", {{"id", text}}},
        {"load_add_money", {{"id", text}}},
        {"set_quest_status_by_path",
         {{"quest_path", text}, {"location", text}, {"quest_status", text, "", nullptr, quest_statuses}}},
        {"quest_enable_by_path", {{"quest_path", text}, {"location", text}}},
        {"quest_disable_by_path", {{"quest_path", text}, {"location", text}}},
        {"save_money", {{"id", text}}},
        {"start_dialog_path", {{"name", text}, {"quest_path", text, "", "q_path"}, {"screen", text}, {"location", text}}},
        {"complete_task_path", {{"path", text}, {"location", text}}},
        {"set_bouquets_count", {{"count", int_value}, {"location", text}}},
        {"debug_message", {{"text", text}}},
        {"win_game", {{"end_game", bool_value}}},
        {"win_game_no_total_money", {{"end_game", bool_value}}},
        {"set_decoration_level", {{"name", text}, {"location", text}, {"level", int_value}}},
        {"set_boss_bug", {{"boss_name", text}}},
        {"start_tutorial", {{"name", text}}},
        {"start_tutorial_force", {{"name", text}}},
        {"start_task_path", {{"name", text}, {"path", text}, {"location", text}}},
        {"set_no_producing_flowers_mode", {{"enable", bool_value}, {"location", text}}},
        {"set_no_want_water_flowers_mode", {{"enable", bool_value}, {"location", text}}},
        {"set_no_price_bouquets_mode", {{"enable", bool_value}, {"location", text}}},
        {"pause", {}},
        {"unpause", {}},
        {"show_town_decoration", {{"location", text}, {"name", text}, {"show_time", float_value}}},
        {"hide_town_decoration", {{"location", text}, {"hide_time", float_value}, {"name", text}}},
    };
    return kinds;
}

const ActionKind* find_kind(const std::string& kind) {
    for (const ActionKind& entry : catalogue()) {
        if (kind == entry.kind) return &entry;
    }
    return nullptr;
}

std::shared_ptr<fw::FwPropertyHolder> shared_holder(const std::string& path, const std::string& manager_id) {
    fw::PropertyManagerSelecter* selecter = fw::PropertyManagerSelecter::instance();
    if (!selecter || !selecter->manager(manager_id)) return nullptr;
    return selecter->holder(path, manager_id);
}

std::unique_ptr<fw::FwPropertyHolder> own_holder(const std::string& path, const std::string& manager_id) {
    fw::PropertyManagerSelecter* selecter = fw::PropertyManagerSelecter::instance();
    if (!selecter || !selecter->manager(manager_id)) return nullptr;
    return std::make_unique<fw::FwPropertyHolder>(path, manager_id);
}

std::string read_text(fw::FwPropertyHolder* holder, const std::string& key, const std::string& fallback) {
    return holder ? holder->value(key, fallback) : fallback;
}

void read_key(const ActionKey& key, fw::FwPropertyHolder* holder, fw_game::NamedProperties& record) {
    const std::string record_key = key.record_key ? key.record_key : key.key;
    switch (key.type) {
        case KeyType::text:
            utils::put_string(record, record_key, read_text(holder, key.key, key.fallback));
            break;
        case KeyType::int_value:
            utils::put_int(record, record_key, holder ? holder->int_value(key.key, 0) : 0);
            break;
        case KeyType::float_value:
            utils::put_float(record, record_key, holder ? holder->float_value(key.key, 0.0f) : 0.0f);
            break;
        case KeyType::flag:
            utils::put_bool(record, record_key, read_text(holder, key.key, "true") == "true");
            break;
        case KeyType::bool_value:
            utils::put_bool(record, record_key, read_text(holder, key.key, "true").starts_with("true"));
            break;
    }
    if (key.choices && holder) properties::register_choice_list(holder->path(), key.key, key.choices);
}

}  // namespace

namespace utils {

std::string int_text(int value) {
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << value;
    return stream.str();
}

std::string float_text(float value) { return platform::format_c("%0.2f", static_cast<double>(value)); }

std::string bool_text(bool value) { return value ? "true" : "false"; }

void put_string(fw_game::NamedProperties& record, const std::string& key, const std::string& value) {
    record.parameters[key] = value;
}

void put_int(fw_game::NamedProperties& record, const std::string& key, int value) {
    record.parameters[key] = int_text(value);
}

void put_float(fw_game::NamedProperties& record, const std::string& key, float value) {
    record.parameters[key] = float_text(value);
}

void put_bool(fw_game::NamedProperties& record, const std::string& key, bool value) {
    record.parameters[key] = bool_text(value);
}

const std::vector<std::string>& action_kinds() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const ActionKind& entry : catalogue()) list.emplace_back(entry.kind);
        return list;
    }();
    return names;
}

void read_actions(const std::string& actions, const std::string& path, std::string manager_id, fw::ActionList& out) {
    properties::PropertyValueSelecters* selecters = properties::property_value_selecters();
    if (selecters) selecters->set(path, "actions", ActionsPropertyValueSelecter::instance());
    out.clear();
    for (const std::string& id : split_semicolon_list(actions)) {
        if (id.empty()) continue;
        const std::string node_path = path + "/" + id;
        const std::shared_ptr<fw::FwPropertyHolder> holder = shared_holder(node_path, manager_id);
        std::string kind = id;
        fw_game::remove_number_suffix(kind);
        auto record = std::make_shared<fw_game::NamedProperties>(kind);
        const ActionKind* entry = find_kind(kind);
        if (entry) {
            for (const ActionKey& key : entry->keys) read_key(key, holder.get(), *record);
        }
        put_float(*record, "action_delay", holder ? holder->float_value("action_delay", 0.0f) : 0.0f);
        const std::string conditions_path = node_path + "/conditions";
        const std::unique_ptr<fw::FwPropertyHolder> conditions = own_holder(conditions_path, manager_id);
        if (selecters) selecters->set(conditions_path, "conditions", ConditionsPropertyValueSelecter::instance());
        put_string(*record, "conditions", read_text(conditions.get(), "conditions", ""));
        put_string(*record, "conditions_prop_base", conditions_path);
        put_string(*record, "prop_base", node_path);
        put_string(*record, "property_manager_id", manager_id);
        if (entry) out.push_back(std::move(record));
    }
}

}  // namespace utils

bool set_mark_to_vd_loader(const std::string& type, fw::FwPropertyHolder& holder, fw_game::NamedProperties& record) {
    if (type != "set_mark_to_vd") return false;
    utils::put_string(record, "mark_name", holder.value("mark_name", ""));
    return true;
}

void add_farm_scene_action_types(std::vector<std::string>& types) {
    types.emplace_back("set_mark_to_vd");
    types.emplace_back("exit_to_vd");
}

void list_farm_scene_action_types_once() {
    static std::once_flag once;
    std::call_once(once, [] { fw_game::lw_engine::add_action_types_lister(add_farm_scene_action_types); });
}

}  // namespace kolta::verdane
