#include "verdane/quests/conditions.h"


#include <optional>
#include <unordered_map>

#include "kolta/config/config_keys.h"
#include "kolta/profiler.h"
#include "kolta/screens/screen_system.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "scripting/script_call.h"
#include "verdane/bouquets/town.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/progress/exp_levels.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/items/inventory_manager.h"
#include "verdane/game/items/item_creator.h"
#include "verdane/game/items/items.h"
#include "verdane/game/profiles/user.h"
#include "verdane/quests/condition_data.h"
#include "verdane/quests/game_actions_internal.h"
#include "verdane/quests/properties_base_quest.h"
#include "verdane/quests/properties_quest_manager.h"
#include "verdane/quests/properties_tasks.h"
#include "verdane/quests/read_actions.h"
#include "verdane/screens/base/vd_basic_screen.h"
#include "verdane/scripting/script_host.h"
#include "verdane/shop/global_shop_items.h"
#include "verdane/vegetation/product_on_vegetation.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/widgets/universal_spot_button.h"

namespace kolta::verdane {

namespace {

bool farm_and_town(Game& game, const std::string& location) { return detail::farm_with_town(location, game) != nullptr; }

std::shared_ptr<Farm> ready_farm(Game& game, const std::string& location) { return detail::farm_with_town(location, game); }

int plants_named(Farm& farm, const std::string& name) {
    int count = 0;
    for (const auto& ridge : farm.ridges())
        if (ridge->vegetation() && ridge->vegetation_name() == name) ++count;
    return count;
}

template <class Test>
bool any_plant(Farm& farm, Test test) {
    for (const auto& ridge : farm.ridges())
        if (const auto& plant = ridge->vegetation(); plant && test(*plant)) return true;
    return false;
}

bool current_farm_ready(Game& game) { return farm_and_town(game, game.current_location()); }

// The start value kept under id, written from start() on the first run.
template <class Start>
int start_value(std::map<std::string, int>& table, const std::string& id, Start start) {
    auto found = table.find(id);
    if (found == table.end()) found = table.emplace(id, start()).first;
    return found->second;
}

}  // namespace

bool have_marks(const std::string& marks, Game& game) {
    for (const std::string& mark : split_semicolon_list(marks))
        if (!game.have_mark(mark)) return false;
    return true;
}

bool in_screen(const std::string& location, const std::string& screen_name, Game& game) {
    if (!game.have_town(location)) return false;
    auto* session = dynamic_cast<GameSession*>(game.session());
    screens::ScreenSystem* screens = session ? session->screen_system() : nullptr;
    if (!screens) return false;
    const auto top = screens->top();
    const auto* screen = dynamic_cast<const VDBasicScreen*>(top.get());
    if (!screen || screen->name() != screen_name) return false;
    return screens->is_idle();
}

bool have_vegetations_count_from_list(const std::string& names, int count, Game& game) {
    if (!current_farm_ready(game)) return false;
    Farm& farm = *game.current_farm();
    int total = 0;
    for (const std::string& name : split_semicolon_list(names)) {
        total += plants_named(farm, name);
        if (total >= count) return true;
    }
    return false;
}

bool have_not_vegetations_all_from_list(const std::string& names, int count, Game& game) {
    if (!current_farm_ready(game)) return false;
    Farm& farm = *game.current_farm();
    for (const std::string& name : split_semicolon_list(names))
        if (plants_named(farm, name) >= count) return false;
    return true;
}

bool have_vegetations(const std::string& name, int count, Game& game) {
    if (!current_farm_ready(game)) return false;
    return name.empty() || plants_named(*game.current_farm(), name) >= count;
}

bool have_decoration_level(const std::string& name, int level, Game& game) {
    if (!current_farm_ready(game)) return false;
    return name.empty() || game.current_farm()->decoration_level(name) >= level;
}

bool have_items(const std::string& name, int count, const std::string& location, Game& game) {
    if (location.empty() || !farm_and_town(game, location)) return false;
    if (name.empty()) return true;
    if (name == "money") return game.money_at(location) >= count;
    if (!game.item_creator().item_registered(name)) return false;
    const auto item = game.item_creator().create_item(name);
    if (!item) return false;
    InventoryManager* manager = game.inventory_manager_at(*item, location);
    if (!manager) return false;
    const int amount = item->has_own_count() ? item->own_count() : manager->items_count(*item);
    return amount >= count;
}

bool day_delay(const std::string& id, int delay, Game& game) {
    if (id.empty()) return true;
    const int start = start_value(game.current_town()->day_delays(), id, [&] { return game.day(); });
    return game.day() - start >= delay;
}

bool bouqets_selled_counts(const std::string& id, const std::string& location, int count, Game& game) {
    if (location.empty()) return false;
    const auto farm = ready_farm(game, location);
    if (!farm) return false;
    if (id.empty()) return true;
    // Start and progress are both the location's farm: a quest of one town counts the
    // bouquets sold there, wherever the player stands when it is tested.
    const int start = start_value(game.town(location)->bouquet_counts(), id, [&] { return farm->bouquets_sold(); });
    return farm->bouquets_sold() - start >= count;
}

bool killed_vegs_counts(const std::string& id, int count, Game& game) {
    if (id.empty()) return true;
    Farm& farm = *game.current_farm();
    const int start =
        start_value(game.current_town()->killed_vegetation_counts(), id, [&] { return farm.killed_vegetations(); });
    return farm.killed_vegetations() - start >= count;
}

bool have_empty_ridge(Game& game) { return game.current_farm()->has_empty_ridge(); }

bool quest_status(const std::string& status, const std::string& location, const std::string& path, Game& game) {
    if (path.empty() || status.empty() || location.empty()) return true;
    if (!game.have_town(location)) return false;
    auto* manager = game.town(location)->quest_manager();
    auto* quest = manager ? manager->quest_by_path(path) : nullptr;
    if (!quest) return true;
    return static_cast<int>(quest->status()) == utils::str_to_quest_status(status);
}

bool have_bug(const std::string& location, Game& game) {
    const auto farm = ready_farm(game, location);
    return farm && !farm->bugs().empty();
}

bool have_prize_item(const std::string& location, Game& game) {
    const auto farm = ready_farm(game, location);
    return farm && !farm->prizes().empty();
}

bool have_dropped_bug_item(const std::string& location, Game& game) {
    const auto farm = ready_farm(game, location);
    return farm && farm->first_dropped_bug_item() != nullptr;
}

bool have_product_on_vegetation(const std::string& location, Game& game) {
    const auto farm = ready_farm(game, location);
    return farm && any_plant(*farm, [](Vegetation& plant) {
               const ProductOnVegetation* products = plant.products();
               return products && products->has_products();
           });
}

bool water_is_full(const std::string& location, Game& game) {
    if (!game.have_town(location)) return false;
    const Water water;
    const int amount = game.inventory_manager(water).items_count(water);
    return amount >= game.current_farm()->water_capacity();
}

bool have_vetation_want_water(const std::string& location, Game& game) {
    const auto farm = ready_farm(game, location);
    return farm && any_plant(*farm, [](Vegetation& plant) { return plant.is_hungry(); });
}

bool have_dieing_vegetation(const std::string& location, Game& game) {
    const auto farm = ready_farm(game, location);
    return farm && any_plant(*farm, [](Vegetation& plant) { return plant.is_dried(); });
}

bool have_tamsel(Game& game) { return game.helper() != nullptr; }

bool need_sell_flowers(Game& game) {
    const Product product;
    InventoryManager& manager = game.inventory_manager(product);
    int count = 0;
    for (const char* kind : {"product", "bug_item"})
        if (Inventory* items = manager.items(kind)) count += items->items_count();
    return count > 1;
}

bool ridge_has_vegetation(const std::string& location, int num_ridge, Game& game) {
    const auto farm = ready_farm(game, location);
    if (!farm) return false;
    if (num_ridge < 0) return true;
    int index = 0;
    for (const auto& ridge : farm->ridges())
        if (index++ == num_ridge) return ridge->vegetation() != nullptr;
    return true;
}

bool can_complete_task_path(const std::string& location, const std::string& path, Game& game) {
    if (!farm_and_town(game, location)) return false;
    if (path.empty() || location.empty()) return true;
    auto* tasks = game.town(location)->tasks_manager();
    auto* task = tasks ? tasks->task_by_path(path) : nullptr;
    return task && task->can_complete();
}

bool can_level_up(Game& game) {
    User* user = game.user();
    return user && level_for_exp(user->hero_exp_levels(), user->hero_exp()) > user->hero_level();
}

bool can_level_up_tamsel(Game& game) {
    User* user = game.user();
    return user && level_for_exp(user->tamsel_exp_levels(), user->tamsel_exp()) > user->tamsel_level();
}

bool survey_mode_enabled() { return fw::settings::config_keys().survey_mode_survey_mode_enabled.get(); }

// The script host's call: an error restores the stack, is reported once per name and
// answers false.
bool call_script_function(const std::string& func_name) { return script_function_result(func_name); }

bool have_global_shop_item(const std::string& item_name, Game& game) {
    User* user = game.user();
    if (!user) return false;
    for (const auto& item : user->global_shop_items().items())
        if (item && item->name() == item_name) return item->is_bought();
    return false;
}

bool run_script_text(const std::string& func_text) { return eval_script_condition(func_text); }

int vegetations_count_from_list(const std::string& names, Game& game) {
    Farm& farm = *game.current_farm();
    int total = 0;
    for (const std::string& name : split_semicolon_list(names)) total += plants_named(farm, name);
    return total;
}

namespace utils {

int str_to_quest_status(const std::string& text) {
    ProfileBlock profile("utils::str_to_quest_status");
    return static_cast<int>(fw::properties_quests::quest_status_from_string(text));
}

namespace {

// The values of one condition node, read through the cache.
class NodeValues {
public:
    NodeValues(const std::string& path, const std::string& manager_id)
        : data_(get_condition_data(path, manager_id)) {}
    std::string text(const char* key, const std::string& fallback = {}) {
        return get_condition_string(data_, key, fallback);
    }
    int number(const char* key, int fallback) { return get_condition_int(data_, key, fallback); }
    bool flag(const char* key, bool fallback) { return get_condition_bool(data_, key, fallback); }

private:
    ConditionData& data_;
};

struct ConditionKind {
    const char* name;
    // Empty: no profiler scope.
    const char* scope;
    bool (*holds)(NodeValues& node, Game& game);
};

const char* const kFirstLocation = "location_1";

bool in_named_screen(NodeValues& node, Game& game, const char* screen) {
    return in_screen(node.text("location"), screen, game);
}

// Kinds are tested in this order; each row reads its keys with their defaults, in the
// order given, then runs its test.
const ConditionKind kKinds[] = {
    {"have_marks", "utils::try_condition:have_marks", [](NodeValues& n, Game& g) { return have_marks(n.text("marks"), g); }},
    {"have_not_marks", "utils::try_condition:have_not_marks",
     [](NodeValues& n, Game& g) { return !have_marks(n.text("marks"), g); }},
    {"in_screen", "utils::try_condition:in_screen",
     [](NodeValues& n, Game& g) {
         const std::string location = n.text("location", kFirstLocation);
         return in_screen(location, n.text("screen_name"), g);
     }},
    {"not_in_screen", "utils::try_condition:in_screen",
     [](NodeValues& n, Game& g) {
         const std::string location = n.text("location", kFirstLocation);
         return !in_screen(location, n.text("screen_name"), g);
     }},
    {"in_level_up_screen", "utils::try_condition:in_level_up_screen",
     [](NodeValues& n, Game& g) { return in_named_screen(n, g, "level_up_screen"); }},
    {"in_perks_screen", "utils::try_condition:in_perks_screen",
     [](NodeValues& n, Game& g) { return in_named_screen(n, g, "perks_screen"); }},
    {"in_buy_veg_screen", "utils::try_condition:in_buy_veg_screen",
     [](NodeValues& n, Game& g) { return in_named_screen(n, g, "vegetaion_buy_screen"); }},
    {"in_farm", "utils::try_condition:in_farm",
     [](NodeValues& n, Game& g) { return in_named_screen(n, g, "shop_screen_farm"); }},
    {"in_town", "utils::try_condition:in_town",
     [](NodeValues& n, Game& g) { return in_named_screen(n, g, "town_screen"); }},
    {"have_vegetations_count_from_list", "utils::try_condition:have_vegetations_count_from_list",
     [](NodeValues& n, Game& g) {
         const std::string names = n.text("name");
         return have_vegetations_count_from_list(names, n.number("count", 0), g);
     }},
    {"have_not_vegetations_all_from_list", "utils::try_condition:have_not_vegetations_all_from_list",
     [](NodeValues& n, Game& g) {
         const std::string names = n.text("name");
         return have_not_vegetations_all_from_list(names, n.number("count", 0), g);
     }},
    {"have_vegetations_all_from_list", "utils::try_condition:have_vegetations_all_from_list",
     [](NodeValues& n, Game& g) {
         const std::string names = n.text("name");
         return !have_not_vegetations_all_from_list(names, n.number("count", 0), g);
     }},
    {"have_vegetations", "utils::try_condition:have_vegetations",
     [](NodeValues& n, Game& g) {
         const std::string name = n.text("name");
         return have_vegetations(name, n.number("count", 0), g);
     }},
    {"have_not_vegetations", "utils::try_condition:have_vegetations",
     [](NodeValues& n, Game& g) {
         const std::string name = n.text("name");
         return !have_vegetations(name, n.number("count", 0), g);
     }},
    {"have_decoration_level", "utils::try_condition:have_decoration_level",
     [](NodeValues& n, Game& g) {
         const std::string name = n.text("name");
         return have_decoration_level(name, n.number("level", 1), g);
     }},
    {"have_items", "utils::try_condition:have_items",
     [](NodeValues& n, Game& g) {
         const std::string name = n.text("name");
         const int count = n.number("count", 0);
         return have_items(name, count, n.text("location", g.current_location()), g);
     }},
    {"have_not_items", "utils::try_condition:have_not_items",
     [](NodeValues& n, Game& g) {
         const std::string name = n.text("name");
         const int count = n.number("count", 0);
         return !have_items(name, count, n.text("location", g.current_location()), g);
     }},
    {"day_delay", "utils::try_condition:day_delay",
     [](NodeValues& n, Game& g) {
         const std::string id = n.text("id");
         return day_delay(id, n.number("delay", 0), g);
     }},
    {"bouqets_selled_counts", "utils::try_condition:bouqets_selled_counts",
     [](NodeValues& n, Game& g) {
         const std::string id = n.text("id");
         const std::string location = n.text("location", g.current_location());
         return bouqets_selled_counts(id, location, n.number("count", 0), g);
     }},
    {"killed_vegs_counts", "utils::try_condition:killed_vegs_counts",
     [](NodeValues& n, Game& g) {
         const std::string id = n.text("id");
         return killed_vegs_counts(id, n.number("count", 0), g);
     }},
    {"have_empty_ridge", "utils::try_condition:have_empty_ridge", [](NodeValues&, Game& g) { return have_empty_ridge(g); }},
    {"have_not_empty_ridge", "utils::try_condition:have_not_empty_ridge",
     [](NodeValues&, Game& g) { return !have_empty_ridge(g); }},
    {"quest_status", "utils::try_condition:quest_status_pat",
     [](NodeValues& n, Game& g) {
         const std::string status = n.text("status", "quest_status_done");
         const std::string location = n.text("location", kFirstLocation);
         return quest_status(status, location, n.text("path"), g);
     }},
    {"have_bug", "", [](NodeValues& n, Game& g) { return have_bug(n.text("location", kFirstLocation), g); }},
    {"have_prize_item", "", [](NodeValues& n, Game& g) { return have_prize_item(n.text("location", kFirstLocation), g); }},
    {"have_dropped_bug_item", "",
     [](NodeValues& n, Game& g) { return have_dropped_bug_item(n.text("location", kFirstLocation), g); }},
    {"have_product_on_vegetation", "",
     [](NodeValues& n, Game& g) { return have_product_on_vegetation(n.text("location", kFirstLocation), g); }},
    {"water_is_full", "", [](NodeValues& n, Game& g) { return water_is_full(n.text("location", kFirstLocation), g); }},
    {"water_is_not_full", "", [](NodeValues& n, Game& g) { return !water_is_full(n.text("location", kFirstLocation), g); }},
    {"have_vetation_want_water", "",
     [](NodeValues& n, Game& g) { return have_vetation_want_water(n.text("location", kFirstLocation), g); }},
    {"have_dieing_vegetation", "",
     [](NodeValues& n, Game& g) { return have_dieing_vegetation(n.text("location", kFirstLocation), g); }},
    {"have_tamsel", "",
     [](NodeValues& n, Game& g) {
         n.text("location", kFirstLocation);
         return have_tamsel(g);
     }},
    {"need_sell_flowers", "", [](NodeValues&, Game& g) { return need_sell_flowers(g); }},
    {"ridge_has_vegetation", "",
     [](NodeValues& n, Game& g) {
         const std::string location = n.text("location", kFirstLocation);
         return ridge_has_vegetation(location, n.number("num_ridge", 0), g);
     }},
    {"ridge_has_not_vegetation", "",
     [](NodeValues& n, Game& g) {
         const std::string location = n.text("location", kFirstLocation);
         return !ridge_has_vegetation(location, n.number("num_ridge", 0), g);
     }},
    {"can_complete_task_path", "utils::try_condition:can_complete_task_path",
     [](NodeValues& n, Game& g) {
         const std::string path = n.text("path");
         return can_complete_task_path(n.text("location", kFirstLocation), path, g);
     }},
    {"cant_complete_task_path", "utils::try_condition:can_complete_task_path",
     [](NodeValues& n, Game& g) {
         const std::string path = n.text("path");
         return !can_complete_task_path(n.text("location", kFirstLocation), path, g);
     }},
    {"is_survey", "", [](NodeValues& n, Game&) { return n.flag("enable", true) == survey_mode_enabled(); }},
    {"can_level_up", "", [](NodeValues&, Game& g) { return can_level_up(g); }},
    {"can_level_up_tamsel", "", [](NodeValues&, Game& g) { return can_level_up_tamsel(g); }},
    {"script_function", "", [](NodeValues& n, Game&) { return call_script_function(n.text("func_name")); }},
    {"have_global_shop_item", "", [](NodeValues& n, Game& g) { return have_global_shop_item(n.text("item_name"), g); }},
    {"script_fucntion_text", "", [](NodeValues& n, Game&) { return run_script_text(n.text("func_text")); }},
};

const ConditionKind* find_kind(const std::string& name) {
    static const auto index = [] {
        std::unordered_map<std::string, const ConditionKind*> kinds;
        for (const ConditionKind& kind : kKinds) kinds.emplace(kind.name, &kind);
        return kinds;
    }();
    const auto found = index.find(name);
    return found == index.end() ? nullptr : found->second;
}

// The three keys of a condition record; false when one is missing.
struct ConditionKeys {
    std::string list;
    std::string base;
    std::string manager_id;
    bool read(const fw_game::NamedProperties& record) {
        return record.get_string("conditions", list) && record.get_string("conditions_prop_base", base) &&
               record.get_string("property_manager_id", manager_id);
    }
};

}  // namespace

bool try_condition(const fw_game::NamedProperties& record, Game& game) {
    ProfileBlock profile("utils::try_condition();");
    ConditionKeys keys;
    if (!keys.read(record)) return true;
    for (const std::string& item : split_semicolon_list(keys.list)) {
        const ConditionKind* kind = find_kind(detail::kind_of(item));
        if (!kind) continue;
        NodeValues node(keys.base + "/" + item, keys.manager_id);
        bool held;
        if (*kind->scope) {
            ProfileBlock scope(kind->scope);
            held = kind->holds(node, game);
        } else {
            held = kind->holds(node, game);
        }
        if (!held) return false;
    }
    return true;
}

bool try_condition(const fw_game::NamedProperties& record, Game& game, const std::string& quest_path) {
    auto town = game.current_town();
    auto* quests = town->quest_manager();
    fw::properties_quests::PropertiesBaseQuest* quest = quests ? quests->quest_by_path(quest_path) : nullptr;
    if (!quest) return false;
    ProfileBlock profile("utils::try_condition();");
    ConditionKeys keys;
    if (!keys.read(record)) return true;
    for (const std::string& item : split_semicolon_list(keys.list)) {
        const std::string kind = detail::kind_of(item);
        const bool root = kind == "can_complete_task_root" || kind == "cant_complete_task_root";
        if (!root && kind != "can_complete_task" && kind != "cant_complete_task") continue;
        const bool wants_completable = kind.rfind("can_", 0) == 0;
        std::optional<ProfileBlock> scope;
        if (!root) scope.emplace("utils::try_condition:can_complete_task");
        std::string name;
        if (fw::property_manager(keys.manager_id)) {
            fw::FwPropertyHolder node(keys.base + "/" + item, keys.manager_id);
            name = node.value("name", "");
        }
        if (name.empty()) continue;
        const fw::properties_quests::PropertiesBaseQuest* owner = quest;
        if (root)
            while (owner->parent()) owner = owner->parent();
        auto* tasks = town->tasks_manager();
        auto* task = tasks ? tasks->task_by_path(owner->path() + "/" + name) : nullptr;
        if (!task) return false;
        if (task->can_complete() != wants_completable) return false;
    }
    return true;
}

const std::vector<std::string>& condition_kinds() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const ConditionKind& kind : kKinds) all.emplace_back(kind.name);
        return all;
    }();
    return names;
}

void register_conditions() {
    GlobalMapActionButton::set_condition_test([](const fw_game::NamedProperties& record, Game* game) {
        if (game) return try_condition(record, *game);
        const std::string* list = record.find("conditions");
        return !list || list->empty();
    });
}

}  // namespace utils

}  // namespace kolta::verdane
