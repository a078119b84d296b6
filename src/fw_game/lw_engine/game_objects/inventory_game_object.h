#pragma once
// The player's inventory: slots of stacked items sharing a slot name, items still flying to
// their slot, items and scene objects that leave at the next update, names blocked from
// being taken, the panel with its show controller and scroll offset, and the catalogue
// actions that take, remove, re-state and show items. Items of another scene are dropped
// when a scene is attached; global items stay. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/game_objects.h"
#include "fw_game/lw_engine/objects/tasks/inventory_item_scene_object.h"
#include "fw_game/lw_engine/scenes/hand_item.h"
#include "fw_game/lw_engine/scenes/lua_script_faces.h"
#include "kolta/math/box2.h"
#include "kolta/math/point2.h"

namespace Fw {
class MemoryImage;
class Image;
}  // namespace Fw

namespace kolta::fw_game {
class NamedProperties;
}

namespace kolta::fw_game::logic {
class ActionDispatcher;
class ActionSubscriptions;
class BaseGame;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class InventoryControl;
class InventoryItemGameObject;
class InventorySlotGameObject;
class LWInventoryShowController;
class RenderablesHolder;
class TakeItemByNameRenderable;

class InventoryGameObject : public logic::BaseGameObject,
                            public InventoryTakeGate,
                            public ScriptInventoryFace,
                            public HandInventory {
public:
    using Entry = std::vector<std::shared_ptr<InventorySlotGameObject>>;
    static constexpr uint32_t version = 3;
    static constexpr uint32_t no_slot = 0xFFFFFFFFu;

    InventoryGameObject();
    ~InventoryGameObject() override;

    // u32 3, the slots, the flights with their arrived flags, the removed items, the taken
    // scene objects, the not-takeable counters, the detached flag, the scroll offset and
    // the pinned shows. Older versions lack the last three in turn.
    void save(io::OStream& s) const override;
    // Every flight counts as arrived after a load: the next update adds it at once.
    void load(io::IStream& s) override;

    // Flushes removals, adds arrived items, runs the show timers and the flights.
    void update(float dt) override;
    // Puts every held item into the game and makes the panel.
    void on_attached() override;
    void on_detached() override;
    // Drops items of other scenes, subscribes the handler, attaches the panel.
    void activate() override;
    void deactivate() override;

    virtual std::shared_ptr<InventoryControl> create_control();
    virtual std::shared_ptr<LWInventoryShowController> create_show_controller(const std::shared_ptr<InventoryControl>& control);
    virtual void attach_control(logic::ActionDispatcher& dispatcher, InventoryControl& control);
    // Empty: the standard flight is used.
    virtual std::shared_ptr<TakeItemByNameRenderable> create_fly_to_slot_renderable(
        const std::shared_ptr<Fw::MemoryImage>& image, math::Point2<int> start,
        const std::shared_ptr<InventoryControl>& control, int32_t slot);
    // The flight of an item a dialog page hands out, from the picture drawn at position on
    // the page (in the window) into its slot; spot is the page's picture rectangle (left,
    // top, right, bottom) for variants that want it. Empty adds the item at once.
    virtual std::shared_ptr<TakeItemByNameRenderable> create_fly_from_dialog_renderable(
        const std::shared_ptr<Fw::MemoryImage>& image, math::Point2<int> position, const math::Box2<int>& spot,
        const std::shared_ptr<InventoryControl>& control, int32_t slot);

    size_t slot_count() const { return entries_.size(); }
    // Out-of-range indices throw std::out_of_range.
    size_t slot_size(size_t index) const;
    std::weak_ptr<InventorySlotGameObject> last_item_of_slot(size_t index) const;
    // The first slot whose last item has the name; no_slot when none.
    uint32_t find_slot_by_item_name(const std::string& name) const;
    bool has_item(const std::string& name) const override;
    // Scrolls the item's slot into view and gives its screen rectangle.
    bool show_item_slot(const std::string& name, math::Point2<int>& position, math::Dimensions2<int>& size) override;
    // No "inventory_item_takeable" block holds the name.
    bool is_takeable(const std::string& name) const override { return !not_takeable_.count(name); }
    // Number of slots the panel shows; 0 without a panel.
    int32_t visible_slots_count() const;

    // Kept for the panel and the hints: the entry count, its top item, its size and the
    // slot of a name (slot_count() when none).
    size_t items_count() const { return entries_.size(); }
    std::weak_ptr<InventorySlotGameObject> item(size_t index) const { return last_item_of_slot(index); }
    size_t slot_items_count(size_t index) const { return index < entries_.size() ? entries_[index].size() : 0; }
    size_t item_index(const std::string& name) const;
    int32_t first_visible_index() const { return scroll_offset_; }
    void set_first_visible_index(int32_t index);

    // Into its slot and the game; the panel scrolls to it unless it is flying.
    void insert_item(std::shared_ptr<InventorySlotGameObject> item);
    // insert_item, then its take actions, "take_inventory_item" and the usage event.
    void add_item(std::shared_ptr<InventorySlotGameObject> item);
    // Instantly: the item made for the scene object is added and the object leaves its scene
    // at the next update.
    std::shared_ptr<InventorySlotGameObject> take_item(const std::shared_ptr<InventoryItemSceneObject>& object);
    // The scene object's picture flies to its slot; the item is added when it lands.
    void take_by_flight(const std::shared_ptr<InventoryItemSceneObject>& object);
    // The first item of the name leaves its slot and the game at the next update; false
    // when no item has the name.
    bool remove_item_by_name(const std::string& name);
    bool remove_item(const std::string& name) { return remove_item_by_name(name); }
    void move_slot(size_t from, size_t to);
    // A negative index counts as 0. The panel keeps its place when the slot is in view,
    // else scrolls; index becomes the slot's place inside the visible window.
    void scroll_to_slot(int32_t& index);
    // The first slot with the item's slot name, else the slot after every flying item.
    int32_t slot_index_for_item(const InventorySlotGameObject& item) const;
    // Non-global items taken in another scene go with their whole slot.
    void drop_foreign_items(const std::string& scene_name);
    void flush_removed();
    // Handles one catalogue action by its name; false for names it does not know.
    bool handle_custom_action(const NamedProperties& block);

    std::weak_ptr<InventoryControl> get_control() const { return control_; }
    // The panel and the items as scripts see them.
    fw::Control* inventory_control() const override;
    bool has_inventory_item(const std::string& name) const override { return has_item(name); }
    std::weak_ptr<LWInventoryShowController> get_show_controller() const { return show_controller_; }
    const std::vector<Entry>& entries() const { return entries_; }
    size_t in_flight_count() const { return in_flight_.size(); }
    bool is_in_flight(const InventorySlotGameObject* item) const;
    size_t pending_removals() const { return removed_items_.size() + taken_objects_.size(); }
    const std::vector<float>& show_timers() const { return show_timers_; }
    bool panel_detached() const { return panel_detached_; }
    int32_t not_takeable_count(const std::string& name) const;

private:
    void handle_action(const logic::BaseAction& action);
    void on_item_arrived(const std::weak_ptr<InventorySlotGameObject>& item);
    // The item handed out by the dialog the scene shows flies from the page's "image"
    // picture into its slot; without such a picture it is added at once.
    void take_from_dialog(const std::string& name);
    // The item's slot, scrolled into view, with the panel asked to show it.
    int32_t open_slot_for(const InventorySlotGameObject& item);
    // The flight lands the item through on_item_arrived; the flight goes onto the layer.
    void launch_flight(const std::shared_ptr<TakeItemByNameRenderable>& fly,
                       const std::shared_ptr<InventorySlotGameObject>& item, int layer);
    void recreate_controls();
    void clamp_scroll_offset();
    void release_flights();
    logic::ActionDispatcher* dispatcher() const;

    using InFlight = std::map<std::shared_ptr<InventorySlotGameObject>, bool>;

    std::vector<Entry> entries_;
    std::vector<std::shared_ptr<InventorySlotGameObject>> removed_items_;
    std::vector<std::shared_ptr<InventoryItemSceneObject>> taken_objects_;
    std::map<std::string, int32_t> not_takeable_;
    InFlight in_flight_;
    std::shared_ptr<InventoryControl> control_;
    std::shared_ptr<LWInventoryShowController> show_controller_;
    bool panel_detached_;
    int32_t pinned_shows_ = 0;
    int32_t scroll_offset_ = 0;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions_;
    std::unique_ptr<RenderablesHolder> renderables_;
    std::vector<float> show_timers_;
    // Flight callbacks hold this weakly: a flight that outlives the inventory calls nothing.
    std::shared_ptr<InventoryGameObject*> alive_ = std::make_shared<InventoryGameObject*>(this);
};

// "take_inventory_item": the slot object that entered the inventory.
struct InventoryItemAction : logic::BaseAction {
    InventoryItemAction(logic::ActionType type, std::shared_ptr<InventorySlotGameObject> item)
        : logic::BaseAction(type), item(std::move(item)) {}
    std::shared_ptr<InventorySlotGameObject> item;
};

// "take_inventory_item_from_dialog": the name of the global item a dialog page hands out.
struct TakeInventoryItemFromDialogAction : logic::BaseAction {
    explicit TakeInventoryItemFromDialogAction(std::string name);
    std::string name;
};

// The first inventory among the game's objects; null without a game or inventory.
std::shared_ptr<InventoryGameObject> find_inventory(const logic::BaseGame* game);
const logic::ActionType& take_inventory_item_action();
const logic::ActionType& activate_inventory_action();
const logic::ActionType& deactivate_inventory_action();
const logic::ActionType& take_inventory_item_from_dialog_action();

// The picture drawn into width x height, fitted and centred, then turned white keeping its
// alpha: the outline the find-by-contour task shows.
std::shared_ptr<Fw::MemoryImage> make_silhouette_image(Fw::Image& image, int width, int height);

}  // namespace kolta::fw_game::lw_engine
