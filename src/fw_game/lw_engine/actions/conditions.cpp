#include "fw_game/lw_engine/actions/conditions.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <map>
#include <set>

#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/actions/condition_queries.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"
#include "fw_game/lw_engine/actions/scene_selecters.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/objects/tasks/key_holder_scene_object.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/objects/tasks/takeable_scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/object_pictures.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/log_channels.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

namespace {

using Holder = kolta::fw::FwPropertyHolder;

ConditionChecker& checker_slot() {
    static ConditionChecker checker;
    return checker;
}

// The parameters of one condition, read through the manager's shared holder of its set;
// without the manager every read answers its default.
class ConditionParameters {
public:
    ConditionParameters(const std::string& path, const std::string& manager_id) {
        auto* registry = kolta::fw::PropertyManagerSelecter::instance();
        if (registry && registry->manager(manager_id)) holder_ = registry->holder(path, manager_id);
    }
    std::string text(const char* name, const std::string& fallback = "") {
        return holder_ ? holder_->value(name, fallback) : fallback;
    }
    std::vector<std::string> list(const char* name) { return split_action_ids(text(name)); }
    bool flag(const char* name, bool fallback) { return holder_ ? holder_->bool_value(name, fallback) : fallback; }
    int number(const char* name, int fallback) { return holder_ ? holder_->int_value(name, fallback) : fallback; }
    float real(const char* name, float fallback) { return holder_ ? holder_->float_value(name, fallback) : fallback; }

private:
    std::shared_ptr<Holder> holder_;
};

template <class Answer, class Query, class... Args>
std::optional<Answer> ask(const Query& query, Args&&... args) {
    if (!query) return std::nullopt;
    return query(std::forward<Args>(args)...);
}

bool objects_cross(BrevinorScene& scene, const std::string& first_name, const std::string& second_name) {
    auto first = find_renderable_scene_object(scene, first_name);
    auto second = find_renderable_scene_object(scene, second_name);
    return first && second && objects_overlap(*first, *second, false);
}

bool object_visible(BrevinorScene& scene, const std::string& name, bool check_in_container) {
    auto object = find_renderable_scene_object(scene, name);
    if (!object) return false;
    if (object->is_visible()) return true;
    if (!check_in_container) return false;
    for (const auto& candidate : scene.objects()) {
        auto* container = dynamic_cast<ContainerSceneObject*>(candidate.get());
        if (!container || !container->has_item(name)) continue;
        const auto& keeps_hidden = condition_queries().container_keeps_hidden;
        return !(keeps_hidden && keeps_hidden(scene, name));
    }
    return false;
}

bool item_in_task(BrevinorScene& scene, const std::string& name) {
    for (const auto& object : scene.objects()) {
        auto* task = dynamic_cast<NecessaryObjectsByNameSceneObject*>(object.get());
        if (!task) continue;
        for (size_t i = 0; i < task->visible_count(); ++i)
            if (task->visible_item(i) && task->visible_item(i)->name() == name) return true;
        break;
    }
    const auto& contour = condition_queries().contour_task_lists;
    return contour && contour(scene, name);
}

bool script_predicate(const std::string& function, logic::BaseGame* game) {
    const auto& call = condition_queries().script_predicate;
    if (!call) return false;
    try {
        return call(function, game).value_or(false);
    } catch (const std::exception& error) {
        // The script layer reports its own failures; anything else must not reach the update.
        kolta::channels::error().stream() << "lua_function " << function << ": " << error.what() << "\n";
        return false;
    }
}

// One condition of type at its parameter set; scene and game may be missing.
bool test_condition(const std::string& type, ConditionParameters& p, BrevinorScene* scene, logic::BaseGame* game) {
    const ConditionQueries& q = condition_queries();
    if (type == "have_marks" || type == "have_not_marks") {
        const auto keys = p.list("keys");
        auto marks = scene ? scene->key_holder() : nullptr;
        if (!marks) return false;
        const bool want = type == "have_marks";
        return std::all_of(keys.begin(), keys.end(), [&](const std::string& k) { return marks->has_mark(k) == want; });
    }
    if (type == "have_global_marks" || type == "have_not_global_marks") {
        const auto keys = p.list("keys");
        auto* brevinor = dynamic_cast<BrevinorGame*>(game);
        const bool want = type == "have_global_marks";
        return std::all_of(keys.begin(), keys.end(), [&](const std::string& k) {
            return (brevinor && brevinor->has_global_mark(k)) == want;
        });
    }
    if (type == "circle_taked") {
        const std::string name = p.text("name");
        const bool taked = p.flag("taked", true);
        const auto taken = scene ? ask<bool>(q.circle_item_taken, *scene, name) : std::nullopt;
        return taken.value_or(false) == taked;
    }
    if (type == "circle_base_taked") {
        const std::string name = p.text("name");
        const bool taked = p.flag("taked", true);
        const auto taken = scene ? ask<bool>(q.circle_base_taken, *scene, name) : std::nullopt;
        return taken.value_or(false) == taked;
    }
    if (type == "item_in_task") {
        const std::string name = p.text("name");
        return scene && item_in_task(*scene, name);
    }
    if (type == "task_active" || type == "task_complete") {
        const std::string name = p.text("name");
        const bool want = p.flag(type == "task_active" ? "active" : "complete", true);
        const auto state = ask<bool>(type == "task_active" ? q.task_active : q.task_complete, game, name);
        return state && *state == want;
    }
    if (type == "item_in_inventory") {
        const auto names = p.list("name");
        const bool exist = p.flag("exist", true);
        if (!ask<bool>(q.inventory_has_item, game, std::string()).has_value()) return false;
        return std::all_of(names.begin(), names.end(), [&](const std::string& n) {
            return q.inventory_has_item(game, n).value_or(false) == exist;
        });
    }
    if (type == "items_in_inventory_slot") {
        const std::string slot = p.text("slot_name");
        const int count = p.number("count", 1);
        const std::string compare = p.text("type", ">=");
        const auto held = ask<int>(q.inventory_slot_items, game, slot);
        if (!held) return false;
        if (compare == ">=") return *held >= count;
        if (compare == "=") return *held == count;
        if (compare == "<") return *held < count;
        if (compare == "<=") return *held <= count;
        return true;
    }
    if (type == "inventory_item_can_take") {
        const std::string name = p.text("name");
        const bool can_take = p.flag("can_take", true);
        const bool can = scene && q.inventory_item_can_take && q.inventory_item_can_take(*scene, name);
        return can == can_take;
    }
    if (type == "item_in_hand") {
        const std::string name = p.text("name");
        if (!hint_item_name().empty()) return hint_item_name() == name;
        const std::string held = scene && q.item_in_hand ? q.item_in_hand(*scene) : std::string();
        return !held.empty() && held == name;
    }
    if (type == "group_collected") {
        const std::string name = p.text("name");
        const bool collected = p.flag("collected", true);
        const auto state = scene ? ask<bool>(q.group_collected, *scene, name) : std::nullopt;
        return state && *state == collected;
    }
    if (type == "object_visible") {
        const auto names = p.list("name");
        const bool visible = p.flag("visible", true);
        const bool in_container = p.flag("check_in_container", false);
        if (names.empty() || !scene) return false;
        return std::all_of(names.begin(), names.end(),
                           [&](const std::string& n) { return object_visible(*scene, n, in_container) == visible; });
    }
    if (type == "object_state") {
        const std::string object_name = p.text("object_name");
        const std::string state_name = p.text("state_name");
        const bool equal = p.flag("equal_state", true);
        auto object = scene ? find_renderable_scene_object(*scene, object_name) : nullptr;
        return (object && object->state() == state_name) == equal;
    }
    if (type == "objects_crossing") {
        const std::string first = p.text("object_name_1");
        const std::string second = p.text("object_name_2");
        const bool crossing = p.flag("crossing", true);
        return (scene && objects_cross(*scene, first, second)) == crossing;
    }
    if (type == "items_by_name_collected") {
        const std::string group = p.text("group");
        const int count = p.number("items_count", 0);
        if (!scene) return false;
        const auto collected = ask<int>(q.group_collected_count, *scene, group);
        if (!collected) return false;
        return ask<bool>(q.group_collected, *scene, group).value_or(false) || (count > 0 && *collected >= count);
    }
    if (type == "blink_enabled") {
        const std::string name = p.text("blink_name");
        const bool enabled = p.flag("enabled", true);
        const auto state = scene && !name.empty() ? ask<bool>(q.blink_enabled, *scene, name) : std::nullopt;
        return !state || *state == enabled;
    }
    if (type == "skipable_block_entered") {
        const std::string name = p.text("block_name");
        const bool entered = p.flag("entered", true);
        if (name.empty() || !scene) return true;
        return scene->skipable_blocks().is_entered(name) == entered;
    }
    if (type == "lua_function") {
        const std::string name = p.text("name");
        return name.empty() || script_predicate(name, game);
    }
    if (type == "random") {
        const float percent = std::clamp(p.real("percent", 0.25f), 0.0f, 1.0f);
        const int n = static_cast<int>(percent * 100.0f + 0.5f);
        return static_cast<int>(static_cast<unsigned>(Fw::Rand()) % 100u) < n;
    }
    if (type == "hint_battery_full") {
        const bool full = p.flag("full", true);
        const auto energy = ask<float>(q.hint_energy, game);
        return energy && (*energy >= 1.0f) == full;
    }
    if (type == "current_scene") {
        const std::string own = scene ? scene->name() : std::string();
        const std::string name = p.text("name", own);
        const bool in_scene = p.flag("in_scene", true);
        return (scene && own == name) == in_scene;
    }
    if (type == "survey_mode") return q.survey_mode && q.survey_mode();
    if (type == "false") return false;
    return true;
}

logic::BaseGame* game_of(BrevinorScene* scene) { return scene ? scene->game() : nullptr; }

}  // namespace

