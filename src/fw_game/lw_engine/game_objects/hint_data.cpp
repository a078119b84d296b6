#include "fw_game/lw_engine/game_objects/hint_data.h"

#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_slot_game_object.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"

namespace kolta::fw_game::lw_engine {

namespace {

logic::BaseGame* game_of(const logic::BaseSceneObject& object) { return object.scene() ? object.scene()->game() : nullptr; }

math::Point2<float> as_float(math::Point2<int> point) { return {float(point.x), float(point.y)}; }

}  // namespace

void dispatch_one_action(BrevinorScene& scene, const std::string& type,
                         const std::vector<std::pair<std::string, std::string>>& properties) {
    auto record = std::make_shared<NamedProperties>(type);
    for (const auto& [key, value] : properties) record->parameters[key] = value;
    dispatch_custom_actions(ActionList{record}, scene);
}

bool HintRenderableHintData::show(BrevinorScene& scene) {
    auto hints = find_hint_object(scene.game());
    if (!hints) return false;
    bool added = false;
    for (const auto& renderable : renderables_) {
        if (!renderable) continue;
        hints->show_hint_renderable(renderable, 1, false, false);
        added = true;
    }
    if (added) play_sound("hint_exits");
    return added;
}

bool SimpleHintData::show(BrevinorScene& scene) {
    for (const std::string& name : names_) dispatch_one_action(scene, "hint_object", {{"name", name}, {"infinite", "false"}});
    return !names_.empty();
}

std::string SimpleHintData::describe() {
    std::string text;
    for (const std::string& name : names_) text += (text.empty() ? "" : "; ") + name;
    return text;
}

std::string ItemInContainerHintData::describe() {
    if (names().empty()) return SimpleHintData::describe();
    return names().front() + " [" + item_name_ + "]";
}

bool InventoryItemOnTargetHintData::show(BrevinorScene& scene) {
    auto hints = find_hint_object(scene.game());
    auto inventory = find_inventory(scene.game());
    if (!hints || !inventory || !target_ || slot_index_ < 0) return false;
    int32_t in_view = slot_index_;
    inventory->scroll_to_slot(in_view);
    if (size_t(slot_index_) < inventory->items_count())
        if (auto item = inventory->item(size_t(slot_index_)).lock()) item_name_ = item->name();
    auto renderable = std::make_shared<Quillmere3DoubleHintRenderable>();
    auto follow = std::make_shared<InventorySlotUpdatePositionController>(renderable, inventory, item_name_);
    renderable->add_controller(follow);
    follow->update(0);
    renderable->set_position(hint_point(*target_));
    renderable->load_animations(game_resources_of_game(scene.game()));
    hints->show_hint_renderable(renderable, 1, true, true);
    return true;
}

std::string InventoryItemOnTargetHintData::describe() {
    if (item_name_.empty() && target_ && slot_index_ >= 0)
        if (auto inventory = find_inventory(game_of(*target_)); inventory && size_t(slot_index_) < inventory->items_count())
            if (auto item = inventory->item(size_t(slot_index_)).lock()) item_name_ = item->name();
    return (item_name_.empty() ? std::string("<unknown_item>") : item_name_) + " -> " +
           (target_ ? target_->name() : std::string("<unknown_target>"));
}

bool UseObjectInHandHintData::show(BrevinorScene& scene) {
    auto hints = find_hint_object(scene.game());
    if (!hints || !object_ || !target_) return false;
    auto renderable = std::make_shared<Quillmere3DoubleHintRenderable>();
    renderable->set_position(hint_point(*target_));
    renderable->set_anchor(as_float(hint_point(*object_)));
    renderable->load_animations(game_resources_of_game(game_of(*object_)));
    hints->show_hint_renderable(renderable, 1, false, true);
    return true;
}

std::string UseObjectInHandHintData::describe() {
    return (object_ ? object_->name() : std::string("<unknown_object>")) + " -> " +
           (target_ ? target_->name() : std::string("<unknown_target>"));
}

bool DispatchActionsHintData::show(BrevinorScene& scene) {
    if (actions_.empty()) return false;
    dispatch_custom_actions(actions_, scene);
    return true;
}

}  // namespace kolta::fw_game::lw_engine
