#include "fw_game/lw_engine/objects/tasks/inventory_item_scene_object.h"

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/io/stream.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

const InventoryTakeGate* find_inventory_gate(const logic::BaseGame* game) {
    if (!game) return nullptr;
    for (const auto& object : game->objects())
        if (const auto* gate = dynamic_cast<const InventoryTakeGate*>(object.get())) return gate;
    return nullptr;
}

InventoryItemSceneObject::InventoryItemSceneObject() = default;
InventoryItemSceneObject::InventoryItemSceneObject(std::string name, int32_t deep_level)
    : MaterialSceneObject(name, deep_level), slot_name_(name) {}
InventoryItemSceneObject::~InventoryItemSceneObject() = default;

void InventoryItemSceneObject::save(io::OStream& s) const {
    s << version;
    MaterialSceneObject::save(s);
    io::write_string(s, slot_name_);
    io::write_byte(s, take_condition_ != nullptr);
    if (take_condition_) take_condition_->save(s);
}

void InventoryItemSceneObject::load(io::IStream& s) {
    uint32_t v = 0;
    s >> v;
    MaterialSceneObject::load(s);
    io::read_string(s, slot_name_);
    if (v < 1 || !s.ok()) return;
    bool present = false;
    io::read_byte(s, present);
    take_condition_.reset();
    if (!present || !s.ok()) return;
    auto condition = std::make_shared<NamedProperties>();
    condition->load(s);
    if (s.ok()) take_condition_ = std::move(condition);
}

void InventoryItemSceneObject::on_attached() {
    MaterialSceneObject::on_attached();
    if (const auto& holder = property_holder()) holder->value("slot_name", slot_name_, properties::make_value_updater(&slot_name_));
    const std::string manager = manager_id();
    take_holder_ = make_scene_holder(property_path() + "/can_take", manager);
    if (take_holder_) {
        const std::string path = take_holder_->path();
        take_holder_->value("conditions", "",
                            properties::make_property_value_updater<const std::string&>(
                                [this, path, manager](const std::string& conditions) {
                                    auto record = std::make_shared<NamedProperties>("fake");
                                    record->parameters["conditions"] = conditions;
                                    record->parameters["conditions_prop_base"] = path;
                                    record->parameters["property_manager_id"] = manager;
                                    take_condition_ = std::move(record);
                                }));
    }
    cant_take_holder_ = make_scene_holder(property_path() + "/cant_take_actions", manager);
    if (cant_take_holder_) {
        const std::string path = cant_take_holder_->path();
        cant_take_holder_->value("actions", "",
                                 properties::make_property_value_updater<const std::string&>(
                                     [this, path, manager](const std::string& ids) {
                                         cant_take_actions_ = enum_actions(ids, path, manager);
                                     }));
    }
}

void InventoryItemSceneObject::on_detached() {
    MaterialSceneObject::on_detached();
    take_holder_.reset();
    cant_take_holder_.reset();
}

bool InventoryItemSceneObject::can_take() const {
    kolta::ProfileBlock scope("InventoryItemSceneObject::can_take");
    BrevinorScene* owner = brevinor_scene();
    if (!take_condition_ || !action_active(*take_condition_, owner)) return false;
    // Camera mode takes the inventory out of the game: nothing can be taken then.
    const InventoryTakeGate* gate = find_inventory_gate(owner ? owner->game() : nullptr);
    return gate && gate->is_takeable(name());
}

void InventoryItemSceneObject::on_click(math::Point2<int> where) {
    MaterialSceneObject::on_click(where);
    BrevinorScene* owner = brevinor_scene();
    if (!can_take()) {
        if (owner && !cant_take_actions_.empty()) dispatch_custom_actions(cant_take_actions_, *owner);
        return;
    }
    auto self = shared_self();
    logic::ActionDispatcher* dispatcher = scene_dispatcher(*this);
    if (self && dispatcher) dispatcher->dispatch(ObjectAction(click_inventory_item_action(), self));
}

}  // namespace kolta::fw_game::lw_engine