ConditionQueries& condition_queries() {
    static ConditionQueries queries;
    return queries;
}

void set_condition_checker(ConditionChecker checker) { checker_slot() = std::move(checker); }

bool action_active_(BrevinorScene* scene, const std::string& conditions, const std::string& conditions_prop_base,
                    const std::string& property_manager_id) {
    kolta::ProfileBlock scope("action_active_");
    if (ActionsDesignHook* design = actions_design_hook(); design && design->conditions_read)
        design->conditions_read(conditions_prop_base);
    logic::BaseGame* game = game_of(scene);
    for (const std::string& id : split_action_ids(conditions)) {
        const std::string path = conditions_prop_base + "/" + id;
        if (const ConditionChecker& checker = checker_slot()) {
            if (!checker(path, property_manager_id, scene)) return false;
            continue;
        }
        ConditionParameters parameters(path, property_manager_id);
        if (!test_condition(remove_number_suffix(id), parameters, scene, game)) return false;
    }
    return true;
}

namespace {

bool record_active(const NamedProperties& record, BrevinorScene* scene, const char* conditions_key,
                   const char* base_key) {
    kolta::ProfileBlock scope("action_active");
    const std::string* conditions = record.find(conditions_key);
    const std::string* base = record.find(base_key);
    const std::string* manager = record.find("property_manager_id");
    if (!conditions || !base || !manager) return true;
    return action_active_(scene, *conditions, *base, *manager);
}

bool run_once_already(const NamedProperties& record, BrevinorScene* scene) {
    return scene && scene->was_executed_once(record);
}

template <class List>
bool any_marked_hint(const List& records, BrevinorScene* scene) {
    for (const auto& record : records) {
        if (!record) continue;
        if (action_marked_for_hint(*record, scene) && action_active(*record, scene) && !run_once_already(*record, scene))
            return true;
    }
    return false;
}

std::set<std::string>& interface_modes() {
    static std::set<std::string> modes;
    return modes;
}

}  // namespace

