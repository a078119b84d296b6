#pragma once
// The find-by-type task of a hidden-object scene. The level announces a type with
// "items_by_type_task"; from then on every clicked scene item of that type flies into one
// shared inventory slot, whose picture counts the found items through the type's counter
// record. When the last needed item of a type lands, the slot leaves the inventory for an
// item named type + "_collected", the type's own actions run, and once no type is left
// the task dispatches "necessary_objects_by_type_taked". Main thread only.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/actions/task_item_lists.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"

namespace kolta::fw {
class FwPropertyHolder;
}
namespace kolta::fw_game::logic {
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class BrevinorScene;
class ItemByTypeSceneObject;
class ItemsByType;
class RenderablesHolder;

// "take_object_by_type": the item the task has just counted.
const logic::ActionType& take_object_by_type_action();

class NecessaryObjectsByTypeSceneObject : public LWSceneObject, public TaskWants {
public:
    using Item = std::shared_ptr<ItemByTypeSceneObject>;
    static constexpr uint32_t version = 0;
    // Seconds the inventory stays open after an item landed in it.
    static constexpr float release_delay = 2.0f;

    // The completion actions of one type, reloaded whenever the level's list changes.
    struct ActionsProp {
        ActionList actions;
        std::shared_ptr<kolta::fw::FwPropertyHolder> holder;
    };

    NecessaryObjectsByTypeSceneObject();
    ~NecessaryObjectsByTypeSceneObject() override;

    // u32 0, the types, the types still without a slot, the items in the air with their
    // arrived flags (in the order they were clicked) and the counted items.
    void save(io::OStream& s) const override;
    // A newer version fails the stream. Items in the air count as arrived: the first
    // update counts them.
    void load(io::IStream& s) override;
    void update(float dt) override;
    void activate() override;
    // Ends the inventory showing of every item that landed less than release_delay ago
    // and of every item still in the air; the latter's flights are dropped with the task
    // and their items count at the next update.
    void deactivate() override;

    void handle_action(const logic::BaseAction& action);
    // Adds the type unless it is known or the scene has no item of it.
    void add_type_task(const std::string& type);
    void load_type_actions(const std::string& type);
    // Counts the item for its type; completes the type when none is missing.
    void take_item(const Item& item);
    void on_item_arrived(const Item& item);
    // Withdraws one request holding the inventory open.
    void end_inventory_showing();

    static Item find_item_by_name(const logic::BaseScene& scene, const std::string& name);
    // The record of the type still being collected; null when none.
    std::shared_ptr<ItemsByType> find_type(const std::string& type) const;
    // An item of a type the task still collects.
    bool wants(const MaterialSceneObject& object) const override;

    const std::vector<std::shared_ptr<ItemsByType>>& types() const { return types_; }
    const std::vector<std::shared_ptr<ItemsByType>>& pending_slots() const { return pending_slots_; }
    size_t in_flight_count() const { return in_flight_.size(); }
    // Throws std::out_of_range past the end.
    const Item& in_flight_item(size_t index) const { return in_flight_.at(index).item; }
    bool is_in_flight(const ItemByTypeSceneObject& item) const { return in_flight_holds(in_flight_, item); }
    const std::list<Item>& taken() const { return taken_; }
    const std::vector<float>& release_timers() const { return release_timers_; }
    const ActionsProp* type_actions(const std::string& type) const;

private:
    using Flight = TakeInFlight<Item>;

    BrevinorScene* task_scene() const;
    void dispatch(const logic::BaseAction& action);
    void click(const Item& item);
    void take_record(const NamedProperties& record);
    void complete_type(const std::shared_ptr<ItemsByType>& record);

    std::vector<std::shared_ptr<ItemsByType>> types_;
    std::vector<std::shared_ptr<ItemsByType>> pending_slots_;
    // In the order the clicks came, so that commits after a load and the saved bytes do
    // not depend on where the items live in memory.
    std::vector<Flight> in_flight_;
    std::list<Item> taken_;
    std::map<std::string, std::shared_ptr<ActionsProp>> type_actions_;
    std::shared_ptr<logic::ActionSubscriptions> subscriptions_;
    std::vector<float> release_timers_;
    std::shared_ptr<RenderablesHolder> renderables_;
    bool detaching_ = false;
};

}  // namespace kolta::fw_game::lw_engine
