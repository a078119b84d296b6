// The game's executor of action records and its queue of delayed actions.
#include <cstdlib>
#include <exception>
#include <unordered_map>
#include <list>

#include "kolta/log_channels.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_state.h"
#include "verdane/game/state/named_action.h"
#include "verdane/quests/action_handlers.h"
#include "verdane/quests/properties_base_quest.h"
#include "verdane/quests/quest_named_action.h"

namespace kolta::verdane {

void Game::subscribe_do_action() {
    state_->action_subscriptions.subscribe(custom_action_type(),
                                           [this](const fw_game::logic::BaseAction& action) { do_action(action); });
}

void Game::queue_delayed_action(const fw_game::NamedProperties& record, float delay, const std::string& type, int tag) {
    DelayedAction& entry = state_->delayed_actions.emplace_back();
    entry.record = record;
    entry.delay = delay;
    entry.type = fw_game::logic::ActionType(type);
    entry.tag = tag;
}

void Game::add_delayed_action(const fw_game::NamedProperties& record, float delay, const std::string& type,
                              const std::weak_ptr<fw::properties_quests::PropertiesBaseQuest>& quest) {
    DelayedAction& entry = state_->delayed_actions.emplace_back();
    entry.record = record;
    entry.delay = delay;
    entry.type = fw_game::logic::ActionType(type);
    // An expired reference locks like an empty one: remember whether a quest was given.
    const std::weak_ptr<fw::properties_quests::PropertiesBaseQuest> none;
    entry.for_quest = quest.owner_before(none) || none.owner_before(quest);
    entry.quest = quest;
}

void Game::update_delayed_actions(float dt) {
    // The entries due now leave the queue first, so what their actions queue waits for a
    // later update.
    auto& queue = state_->delayed_actions;
    std::list<DelayedAction> due;
    for (auto it = queue.begin(); it != queue.end();) {
        it->delay -= dt;
        if (it->delay > 0.0f) {
            ++it;
            continue;
        }
        auto next = std::next(it);
        due.splice(due.end(), queue, it);
        it = next;
    }
    for (const DelayedAction& entry : due) {
        if (entry.for_quest) {
            const auto quest = entry.quest.lock();
            if (!quest) continue;
            QuestNamedAction action{entry.record, quest.get()};
            action.tag = entry.tag;
            state_->action_dispatcher.dispatch(action);
            continue;
        }
        NamedAction action{entry.record, entry.type};
        action.tag = entry.tag;
        state_->action_dispatcher.dispatch(action);
    }
}

namespace {

// The values of one record's keys. A required key that is missing makes the record fail
// (the handler is not called); optional keys take their defaults.
class RecordKeys {
public:
    explicit RecordKeys(const fw_game::NamedProperties& record) : record_(record) {}

    std::string text(const char* key) {
        std::string value;
        if (!record_.get_string(key, value)) complete_ = false;
        return value;
    }
    std::string text_or(const char* key, const std::string& fallback) const {
        std::string value = fallback;
        record_.get_string(key, value);
        return value;
    }
    int number(const char* key) { return std::atoi(text(key).c_str()); }
    int number_or(const char* key, int fallback) const {
        const std::string* value = record_.find(key);
        return value ? std::atoi(value->c_str()) : fallback;
    }
    float real(const char* key) { return static_cast<float>(std::atof(text(key).c_str())); }
    bool flag(const char* key) { return text(key) == "true"; }