bool action_active(const NamedProperties& record, BrevinorScene* scene) {
    return record_active(record, scene, "conditions", "conditions_prop_base");
}

bool action_marked_for_hint(const NamedProperties& record, BrevinorScene* scene) {
    return record_active(record, scene, "marked_for_hint_conditions", "marked_for_hint_conditions_prop_base");
}

bool have_change_scene_action(const NamedProperties& record, BrevinorScene* scene, std::string* name_out) {
    kolta::ProfileBlock scope("have_change_scene_action");
    if (record.name.rfind("change_scene", 0) == 0 && action_active(record, scene)) {
        if (name_out) {
            const std::string* name = record.find("name");
            *name_out = name ? *name : std::string();
        }
        return true;
    }
    const std::string* base = record.find("prop_base");
    const std::string* manager_id = record.find("property_manager_id");
    if (!base || !manager_id) return false;
    auto* registry = kolta::fw::PropertyManagerSelecter::instance();
    auto* manager = registry ? registry->manager(*manager_id) : nullptr;
    const std::string else_path = *base + "/else_actions";
    if (!manager || !manager->properties(else_path)) return false;
    Holder holder(else_path, *manager_id);
    ActionRecordList members;
    enum_actions(holder.value("actions", ""), else_path, *manager_id, members);
    return std::any_of(members.begin(), members.end(), [&](const std::shared_ptr<NamedProperties>& member) {
        return member && have_change_scene_action(*member, scene, nullptr);
    });
}

