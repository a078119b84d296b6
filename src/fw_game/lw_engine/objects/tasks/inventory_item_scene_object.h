#pragma once
// A thing lying in a scene that the player picks up into the inventory. Items with one
// "slot_name" stack in one inventory slot; "/can_take" conditions decide whether it may
// be taken, and "/cant_take_actions" run when it is clicked while it may not. A click on
// an item that may be taken announces "click_inventory_item" and the inventory flies it
// in. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "fw_game/lw_engine/scenes/hand_item.h"

namespace kolta::fw_game::logic {
class BaseGame;
}

namespace kolta::fw_game::lw_engine {

// What an inventory game object answers about names it has blocked from being taken.
class InventoryTakeGate {
public:
    virtual ~InventoryTakeGate() = default;
    virtual bool is_takeable(const std::string& name) const = 0;
};

// The first game object of the game that keeps the inventory; null without one.
const InventoryTakeGate* find_inventory_gate(const logic::BaseGame* game);

class InventoryItemSceneObject : public MaterialSceneObject, public HandItemSceneObject {
public:
    static constexpr uint32_t version = 1;

    InventoryItemSceneObject();
    // The slot name starts as the name.
    explicit InventoryItemSceneObject(std::string name, int32_t deep_level = 0);
    ~InventoryItemSceneObject() override;

    // u32 1, the material object, the slot name, a presence byte and the take condition.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void on_attached() override;
    void on_detached() override;
    // Runs the cannot-take actions, or announces "click_inventory_item".
    void on_click(math::Point2<int> where) override;
    std::string default_cursor() const override { return "active_object"; }

    // Conditions met and the inventory does not block the name; false without a
    // condition record or without an inventory in the running game.
    virtual bool can_take() const;
    bool can_take_now() const override { return can_take(); }

    const std::string& slot_name() const { return slot_name_; }
    void set_slot_name(std::string slot_name) { slot_name_ = std::move(slot_name); }
    const std::shared_ptr<NamedProperties>& take_condition() const { return take_condition_; }
    const ActionList& cant_take_actions() const { return cant_take_actions_; }

private:
    std::string slot_name_;
    ActionList cant_take_actions_;
    std::shared_ptr<fw::FwPropertyHolder> cant_take_holder_;
    std::shared_ptr<NamedProperties> take_condition_;
    std::shared_ptr<fw::FwPropertyHolder> take_holder_;
};

}  // namespace kolta::fw_game::lw_engine
