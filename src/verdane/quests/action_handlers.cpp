// The handlers of the game's own state, the user, the current farm, towns, quests and
// tasks.
#include "verdane/quests/action_handlers.h"


#include "framework/fw_app_base.h"
#include "fw_game/game_helpers.h"
#include "kolta/log_channels.h"
#include "platform/message_box.h"
#include "platform/window_system.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager.h"
#include "properties/property_manager_selecter.h"
#include "scripting/lua_state.h"
#include "scripting/script_call.h"
#include "verdane/bouquets/town.h"
#include "verdane/creatures/bug_arriver.h"
#include "verdane/dialogs/tutorial_manager.h"
#include "verdane/farm/farm.h"
#include "verdane/game/progress/change_value_effect.h"
#include "verdane/game/state/game.h"
#include "verdane/game/profiles/user.h"
#include "verdane/quests/game_actions_internal.h"
#include "verdane/quests/properties_base_quest.h"
#include "verdane/quests/properties_quest_manager.h"
#include "verdane/quests/properties_tasks.h"
#include "verdane/scripting/script_host.h"
#include "verdane/shop/storages.h"

namespace kolta::verdane {

using fw::properties_quests::PropertiesBaseQuest;
using fw::properties_tasks::PropertiesTasksManager;

namespace detail {

std::string kind_of(const std::string& id) {
    std::string kind = id;
    fw_game::remove_number_suffix(kind);
    return kind;
}

std::string location_or_current(const std::string& location, Game& game) {
    return location.empty() ? game.current_location() : location;
}

std::shared_ptr<Farm> farm_with_town(const std::string& location, Game& game) {
    if (!game.have_farm(location) || !game.have_town(location)) return nullptr;
    return game.farm(location);
}

PropertiesBaseQuest* quest_at(const std::string& location, const std::string& path, Game& game) {
    auto town = game.town(location);
    auto* quests = town ? town->quest_manager() : nullptr;
    return quests ? quests->quest_by_path(path) : nullptr;
}

void create_and_activate_task(PropertiesTasksManager& tasks, PropertiesBaseQuest& quest, const std::string& name) {
    const auto& holder = quest.holder();
    if (!holder) return;
    if (auto* task = tasks.create_task(holder->path() + "/tasks", holder->manager_id(), name, quest.path()))
        task->activate();
}

std::set<std::string> child_names(const std::string& manager_id, const std::string& path) {
    std::set<std::string> names;
    if (const properties::PropertyManager* manager = fw::property_manager(manager_id))
        properties::collect_child_names(*manager, path, names);
    return names;
}

void show_message(const std::string& caption, const std::string& text) {
    kolta::channels::warning().stream() << caption << ": " << text << '\n';
    if (platform::display_available()) (void)platform::show_error_box(caption, text, platform::MessageBoxButtons::ok);
}

}  // namespace detail

using detail::on_current_farm;

namespace {

template <class Act>
void on_user(Game& game, Act act) {
    if (User* user = game.user()) act(*user);
}

template <class Act>
void on_quest(const std::string& location, const std::string& path, Game& game, Act act) {
    if (location.empty()) return;
    if (PropertiesBaseQuest* quest = detail::quest_at(location, path, game)) act(*quest);
}

}  // namespace

void set_mark_action(const std::string& name, Game& game) { game.set_mark(name); }
void reset_mark_action(const std::string& name, Game& game) { game.reset_mark(name); }
void start_mini_game_action(const std::string& name, Game& game) { game.set_pending_mini_game(name); }

void add_exp_action(int count, Game& game) {
    game.add_hero_exp(count);
    game.exp_change_effect().set_value(game.hero_exp());
}

void add_exp_tamsel_action(int count, Game& game) { game.add_tamsel_exp(count); }
void set_money_action(int count, Game& game) { game.set_money(count); }
void enable_bug_item_action(const std::string& item, int count, Game& game) { game.enable_bug_item(item, count); }
void reset_bug_item_action(const std::string& item, Game& game) { game.reset_bug_item(item); }
void start_script_func_action(const std::string& name, Game& game) { game.start_script_func(name); }
void start_day_action(bool flag, Game& game) { game.set_start_day_requested(flag); }

void set_geather_magic_action(bool flag, Game& game) {
    on_user(game, [&](User& user) { user.set_gather_magic(flag); });
}

void set_tamsel_fire_action(bool flag, Game& game) {
    on_user(game, [&](User& user) { user.set_tamsel_fire(flag); });
}

void start_tutorial_action(const std::string& name, Game& game) { game.start_tutorial(name); }

void start_tutorial_force_action(const std::string& name, Game& game) {
    if (!name.empty()) game.force_start_tutorial(name);
}

void pause_action(Game& game) {
    if (VDTutorialManager* tutorials = game.tutorial_manager()) tutorials->set_game_paused(true);
}

void unpause_action(Game& game) {
    if (VDTutorialManager* tutorials = game.tutorial_manager()) tutorials->set_game_paused(false);
}

void close_app_action(Game& game) {
    Fw::FwAppBase* app = Fw::GetApp();
    platform::WindowSystem* windows = app ? app->GetWindowSystem() : nullptr;
    if (windows) windows->post_message(platform::Message{app->GetMainWindow(), platform::WM_CLOSE, 0, 0});
}

void start_script_text_action(const std::string& text) { start_script_text(text); }

void set_pests_key_action(const std::string& key, Game& game) {
    on_current_farm(game, [&](Farm& farm) { farm.bug_arriver().set_pests_key(key); });
}

void set_waves_name_key_action(const std::string& key, Game& game) {
    on_current_farm(game, [&](Farm& farm) { farm.bug_arriver().set_waves_name_key(key); });
}

void enable_buy_water_action(bool flag, Game& game) {
    on_current_farm(game, [&](Farm& farm) { farm.set_buy_water_enabled(flag); });
}

void set_grab_product_mark_mode_action(bool flag, Game& game) {
    on_current_farm(game, [&](Farm& farm) { farm.set_grab_product_mark_mode(flag); });
}

void enable_manual_work_action(bool flag, Game& game) {
    on_current_farm(game, [&](Farm& farm) { farm.set_manual_work_enabled(flag); });
}

void set_no_bugs_action(int count, Game& game) {
    on_current_farm(game, [&](Farm& farm) { farm.bug_arriver().set_no_bugs(count); });
}

void set_enciting_mode_action(bool flag, Game& game) { set_enciting_mode_radius_action(flag, 100.0f, game); }

void set_enciting_mode_radius_action(bool flag, float radius, Game& game) {
    on_current_farm(game, [&](Farm& farm) { farm.set_enticing_mode(flag, radius); });
}

void set_farm_day_loop_action(bool flag, Game& game) {
    on_current_farm(game, [&](Farm& farm) { farm.set_day_loop(flag); });
}

void set_boxes_action(int count, Game& game) {
    on_current_farm(game, [&](Farm& farm) { farm.product_storage().set_level(count); });
}

void set_ridges_action(int installed, int not_installed, Game& game) {
    on_current_farm(game, [&](Farm& farm) { farm.set_ridges(installed, not_installed); });
}

void set_need_to_go_town_action(bool flag, Game& game) {
    on_current_farm(game, [&](Farm& farm) { farm.set_need_to_go_town(flag); });
}

void set_boss_bug_action(const std::string& boss_name, Game& game) {
    on_current_farm(game, [&](Farm& farm) { farm.set_boss_bug(boss_name); });
}

void set_decoration_level_action(const std::string& name, const std::string& location, int level, Game& game) {
    if (name.empty() || location.empty()) return;
    auto farm = game.farm(location);
    if (!farm) return;
    farm->set_decoration_level(name, level);
    // A jump of several levels, or a level refused, still leaves the bonuses of every
    // level each decoration has.
    farm->recompute_bonuses();
}

void set_bouquets_count_action(const std::string& location, int count, Game& game) {
    if (game.have_farm(location)) game.farm(location)->set_bouquets_count(count);
}

void quest_enable_by_path_action(const std::string& location, const std::string& quest_path, Game& game) {
    on_quest(location, quest_path, game, [](PropertiesBaseQuest& quest) { quest.set_enabled(true); });
}

void quest_disable_by_path_action(const std::string& location, const std::string& quest_path, Game& game) {
    on_quest(location, quest_path, game, [](PropertiesBaseQuest& quest) { quest.set_enabled(false); });
}

void set_quest_status_by_path_action(const std::string& location, const std::string& quest_path,
                                     const std::string& quest_status, Game& game) {
    if (quest_path.empty() || quest_status.empty()) return;
    on_quest(location, quest_path, game, [&](PropertiesBaseQuest& quest) {
        quest.set_status(fw::properties_quests::quest_status_from_string(quest_status));
    });
}

void complete_task_path_action(const std::string& location, const std::string& path, Game& game) {
    if (location.empty() || path.empty()) return;
    auto* tasks = game.town(location)->tasks_manager();
    if (auto* task = tasks ? tasks->task_by_path(path) : nullptr) task->complete();
}

void set_quest_group_id_action(const std::string& location, const std::string& id, Game& game) {
    if (location.empty()) return;
    if (auto* quests = game.town(location)->quest_manager()) quests->set_quest_group_id(id);
}

void start_dialog_path_action(const std::string& name, const std::string& location, const std::string& q_path,
                              const std::string& screen, Game& game) {
    if (location.empty() || name.empty() || q_path.empty()) return;
    PropertiesBaseQuest* quest = detail::quest_at(location, q_path, game);
    if (!quest || !quest->holder()) return;
    game.town(location)->start_dialog(quest->holder()->path() + "/dialogs/" + name, q_path, screen);
}

void start_task_path_action(const std::string& name, const std::string& path, const std::string& location,
                            Game& game) {
    if (name.empty()) return;
    auto town = game.town(location);
    PropertiesBaseQuest* quest = detail::quest_at(location, path, game);
    if (!quest || !town->tasks_manager()) return;
    detail::create_and_activate_task(*town->tasks_manager(), *quest, name);
}

namespace {

void activate_quest_tasks(PropertiesTasksManager& tasks, PropertiesBaseQuest& quest) {
    if (const auto& holder = quest.holder())
        for (const std::string& name : detail::child_names(holder->manager_id(), holder->path() + "/tasks"))
            detail::create_and_activate_task(tasks, quest, name);
    for (const auto& [name, sub] : quest.sub_quests())
        if (sub) activate_quest_tasks(tasks, *sub);
}

}  // namespace

void activate_all_task_action(const std::string& location, Game& game) {
    if (!game.have_town(location)) return;
    // The tasks go to the location's own town, whose quests they belong to.
    auto town = game.town(location);
    auto* quests = town->quest_manager();
    auto* tasks = town->tasks_manager();
    if (!quests || !tasks) return;
    for (const auto& [name, quest] : quests->quests())
        if (quest) activate_quest_tasks(*tasks, *quest);
}

void store_state_action(const std::string& id, Game& game) { game.current_town()->store_state(id); }
void restore_state_action(const std::string& id, Game& game) { game.current_town()->restore_state(id); }
void save_farm_action(const std::string& id, Game& game) { game.current_town()->save_farm(id); }
void save_money_action(const std::string& id, Game& game) { game.current_town()->save_money(id); }
void load_money_action(const std::string& id, Game& game) { game.current_town()->load_money(id); }
void load_add_money_action(const std::string& id, Game& game) { game.current_town()->load_add_money(id); }
void load_farm_action(const std::string& id, Game& game) { game.current_town()->load_farm(id); }
void reset_delay_action(const std::string& id, Game& game) { game.current_town()->day_delays()[id] = game.day(); }

void show_town_decoration_action(const std::string& name, const std::string& location, float show_time, Game& game) {
    const std::string place = detail::location_or_current(location, game);
    if (game.have_town(place)) game.town(place)->show_decoration(name, show_time);
}

void hide_town_decoration_action(const std::string& name, const std::string& location, float hide_time, Game& game) {
    const std::string place = detail::location_or_current(location, game);
    if (game.have_town(place)) game.town(place)->hide_decoration(name, hide_time);
}

}  // namespace kolta::verdane