bool object_have_change_scene_action(const MaterialSceneObject& object, BrevinorScene* scene, std::string* name_out) {
    for (const auto& record : object.current_state_actions())
        if (record && have_change_scene_action(*record, scene, name_out)) return true;
    return false;
}

bool have_marked_hint_action(const ActionList& records, BrevinorScene* scene) { return any_marked_hint(records, scene); }

bool have_marked_hint_action(const ActionRecordList& records, BrevinorScene* scene) {
    return any_marked_hint(records, scene);
}

bool have_active_action(const ActionList& records, BrevinorScene* scene) {
    return std::any_of(records.begin(), records.end(), [&](const std::shared_ptr<NamedProperties>& record) {
        return record && !run_once_already(*record, scene) && action_active(*record, scene);
    });
}

bool is_interface_mode_enabled(const std::string& mode) {
    std::set<std::string>& modes = interface_modes();
    if (modes.empty() || is_design_mode()) {
        modes.clear();
        auto* registry = kolta::fw::PropertyManagerSelecter::instance();
        if (registry && registry->manager(kolta::fw::common_property_manager_id)) {
            Holder params("root/common/params", kolta::fw::common_property_manager_id);
            if (properties::PropertyValueSelecters* selecters = is_design_mode() ? properties::property_value_selecters() : nullptr)
                selecters->set(params.path(), "enabled_interface_modes", make_interface_modes_selecter());
            for (const std::string& item : split_action_ids(params.value("enabled_interface_modes", "inventory; tasks")))
                if (!item.empty()) modes.insert(item);
        } else {
            modes = {"inventory", "tasks"};
        }
    }
    return modes.count(mode) != 0;
}

void reset_interface_modes() { interface_modes().clear(); }

bool find_missing_dependency(const BrevinorScene& scene, std::string& object_out, std::string& dependency_out) {
    std::map<std::string, std::set<std::string>> dependencies;
    std::set<std::string> takeables;
    for (const auto& object : scene.objects()) {
        if (auto* item = dynamic_cast<ItemByNameSceneObject*>(object.get()))
            for (const auto& name : item->dependencies()) dependencies[item->name()].insert(name);
        if (auto* takeable = dynamic_cast<TakeableSceneObject*>(object.get())) takeables.insert(takeable->name());
    }
    for (const auto& [item, names] : dependencies)
        for (const auto& name : names)
            if (!takeables.count(name)) {
                object_out = item;
                dependency_out = name;
                return true;
            }
    return false;
}

}  // namespace kolta::fw_game::lw_engine
