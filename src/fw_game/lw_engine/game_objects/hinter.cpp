#include "fw_game/lw_engine/game_objects/hinter.h"

#include <algorithm>
#include <vector>

#include "framework/fw_app_base.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_contour.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/game_objects/hint_data.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_slot_game_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/object_in_hand_scene_object.h"
#include "fw_game/lw_engine/scenes/object_pictures.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/log_channels.h"
#include "kolta/profiler.h"
#include "platform/virtual_keys.h"
#include "properties/fw_property_holder.h"

namespace kolta::fw_game::lw_engine {

namespace {

NearestSceneSearch& nearest_search() {
    static NearestSceneSearch search;
    return search;
}

std::function<bool()>& control_key_query() {
    static std::function<bool()> query;
    return query;
}

bool control_key_down() {
    if (control_key_query()) return control_key_query()();
    Fw::FwAppBase* app = Fw::GetApp();
    return app && app->IsKeyDown(platform::VK_CONTROL);
}

// Tests candidates in random order: a drawn candidate that fails leaves the list.
template <class T, class Test>
std::shared_ptr<T> pick_random(std::vector<std::shared_ptr<T>> candidates, Test test) {
    while (!candidates.empty()) {
        const size_t at = size_t(unsigned(Fw::Rand())) % candidates.size();
        if (test(*candidates[at])) return candidates[at];
        candidates.erase(candidates.begin() + std::ptrdiff_t(at));
    }
    return nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> objects_of(const BrevinorScene& scene) {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& object : scene.objects())
        if (auto typed = std::dynamic_pointer_cast<T>(object)) out.push_back(std::move(typed));
    return out;
}

// What one search of a scene looks at, gathered once per request.
struct SceneView {
    BrevinorScene& scene;
    std::vector<std::shared_ptr<RenderableSceneObject>> drawn;
    std::vector<std::shared_ptr<ContainerSceneObject>> containers;
    std::shared_ptr<ContainerSceneObject> open;
    bool attached = false;

