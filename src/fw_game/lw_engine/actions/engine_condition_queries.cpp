#include <memory>

#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/actions/condition_queries.h"
#include "fw_game/lw_engine/actions/conditions.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/game_objects/hinter.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_slot_game_object.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/objects/tasks/takeable_scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
#include "kolta/config/config_keys.h"

namespace kolta::fw_game::lw_engine {

void install_engine_condition_queries() {
    ConditionQueries& q = condition_queries();
    q.inventory_has_item = [](logic::BaseGame* game, const std::string& item) -> std::optional<bool> {
        auto inventory = find_inventory(game);
        if (!inventory) return std::nullopt;
        return inventory->has_item(item);
    };
    q.inventory_slot_items = [](logic::BaseGame* game, const std::string& slot_name) -> std::optional<int> {
        auto inventory = find_inventory(game);
        if (!inventory) return std::nullopt;
        for (size_t i = 0; i < inventory->items_count(); ++i) {
            auto slot = inventory->item(i).lock();
            if (slot && slot->slot_name() == slot_name) return static_cast<int>(inventory->slot_items_count(i));
        }
        return 0;
    };
    q.hint_energy = [](logic::BaseGame* game) -> std::optional<float> {
        auto hint = find_hint_object(game);
        if (!hint) return std::nullopt;
        return hint->energy();
    };
    q.circle_item_taken = [](BrevinorScene& scene, const std::string& item) -> std::optional<bool> {
        for (const auto& object : scene.objects()) {
            auto* circles = dynamic_cast<CirclesSceneObject*>(object.get());
            if (circles && circles->has_item(item)) return circles->taken_item(item) != nullptr;
        }
        return std::nullopt;
    };
    q.circle_base_taken = [](BrevinorScene& scene, const std::string& name) -> std::optional<bool> {
        for (const auto& object : scene.objects()) {
            auto* circles = dynamic_cast<CirclesSceneObject*>(object.get());
            if (circles && circles->name() == name) return circles->is_complete();
        }
        return std::nullopt;
    };
    q.inventory_item_can_take = [](BrevinorScene& scene, const std::string& name) {
        for (const auto& object : scene.objects()) {
            auto* item = dynamic_cast<InventoryItemSceneObject*>(object.get());
            if (item && item->name() == name) return item->can_take();
        }
        return false;
    };
    q.item_in_hand = [](BrevinorScene& scene) -> std::string {
        auto* handler = dynamic_cast<BrevinorSceneInputHandler*>(scene.input_handler().get());
        const auto& held = handler ? handler->hand_item() : nullptr;
        return held ? held->name() : std::string();
    };
    // A blink is on while its object is there, visible and has blink data.
    q.blink_enabled = [](BrevinorScene& scene, const std::string& name) -> std::optional<bool> {
        if (!scene.blinks()) return std::nullopt;
        auto object = find_scene_object(scene, name);
        return object && object->is_visible() && object->blink_data() != nullptr;
    };
    q.container_keeps_hidden = [](BrevinorScene& scene, const std::string& name) {
        for (const auto& object : scene.objects()) {
            const auto* container = dynamic_cast<const ContainerSceneObject*>(object.get());
            if (container && container->has_item(name)) return container->is_initially_hidden(name);
        }
        return false;
    };
    install_group_condition_queries();
    q.survey_mode = [] { return fw::settings::config_keys().survey_mode_survey_mode_enabled.get(); };
    set_task_lists_item([](const LWSceneObject& task, const ItemByNameSceneObject& item) {
        const auto* by_name = dynamic_cast<const NecessaryObjectsByNameSceneObject*>(&task);
        return by_name && by_name->find_list_entry(item) != nullptr;
    });
    set_marked_hint_check([](const std::vector<std::shared_ptr<NamedProperties>>& actions, BrevinorScene& scene) {
        return have_marked_hint_action(actions, &scene);
    });
}

}  // namespace kolta::fw_game::lw_engine
