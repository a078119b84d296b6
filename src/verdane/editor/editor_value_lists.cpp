#include "verdane/editor/editor_value_lists.h"

#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/game/common.h"
#include "properties/property_wnd.h"
#include "verdane/quests/read_actions.h"

namespace kolta::verdane {

namespace editor_lists {

const std::vector<std::string>& actions() {
    static const std::vector<std::string> names{
        "set_mark", "reset_mark", "enable_bug_item", "reset_bug_item", "add_exp", "add_exp_helper", "add_items",
        "remove_items", "set_money", "set_pests_key", "set_waves_name_key", "set_quest_group_id", "enable_farm",
        "enable_town", "disable_farm", "disable_town", "store_state", "restore_state", "set_mark", "add_weapon",
        "reset_mark", "enable_helper", "disable_helper", "clear_bouquets", "remove_all_vegetations",
        "remove_vegetation", "add_vegetation", "enable_buy_vegetation", "disable_buy_vegetation", "reset_delay",
        "enable_buy_water", "enable_manual_work", "set_helper_grab", "auto_go_to_town", "set_barrels",
        "set_boxes", "set_ridges", "set_no_bugs", "add_shop_items", "set_enciting_mode",
        "set_enciting_mode_radius", "set_farm_day_loop", "save_farm", "load_farm", "load_money",
        "load_add_money", "save_money", "set_quest_status_by_path", "quest_enable_by_path", "start_dialog_path",
        "complete_task_path", "debug_message", "set_quest_group_id", "reset_delay", "store_state",
        "restore_state", "save_farm", "save_money", "load_money", "load_add_money", "load_farm",
        "brake_day_loop", "start_day", "quest_disable_by_path", "set_geather_magic", "set_tamsel_fire",
        "set_decoration_level", "set_boss_bug", "set_bouquets_count", "start_tutorial", "start_tutorial_force",
        "start_task_path", "set_no_producing_flowers_mode", "set_no_want_water_flowers_mode", "pause",
        "unpause", "set_no_price_bouquets_mode", "save_first_dieing_vegetation", "set_grab_product_mark_mode",
        "start_mini_game", "start_script_func", "start_script_text", "play_music_playlist", "win_game",
        "close_app", "set_disabled_dead_anim_on_quest", "reset_disabled_dead_anim_on_quest",
        "show_town_decoration", "hide_town_decoration",
    };
    return names;
}

const std::vector<std::string>& sub_quest_actions() {
    static const std::vector<std::string> names{
        "enable_sub_quest", "disable_sub_quest", "enable_this_quest", "disable_this_quest", "enable_quest",
        "disable_quest", "set_sub_quest_status", "set_this_quest_status", "set_quest_status",
    };
    return names;
}

const std::vector<std::string>& holder_actions() {
    static const std::vector<std::string> names{
        "reg_quest_on_holder", "start_dialog", "start_task", "do_select", "start_root_task",
        "complete_root_task", "complete_task", "start_root_dialog", "set_this_quest_status",
        "set_root_quest_status",
    };
    return names;
}

const std::vector<std::string>& conditions() {
    static const std::vector<std::string> names{
        "have_marks", "have_not_marks", "have_items", "have_not_items", "day_delay", "bouqets_selled_counts",
        "have_empty_ridge", "have_not_empty_ridge", "quest_status", "in_town", "in_farm", "have_vegetations",
        "have_not_vegetations", "in_buy_veg_screen", "ridge_has_vegetation", "ridge_has_not_vegetation",
        "in_level_up_screen", "in_perks_screen", "can_complete_task_path", "cant_complete_task_path",
        "quest_status", "in_screen", "not_in_screen", "have_bug", "have_prize_item", "have_vetation_want_water",
        "have_product_on_vegetation", "can_level_up", "can_level_up_tamsel", "have_dieing_vegetation",
        "water_is_full", "water_is_not_full", "have_not_vegetations_all_from_list",
        "have_vegetations_all_from_list", "have_vegetations_count_from_list", "have_decoration_level",
        "killed_vegs_counts", "have_tamsel", "script_function", "have_dropped_bug_item", "need_sell_flowers",
        "script_fucntion_text", "is_survey", "have_global_shop_item",
    };
    return names;
}

const std::vector<std::string>& task_conditions() {
    static const std::vector<std::string> names{
        "can_complete_task", "can_complete_task_root", "cant_complete_task", "cant_complete_task_root",
    };
    return names;
}

}  // namespace editor_lists

EditorNamesListSelecter::EditorNamesListSelecter(std::vector<const std::vector<std::string>*> tables)
    : tables_(std::move(tables)) {}

int EditorNamesListSelecter::item_count() const {
    if (!filled_) {
        for (const std::vector<std::string>* table : tables_) names_.insert(names_.end(), table->begin(), table->end());
        filled_ = true;
    }
    return static_cast<int>(names_.size());
}

const char* EditorNamesListSelecter::item(int index) const {
    return index >= 0 && index < item_count() ? names_[static_cast<size_t>(index)].c_str() : nullptr;
}

const char* EditorNamesListSelecter::name(int index) const {
    const char* found = item(index);
    return found ? found : "";
}

ActionsPropertyValueSelecter::ActionsPropertyValueSelecter() : EditorNamesListSelecter({&editor_lists::actions()}) {}

const std::shared_ptr<ActionsPropertyValueSelecter>& ActionsPropertyValueSelecter::instance() {
    static const auto selecter = std::make_shared<ActionsPropertyValueSelecter>();
    return selecter;
}

QuestsActionsPropertyValueSelecter::QuestsActionsPropertyValueSelecter()
    : EditorNamesListSelecter(
          {&editor_lists::actions(), &editor_lists::sub_quest_actions(), &editor_lists::holder_actions()}) {}

const std::shared_ptr<QuestsActionsPropertyValueSelecter>& QuestsActionsPropertyValueSelecter::instance() {
    static const auto selecter = std::make_shared<QuestsActionsPropertyValueSelecter>();
    return selecter;
}

TownActionsPropertyValueSelecter::TownActionsPropertyValueSelecter()
    : EditorNamesListSelecter({&editor_lists::actions(), &editor_lists::holder_actions()}) {}

const std::shared_ptr<TownActionsPropertyValueSelecter>& TownActionsPropertyValueSelecter::instance() {
    static const auto selecter = std::make_shared<TownActionsPropertyValueSelecter>();
    return selecter;
}

ConditionsPropertyValueSelecter::ConditionsPropertyValueSelecter()
    : EditorNamesListSelecter({&editor_lists::conditions()}) {}

const std::shared_ptr<ConditionsPropertyValueSelecter>& ConditionsPropertyValueSelecter::instance() {
    static const auto selecter = std::make_shared<ConditionsPropertyValueSelecter>();
    return selecter;
}

QuestConditionsPropertyValueSelecter::QuestConditionsPropertyValueSelecter()
    : EditorNamesListSelecter({&editor_lists::conditions(), &editor_lists::task_conditions()}) {}

const std::shared_ptr<QuestConditionsPropertyValueSelecter>& QuestConditionsPropertyValueSelecter::instance() {
    static const auto selecter = std::make_shared<QuestConditionsPropertyValueSelecter>();
    return selecter;
}

void style_in_property_window(const std::string& path, const properties::PropertyWndStyle& style) {
    properties::PropertyWndStyleHolder* styles = properties::PropertyWndStyleHolder::instance();
    if (!styles) return;
    styles->set_style(path, style);
    fw::property_wnd().refresh(path);
}

void style_in_property_window(const std::string& path, const std::string& caption, int color, int number) {
    if (!properties::PropertyWndStyleHolder::instance()) return;
    properties::PropertyWndStyle style;
    style.caption = caption;
    style.color = color;
    style.number = number;
    style_in_property_window(path, style);
}

void register_farm_scene_action_types() {
    static bool registered = false;
    if (registered || !fw_game::lw_engine::is_design_mode()) return;
    registered = true;
    list_farm_scene_action_types_once();
}

}  // namespace kolta::verdane
