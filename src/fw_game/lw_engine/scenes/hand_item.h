#pragma once
// What the scene's hand needs of an inventory item and of the inventory it flies back to.
// The inventory's game objects implement these; the input handler and the in-hand
// renderables see nothing else of them. Main thread only.
#include <map>
#include <memory>
#include <string>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"

namespace kolta::fw_game::logic {
class BaseSceneObject;
}

namespace kolta::fw_game::lw_engine {

class HandItem {
public:
    using ActionsByObject = std::map<std::string, ActionList>;

    virtual ~HandItem() = default;
    // The name of the item's scene object.
    virtual std::string name() const = 0;
    virtual std::string state() const { return "normal"; }
    // Items of the global inventory take their pictures from the game's resources.
    virtual bool is_global_item() const { return false; }
    // By object name; "default" serves a target without an entry and "any_click" runs
    // after every use.
    virtual const ActionsByObject& use_actions() const = 0;
    virtual const ActionsByObject& over_actions() const = 0;
    virtual const ActionsByObject& leave_actions() const = 0;
    // The per-object use settings; an object without a record answers true, true, false.
    virtual bool reset_after_use(const std::string& object) const = 0;
    virtual bool fly_back_after_use(const std::string& object) const = 0;
    virtual bool remove_from_inventory_after_use(const std::string& object) const = 0;
};

class InventorySlotGameObject;

// An item of the scene engine's inventory in the hand.
class SlotHandItem : public HandItem {
public:
    explicit SlotHandItem(std::shared_ptr<InventorySlotGameObject> slot) : slot_(std::move(slot)) {}
    std::string name() const override;
    std::string state() const override;
    bool is_global_item() const override;
    const ActionsByObject& use_actions() const override;
    const ActionsByObject& over_actions() const override;
    const ActionsByObject& leave_actions() const override;
    bool reset_after_use(const std::string& object) const override;
    bool fly_back_after_use(const std::string& object) const override;
    bool remove_from_inventory_after_use(const std::string& object) const override;
    const std::shared_ptr<InventorySlotGameObject>& slot() const { return slot_; }

private:
    std::shared_ptr<InventorySlotGameObject> slot_;
};

class HandInventory {
public:
    virtual ~HandInventory() = default;
    virtual bool has_item(const std::string& name) const = 0;
    // Scrolls the slot of the item into view and gives its screen rectangle; false when
    // the inventory does not hold it.
    virtual bool show_item_slot(const std::string& name, math::Point2<int>& position, math::Dimensions2<int>& size) = 0;
};

// A scene object that is an inventory item lying in the scene.
class HandItemSceneObject {
public:
    virtual ~HandItemSceneObject() = default;
    // Whether the player may take it now.
    virtual bool can_take_now() const = 0;
};

const logic::ActionType& take_item_from_inventory_action();
const logic::ActionType& use_inventory_item_action();
const logic::ActionType& click_inventory_item_action();

// "take_item_from_inventory": the inventory hands an item to the scene's hand.
struct TakeItemFromInventoryAction : logic::BaseAction {
    explicit TakeItemFromInventoryAction(std::shared_ptr<HandItem> item)
        : logic::BaseAction(take_item_from_inventory_action()), item(std::move(item)) {}
    std::shared_ptr<HandItem> item;
};

// "use_inventory_item": the item was used on the target (none: on nothing).
struct UseInventoryItemAction : logic::BaseAction {
    UseInventoryItemAction(std::shared_ptr<HandItem> item, std::shared_ptr<logic::BaseSceneObject> target)
        : logic::BaseAction(use_inventory_item_action()), item(std::move(item)), target(std::move(target)) {}
    std::shared_ptr<HandItem> item;
    std::shared_ptr<logic::BaseSceneObject> target;
};

}  // namespace kolta::fw_game::lw_engine
