#pragma once
// The game's inventory as its panel, its slots and the hints use it: entries of stacked
// slot objects sharing a slot name, the first visible entry, the panel control, and the
// operations that put items in, take them out and scroll the panel. The inventory's own
// timers, flights and catalogue actions join it later under the same name. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/game_objects.h"
#include "fw_game/lw_engine/inventory_item_scene_object.h"
#include "fw_game/lw_engine/lua_script_faces.h"

namespace kolta::fw_game::logic {
class ActionDispatcher;
class BaseGame;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class InventoryControl;
class InventoryItemSceneObject;
class InventorySlotGameObject;

class InventoryGameObject : public logic::BaseGameObject, public InventoryTakeGate, public ScriptInventoryFace {
public:
    using Entry = std::vector<std::shared_ptr<InventorySlotGameObject>>;

    InventoryGameObject();
    ~InventoryGameObject() override;

    // u32 0, the first visible index, u32 entry count, then per entry a u32 count and the
    // slot objects as shared references.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    void update(float dt) override;
    // Makes the panel and attaches every held slot object to the game.
    void on_attached() override;
    void on_detached() override;
    // Puts the panel on the game screen (layer 1, order -1).
    void activate() override;

    virtual std::shared_ptr<InventoryControl> make_control();
    virtual void attach_control(logic::ActionDispatcher& dispatcher, InventoryControl& control);

    size_t items_count() const { return entries_.size(); }
    int32_t first_visible_index() const { return first_visible_; }
    void set_first_visible_index(int32_t index);
    // The top item of the entry; an index at or beyond the count throws std::out_of_range.
    std::weak_ptr<InventorySlotGameObject> item(size_t index) const;
    size_t slot_items_count(size_t index) const;
    bool has_item(const std::string& name) const;
    // No "inventory_item_takeable" block holds the name.
    bool is_takeable(const std::string& name) const override { return !not_takeable_.count(name); }
    // The entry holding an item of the name; items_count() when none does.
    size_t item_index(const std::string& name) const;
    // Number of slots the panel shows; 0 without a panel.
    int32_t visible_slots_count() const;

    // Joins the entry of its slot name or forms a new one at the end, attaches it to the
    // game, runs its take actions and dispatches "take_inventory_item".
    void add_item(std::shared_ptr<InventorySlotGameObject> item);
    // The item made for the scene object (a global one for a global scene object).
    std::shared_ptr<InventorySlotGameObject> take_item(const std::shared_ptr<InventoryItemSceneObject>& object);
    // The first item of the name in entry order; an emptied entry goes and the first
    // visible index stays inside the list. False when no item has the name.
    bool remove_item(const std::string& name);
    // A negative index counts as 0. The panel keeps its place when the slot is in view,
    // else scrolls; index becomes the slot's place inside the visible window.
    void scroll_to_slot(int32_t& index);

    std::weak_ptr<InventoryControl> get_control() const { return control_; }
    // The panel and the items as scripts see them.
    fw::Control* inventory_control() const override;
    bool has_inventory_item(const std::string& name) const override { return has_item(name); }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::map<std::string, int32_t> not_takeable_;
    void clamp_first_visible();

    std::vector<Entry> entries_;
    int32_t first_visible_ = 0;
    std::shared_ptr<InventoryControl> control_;
};

// "take_inventory_item": the slot object that entered the inventory.
struct InventoryItemAction : logic::BaseAction {
    InventoryItemAction(logic::ActionType type, std::shared_ptr<InventorySlotGameObject> item)
        : logic::BaseAction(type), item(std::move(item)) {}
    std::shared_ptr<InventorySlotGameObject> item;
};

// The first inventory among the game's objects; null without a game or inventory.
std::shared_ptr<InventoryGameObject> find_inventory(const logic::BaseGame* game);
const logic::ActionType& take_inventory_item_action();
const logic::ActionType& activate_inventory_action();
const logic::ActionType& deactivate_inventory_action();

}  // namespace kolta::fw_game::lw_engine