    explicit SceneView(BrevinorScene& scene) : scene(scene) {
        for (size_t i = 0; i < scene.ordered_objects_size(); ++i) {
            auto object = scene.ordered_object(i).lock();
            if (!object) continue;
            if (auto container = std::dynamic_pointer_cast<ContainerSceneObject>(object)) containers.push_back(container);
            drawn.push_back(std::move(object));
        }
        open = open_container(scene);
        attached = current_scene_of(scene.game()).get() == &scene;
    }
    bool container_allows(const std::string& name) const { return !open || open->has_item(name); }
    bool reachable(const RenderableSceneObject& object) const { return is_reachable_in_mini_game(scene, object); }
    bool uncovered(const RenderableSceneObject& object) const {
        return attached ? is_uncovered(drawn, object) : scene.objects_cover_mask().contains(object.name());
    }
    // A container the player can open and that shows the item once open: a disabled one does
    // not open, and one that has hidden the item keeps it hidden.
    std::shared_ptr<ContainerSceneObject> holding(const std::string& name) const {
        for (const auto& container : containers)
            if (container->is_visible() && container->is_enabled() && container->has_item(name) &&
                !container->is_initially_hidden(name))
                return container;
        return nullptr;
    }
};

TaskListsItem& task_lists_item_slot() {
    static TaskListsItem query;
    return query;
}

MarkedHintCheck& marked_hint_check_slot() {
    static MarkedHintCheck check;
    return check;
}

bool marked_and_due(const ActionList& actions, BrevinorScene& scene) {
    if (marked_hint_check_slot()) return marked_hint_check_slot()(actions, scene);
    for (const auto& action : actions)
        if (action && action_active(*action, &scene) && !scene.was_executed_once(*action)) return true;
    return false;
}

bool changes_scene(const NamedProperties& action) { return action.name == "change_scene"; }

}  // namespace

void set_nearest_scene_search(NearestSceneSearch search) { nearest_search() = std::move(search); }
void set_hint_control_key_query(std::function<bool()> query) { control_key_query() = std::move(query); }
void set_task_lists_item(TaskListsItem query) { task_lists_item_slot() = std::move(query); }
void set_marked_hint_check(MarkedHintCheck check) { marked_hint_check_slot() = std::move(check); }

std::shared_ptr<BaseHintData> Hinter::find_hint(BrevinorScene& scene, InventoryGameObject* inventory) {
    SceneView view(scene);

    // 1: items of the find-by-name task.
    auto tasks = objects_of<NecessaryObjectsByNameSceneObject>(scene);
    if (!tasks.empty()) {
        const auto& task = *tasks.front();
        std::vector<std::shared_ptr<ItemByNameSceneObject>> candidates;
        for (auto& item : objects_of<ItemByNameSceneObject>(scene))
            if (!std::dynamic_pointer_cast<MultiItemByNameSceneObject>(item)) candidates.push_back(item);
        auto found = pick_random(candidates, [&](const ItemByNameSceneObject& item) {
            if (!view.container_allows(item.name()) || !view.reachable(item)) return false;
            if (task_lists_item_slot() && !task_lists_item_slot()(task, item)) return false;
            if (!view.uncovered(item)) return false;
            return item.is_visible() || view.holding(item.name()) != nullptr;
        });
        if (found) return item_by_name_hint(found->name());
    }

    // 2: items the find-by-contour task shows.
    if (const auto contour = find_contour_task(scene)) {
        auto found = pick_random(objects_of<ItemByContourSceneObject>(scene), [&](const ItemByContourSceneObject& item) {
            return view.container_allows(item.name()) && view.reachable(item) && contour->find_visible(item) &&
                   view.uncovered(item);
        });
        if (found) return item_by_contour_hint(found->name());
    }

    // 3: inventory items lying in the scene.
    {
        auto found = pick_random(objects_of<InventoryItemSceneObject>(scene), [&](const InventoryItemSceneObject& item) {
            if (!item.can_take() || !(item.is_visible() || view.holding(item.name()))) return false;
            if (!item.input_mask() && item.dimensions().width == 1 && item.dimensions().height == 1) return false;
            return view.container_allows(item.name()) && view.reachable(item) && view.uncovered(item);
        });
        if (found) return inventory_item_on_scene_hint(found->name());
    }

    // 4: an inventory item to use on a target.
    if (inventory) {
        for (size_t index = 0; index < inventory->items_count(); ++index) {
            auto slot = inventory->item(index).lock();
            if (!slot) continue;
            for (const auto& [target_name, actions] : slot->use_actions()) {
                if (!view.container_allows(target_name)) continue;
                std::shared_ptr<RenderableSceneObject> target = find_scene_object(scene, target_name);
                if (!target || !view.reachable(*target) || !marked_and_due(actions, scene)) continue;
                if (auto item = std::dynamic_pointer_cast<InventoryItemSceneObject>(target)) {
                    set_hint_item_name(slot->name());
                    const bool accepts = item->can_take();
                    set_hint_item_name("");
                    if (!accepts) continue;
                }
                if (!target->is_visible()) target = view.holding(target_name);
                if (target && view.uncovered(*target)) return inventory_item_on_target_hint(int(index), target);
            }
        }
    }

    // 5: objects carried to a target; no container, mini-game or cover filter.
    {
        std::shared_ptr<RenderableSceneObject> target;
        auto found = pick_random(objects_of<ObjectInHandSceneObject>(scene), [&](const ObjectInHandSceneObject& object) {
            if (!object.is_visible()) return false;
            if (!object.can_take()) return false;
            for (const auto& [name, data] : object.targets()) {
                if (!marked_and_due(data->actions, scene)) continue;
                auto candidate = find_scene_object(scene, name);
                if (candidate && candidate->is_visible()) {
                    target = candidate;
                    return true;
                }
            }
            return false;
        });
        if (found) return use_object_in_hand_hint(found, target);
    }

    // 6: objects with the "hos" blink that lead to another scene.
    for (const auto& object : view.drawn) {
        auto* material = dynamic_cast<MaterialSceneObject*>(object.get());
        if (!material || !material->blink_data() || material->blink_data()->blink_type != "hos") continue;
        if (!object->is_visible() || !view.container_allows(object->name()) || !view.reachable(*object) ||
            !view.uncovered(*object))
            continue;
        for (const auto& action : material->current_state_actions())
            if (action && changes_scene(*action)) return hos_object_hint(object->name());
    }

    // 7: the scene's on-hint actions, or an object marked for the hint.
    if (!scene.active_mini_game()) {
        const std::string path = scene_on_hint_key(scene.name());
        if (auto holder = make_scene_holder(path, scene.name())) {
            const ActionList on_hint = enum_actions(holder->value("actions", ""), path, scene.name());
            if (!on_hint.empty() && marked_and_due(on_hint, scene)) {
                auto data = std::make_shared<DispatchActionsHintData>();
                data->set_actions(on_hint, "on_hint_actions");
                return data;
            }
        }
    }
    for (const auto& object : view.drawn) {
        if (std::dynamic_pointer_cast<ContainerSceneObject>(object)) continue;
        auto* material = dynamic_cast<MaterialSceneObject*>(object.get());
        if (!material || !view.container_allows(object->name()) || !view.reachable(*object) ||
            !marked_and_due(material->current_state_actions(), scene))
            continue;
        std::shared_ptr<RenderableSceneObject> shown = object;
        std::shared_ptr<ContainerSceneObject> container;
        if (!object->is_visible()) {
            container = view.holding(object->name());
            if (!container) continue;
            shown = container;
        }
        if (!view.uncovered(*shown)) continue;
        if (container) return item_in_container_hint(container->name(), object->name());
        return marked_object_hint(object->name());
    }
    return nullptr;
}

namespace {

std::shared_ptr<BaseHintData> simple(const std::string& name) {
    auto data = std::make_shared<SimpleHintData>();
    data->add_name(name);
    return data;
}

std::shared_ptr<BaseHintData> script_hint(const std::string& type, const std::string& name) {
    auto record = std::make_shared<NamedProperties>(type);
    record->parameters["name"] = name;
    auto data = std::make_shared<DispatchActionsHintData>();
    data->set_actions(ActionList{record}, name);
    return data;
}

}  // namespace

std::shared_ptr<BaseHintData> Hinter::item_by_name_hint(const std::string& name) { return simple(name); }
std::shared_ptr<BaseHintData> Hinter::item_by_contour_hint(const std::string& name) { return simple(name); }
std::shared_ptr<BaseHintData> Hinter::inventory_item_on_scene_hint(const std::string& name) { return simple(name); }
std::shared_ptr<BaseHintData> Hinter::hos_object_hint(const std::string& name) { return simple(name); }
std::shared_ptr<BaseHintData> Hinter::marked_object_hint(const std::string& name) { return simple(name); }

std::shared_ptr<BaseHintData> Hinter::inventory_item_on_target_hint(int slot_index,
                                                                    std::shared_ptr<RenderableSceneObject> target) {
    auto data = std::make_shared<InventoryItemOnTargetHintData>();
    data->set_slot_index(slot_index);
    data->set_target(std::move(target));
    return data;
}

std::shared_ptr<BaseHintData> Hinter::use_object_in_hand_hint(std::shared_ptr<RenderableSceneObject> object,
                                                              std::shared_ptr<RenderableSceneObject> target) {
    auto data = std::make_shared<UseObjectInHandHintData>();
    data->set_object(std::move(object));
    data->set_target(std::move(target));
    return data;
}

std::shared_ptr<BaseHintData> Hinter::item_in_container_hint(const std::string& container, const std::string& item) {
    auto data = std::make_shared<ItemInContainerHintData>();
    data->add_name(container);
    data->set_item_name(item);
    return data;
}

std::shared_ptr<BaseHintData> LuaHinter::item_by_name_hint(const std::string& name) {
    return script_hint("lua_item_by_name_hint", name);
}

std::shared_ptr<BaseHintData> LuaHinter::inventory_item_on_scene_hint(const std::string& name) {
    return script_hint("lua_inventory_item_on_scene_hint", name);
}

std::shared_ptr<Hinter> make_hinter(const std::string& type) {
    if (type == "lua") return std::make_shared<LuaHinter>();
    return std::make_shared<Hinter>();
}

void LWDoHint::do_hint() {
    ProfileBlock scope("LWDoHint::do_hint()");
    if (waiting_for_container_ || !owner_) return;
    owner_->fast_remove_hints();
    // A request while no scene is current has nothing to search.
    const std::shared_ptr<BrevinorScene> scene = current_scene_of(owner_->game());
    if (!scene) return;
    const std::shared_ptr<InventoryGameObject> inventory = find_inventory(owner_->game());
    std::string scene_name = scene->name();
    if (!hinter_) hinter_ = std::make_shared<Hinter>();
    std::shared_ptr<BaseHintData> hint = hinter_->find_hint(*scene, inventory.get());
    const bool direct = hint != nullptr;
    if (!hint && nearest_search()) hint = nearest_search()(*scene, inventory.get(), *hinter_, scene_name);
    if (hint && hint->show(*scene)) {
        if (direct) owner_->add_energy(-owner_->direct_hint_price());
        last_description_ = (direct ? std::string() : scene_name + ": ") + hint->describe();
        kolta::channels::information().stream() << "Hint: " << last_description_ << '\n';
        if (fw::settings::config_keys().demo_debug_cheat_enabled.get() && control_key_down())
            show_information_message("Hint", last_description_);
        return;
    }
    last_description_.clear();
    if (auto container = open_container(*scene)) {
        dispatch_one_action(*scene, "close_container", {{"name", container->name()}});
        waiting_for_container_ = true;
        kolta::channels::information().stream() << "Hint: nothing found; closing " << container->name() << '\n';
        return;
    }
    kolta::channels::information().stream() << "Hint: nothing found in " << scene->name() << '\n';
}

void LWDoHint::update() {
    if (!waiting_for_container_ || !owner_) return;
    const std::shared_ptr<BrevinorScene> scene = current_scene_of(owner_->game());
    const auto fader = scene ? find_container_fader(*scene) : nullptr;
    if (fader && fader->is_visible()) return;
    waiting_for_container_ = false;
    do_hint();
}

}  // namespace kolta::fw_game::lw_engine