    // Calls the handler when every required key was present.
    template <class Handler, class... Args>
    void run(Handler handler, Args&&... args) const {
        if (complete_) handler(std::forward<Args>(args)...);
    }

private:
    const fw_game::NamedProperties& record_;
    bool complete_ = true;
};

using KindRunner = void (*)(RecordKeys& keys, Game& game);

const std::unordered_map<std::string, KindRunner>& kind_runners() {
    using K = RecordKeys;
    using G = Game;
    static const std::unordered_map<std::string, KindRunner> runners = {
        {"set_mark", [](K& k, G& g) { k.run(set_mark_action, k.text("name"), g); }},
        {"set_disabled_dead_anim_on_quest",
         [](K& k, G& g) { k.run(set_disabled_dead_anim_on_quest_action, k.text("bugs"), k.text("location"), g); }},
        {"reset_disabled_dead_anim_on_quest",
         [](K& k, G& g) { k.run(reset_disabled_dead_anim_on_quest_action, k.text("bugs"), k.text("location"), g); }},
        {"reset_mark", [](K& k, G& g) { k.run(reset_mark_action, k.text("name"), g); }},
        {"start_mini_game", [](K& k, G& g) { k.run(start_mini_game_action, k.text("name"), g); }},
        {"add_exp", [](K& k, G& g) { k.run(add_exp_action, k.number("count"), g); }},
        {"add_exp_helper", [](K& k, G& g) { k.run(add_exp_tamsel_action, k.number("count"), g); }},
        {"add_items",
         [](K& k, G& g) {
             k.run(add_items_loc_action, k.text("name"), k.number_or("count", 1), k.text_or("location", ""), g);
         }},
        {"remove_items",
         [](K& k, G& g) {
             k.run(remove_items_action, k.text("name"), k.number_or("count", 1), k.text_or("location", ""), g);
         }},
        {"set_money", [](K& k, G& g) { k.run(set_money_action, k.number("count"), g); }},
        {"enable_farm", [](K& k, G& g) { k.run(enable_farm_action, k.text("name"), g); }},
        {"enable_town", [](K& k, G& g) { k.run(enable_town_action, k.text("name"), g); }},
        {"disable_farm", [](K& k, G& g) { k.run(disable_farm_action, k.text("name"), g); }},
        {"disable_town", [](K& k, G& g) { k.run(disable_town_action, k.text("name"), g); }},
        {"add_weapon", [](K& k, G& g) { k.run(add_weapon_action, k.text("name"), g); }},
        {"enable_helper", [](K& k, G& g) { k.run(enable_helper_action, g); }},
        {"disable_helper", [](K& k, G& g) { k.run(disable_helper_action, g); }},
        {"clear_bouquets", [](K& k, G& g) { k.run(clear_bouquets_action, g); }},
        {"enable_bug_item", [](K& k, G& g) { k.run(enable_bug_item_action, k.text("item"), k.number("count"), g); }},
        {"reset_bug_item", [](K& k, G& g) { k.run(reset_bug_item_action, k.text("item"), g); }},
        {"start_script_func", [](K& k, G& g) { k.run(start_script_func_action, k.text("name"), g); }},
        {"set_pests_key", [](K& k, G& g) { k.run(set_pests_key_action, k.text("key"), g); }},
        {"set_waves_name_key", [](K& k, G& g) { k.run(set_waves_name_key_action, k.text("key"), g); }},
        {"remove_all_vegetations", [](K& k, G& g) { k.run(remove_all_vegetations_action, g); }},
        {"remove_vegetation", [](K& k, G& g) { k.run(remove_vegetation_action, k.text("name"), g); }},
        {"add_vegetation", [](K& k, G& g) { k.run(add_vegetation_action, k.text("name"), g); }},
        {"enable_buy_vegetation", [](K& k, G& g) { k.run(enable_buy_vegetation_action, k.text("name"), g); }},
        {"disable_buy_vegetation", [](K& k, G& g) { k.run(disable_buy_vegetation_action, k.text("name"), g); }},
        {"enable_buy_water", [](K& k, G& g) { k.run(enable_buy_water_action, k.flag("enable"), g); }},
        {"set_grab_product_mark_mode",
         [](K& k, G& g) { k.run(set_grab_product_mark_mode_action, k.flag("enable"), g); }},
        {"enable_manual_work", [](K& k, G& g) { k.run(enable_manual_work_action, k.flag("enable"), g); }},
        {"set_no_bugs", [](K& k, G& g) { k.run(set_no_bugs_action, k.number("count"), g); }},
        {"set_helper_grab",
         [](K& k, G& g) {
             const std::string name = k.text("veg_name");
             k.run(set_helper_grab_action, k.flag("value"), name, g);
         }},
        {"add_shop_items",
         [](K& k, G& g) { k.run(add_shop_item_action, k.text("name"), k.number_or("count", 1), g); }},
        {"set_enciting_mode", [](K& k, G& g) { k.run(set_enciting_mode_action, k.flag("enable"), g); }},
        {"set_enciting_mode_radius",
         [](K& k, G& g) { k.run(set_enciting_mode_radius_action, k.flag("enable"), k.real("radius"), g); }},
        {"set_farm_day_loop", [](K& k, G& g) { k.run(set_farm_day_loop_action, k.flag("value"), g); }},
        {"set_barrels", [](K& k, G& g) { k.run(set_barrels_action, k.number("count"), g); }},
        {"set_boxes", [](K& k, G& g) { k.run(set_boxes_action, k.number("count"), g); }},
        {"set_ridges",
         [](K& k, G& g) { k.run(set_ridges_action, k.number("installed"), k.number("not_installed"), g); }},
        {"auto_go_to_town", [](K& k, G& g) { k.run(set_need_to_go_town_action, true, g); }},
        {"set_quest_status_by_path",
         [](K& k, G& g) {
             const std::string path = k.text("quest_path");
             const std::string location = k.text("location");
             k.run(set_quest_status_by_path_action, location, path, k.text("quest_status"), g);
         }},
        {"quest_enable_by_path",
         [](K& k, G& g) {
             const std::string path = k.text("quest_path");
             k.run(quest_enable_by_path_action, k.text("location"), path, g);
         }},
        {"quest_disable_by_path",
         [](K& k, G& g) {
             const std::string path = k.text("quest_path");
             k.run(quest_disable_by_path_action, k.text("location"), path, g);
         }},
        {"start_dialog_path",
         [](K& k, G& g) {
             const std::string name = k.text("name");
             const std::string q_path = k.text("q_path");
             const std::string location = k.text("location");
             k.run(start_dialog_path_action, name, location, q_path, k.text_or("screen", ""), g);
         }},
        {"show_town_decoration",
         [](K& k, G& g) {
             const float time = k.real("show_time");
             const std::string location = k.text("location");
             k.run(show_town_decoration_action, k.text("name"), location, time, g);
         }},
        {"hide_town_decoration",
         [](K& k, G& g) {
             const float time = k.real("hide_time");
             const std::string location = k.text("location");
             k.run(hide_town_decoration_action, k.text("name"), location, time, g);
         }},
        {"complete_task_path",
         [](K& k, G& g) {
             const std::string path = k.text("path");
             k.run(complete_task_path_action, k.text("location"), path, g);
         }},
        {"set_quest_group_id",
         [](K& k, G& g) {
             const std::string id = k.text("id");
             k.run(set_quest_group_id_action, k.text("location"), id, g);
         }},
        {"reset_delay", [](K& k, G& g) { k.run(reset_delay_action, k.text("id"), g); }},
        {"debug_message", [](K& k, G&) { k.run(debug_message_action, k.text("text")); }},
        {"start_day", [](K& k, G& g) { k.run(start_day_action, true, g); }},
        {"store_state", [](K& k, G& g) { k.run(store_state_action, k.text("id"), g); }},
        {"restore_state", [](K& k, G& g) { k.run(restore_state_action, k.text("id"), g); }},
        {"save_farm", [](K& k, G& g) { k.run(save_farm_action, k.text("id"), g); }},
        {"save_money", [](K& k, G& g) { k.run(save_money_action, k.text("id"), g); }},
        {"load_money", [](K& k, G& g) { k.run(load_money_action, k.text("id"), g); }},
        {"load_add_money", [](K& k, G& g) { k.run(load_add_money_action, k.text("id"), g); }},
        {"load_farm", [](K& k, G& g) { k.run(load_farm_action, k.text("id"), g); }},
        {"set_geather_magic", [](K& k, G& g) { k.run(set_geather_magic_action, k.flag("value"), g); }},
        {"set_tamsel_fire", [](K& k, G& g) { k.run(set_tamsel_fire_action, k.flag("value"), g); }},
        {"set_decoration_level",
         [](K& k, G& g) {
             const std::string name = k.text("name");
             const std::string location = k.text("location");
             k.run(set_decoration_level_action, name, location, k.number("level"), g);
         }},
        {"set_boss_bug", [](K& k, G& g) { k.run(set_boss_bug_action, k.text("boss_name"), g); }},
        {"set_bouquets_count",
         [](K& k, G& g) {
             const std::string location = k.text("location");
             k.run(set_bouquets_count_action, location, k.number("count"), g);
         }},
        {"start_tutorial", [](K& k, G& g) { k.run(start_tutorial_action, k.text("name"), g); }},
        {"start_tutorial_force", [](K& k, G& g) { k.run(start_tutorial_force_action, k.text("name"), g); }},
        {"start_task_path",
         [](K& k, G& g) {
             const std::string name = k.text("name");
             const std::string path = k.text("path");
             k.run(start_task_path_action, name, path, k.text("location"), g);
         }},
        {"set_no_producing_flowers_mode",
         [](K& k, G& g) {
             const bool enable = k.flag("enable");
             k.run(set_no_producing_flowers_mode_action, enable, k.text("location"), g);
         }},
        {"set_no_want_water_flowers_mode",
         [](K& k, G& g) {
             const bool enable = k.flag("enable");
             k.run(set_no_want_water_flowers_mode_action, enable, k.text("location"), g);
         }},
        {"set_no_price_bouquets_mode",
         [](K& k, G& g) {
             const bool enable = k.flag("enable");
             k.run(set_no_price_bouquets_mode_action, enable, k.text("location"), g);
         }},
        {"win_game", [](K& k, G& g) { k.run(win_game_action, k.flag("end_game"), g); }},
        {"win_game_no_total_money", [](K& k, G& g) { k.run(win_game_no_total_money_action, k.flag("end_game"), g); }},
        {"pause", [](K& k, G& g) { k.run(pause_action, g); }},
        {"unpause", [](K& k, G& g) { k.run(unpause_action, g); }},
        {"save_first_dieing_vegetation", [](K& k, G& g) { k.run(save_first_dieing_vegetation_action, g); }},
        {"start_script_text", [](K& k, G&) { k.run(start_script_text_action, k.text("script_text")); }},
        {"play_music_playlist",
         [](K& k, G& g) {
             const std::string name = k.text("play_list_name");
             k.run(play_music_playlist_action, name, k.text("play_type"), g);
         }},
        {"close_app", [](K& k, G& g) { k.run(close_app_action, g); }},
    };
    return runners;
}

void log_failure(const std::string& kind, const std::string& what) {
    kolta::channels::error().stream() << "Action \"" << kind << "\" failed: " << what << '\n';
}

}  // namespace

bool game_action_kind_known(const std::string& kind) { return kind_runners().count(kind) != 0; }

void Game::do_action(const fw_game::logic::BaseAction& action) {
    if (action.type != custom_action_type()) return;
    const fw_game::NamedProperties& record = static_cast<const NamedAction&>(action).properties;
    const auto& runners = kind_runners();
    const auto found = runners.find(record.name);
    if (found == runners.end()) return;
    // A failing handler ends its action alone; the frame goes on.
    try {
        RecordKeys keys(record);
        found->second(keys, *this);
    } catch (const std::exception& e) {
        log_failure(record.name, e.what());
    } catch (const std::string& text) {
        log_failure(record.name, text);
    } catch (const char* text) {
        log_failure(record.name, text ? text : "");
    } catch (...) {
        log_failure(record.name, "unknown error");
    }
}

}  // namespace kolta::verdane
