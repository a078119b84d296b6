#pragma once
// What every content of an inventory slot shares: its state, the actions run when it is
// clicked in the panel and when it enters the inventory, and per scene object the
// actions and flags of using the item in hand on it, moving it over it and away from it.
// Everything but the state is read from the level file under the slot's properties path
// and follows design-mode edits through the holders' updaters. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "fw_game/logic/game_objects.h"
#include "fw_game/lw_engine/actions/action_basics.h"

namespace kolta::fw {
class FwPropertyHolder;
}
namespace kolta::fw_game::logic {
class BaseGame;
}

namespace kolta::fw_game::lw_engine {

class InventorySlotGameObject : public logic::BaseGameObject {
public:
    // The settings of one scene object the item in hand can be used on (or moved over, or
    // away from: those records use name, actions and holder only).
    struct UseTarget {
        std::string name;
        ActionList* actions = nullptr;
        bool remove_after_use = true;
        bool need_fly_back = true;
        bool remove_from_inventory = false;
        std::string over_object_cursor = "normal";
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };

    InventorySlotGameObject() = default;
    ~InventorySlotGameObject() override;

    // u32 0, then the state.
    void save(io::OStream& s) const override;
    // Any version; then the state.
    void load(io::IStream& s) override;

    // Rebuilds the state holder after set_state; the time is not used.
    void update(float dt) override;
    // Builds the holders and lists from the level file of scene_name; game may be null.
    virtual void on_game_attached(logic::BaseGame* game);
    virtual void on_game_detached();

    virtual std::string scene_name() const = 0;
    virtual std::string sub_scene_name() const = 0;
    virtual std::string name() const = 0;
    virtual std::string slot_name() const = 0;
    virtual std::string properties_path() const = 0;

    // The state's holder and click actions follow on the next update, also for the same state.
    void set_state(const std::string& state);
    const std::string& state() const { return state_; }

    bool need_release_after_use(const std::string& object_name) const;
    bool need_fly_back_after_use(const std::string& object_name) const;
    bool need_remove_from_inventory(const std::string& object_name) const;
    std::string over_object_cursor(const std::string& object_name) const;
    std::shared_ptr<fw::FwPropertyHolder> use_target_holder(const std::string& object_name) const;

    const ActionList& click_actions() const { return click_actions_; }
    const ActionList& take_actions() const { return take_actions_; }
    const std::map<std::string, ActionList>& use_actions() const { return use_actions_; }
    const std::map<std::string, ActionList>& over_actions() const { return over_actions_; }
    const std::map<std::string, ActionList>& leave_actions() const { return leave_actions_; }
    const std::map<std::string, UseTarget>& use_targets() const { return use_targets_; }
    // The game the slot was attached to; null while detached.
    logic::BaseGame* owner_game() const { return owner_game_; }

private:
    void rebuild_state_holder();
    void rebuild_use_targets(const std::string& objects);
    void rebuild_side_targets(const std::string& objects, const std::shared_ptr<fw::FwPropertyHolder>& list_holder,
                              std::map<std::string, ActionList>& lists, std::map<std::string, UseTarget>& targets);
    // Binds "actions" of the holder to reload the list from the holder's path.
    void bind_actions(const std::shared_ptr<fw::FwPropertyHolder>& holder, ActionList* list);
    std::shared_ptr<fw::FwPropertyHolder> make_holder(const std::string& path) const;

    std::string state_ = "normal";
    std::map<std::string, ActionList> use_actions_;
    std::map<std::string, ActionList> over_actions_;
    std::map<std::string, ActionList> leave_actions_;
    ActionList click_actions_;
    ActionList take_actions_;
    bool state_changed_ = false;
    std::map<std::string, UseTarget> use_targets_;
    std::map<std::string, UseTarget> over_targets_;
    std::map<std::string, UseTarget> leave_targets_;
    std::shared_ptr<fw::FwPropertyHolder> use_holder_;
    std::shared_ptr<fw::FwPropertyHolder> over_holder_;
    std::shared_ptr<fw::FwPropertyHolder> leave_holder_;
    std::shared_ptr<fw::FwPropertyHolder> state_holder_;
    std::shared_ptr<fw::FwPropertyHolder> take_holder_;
    logic::BaseGame* owner_game_ = nullptr;
    // The updaters hold this weakly: a holder that outlives the object calls nothing.
    std::shared_ptr<InventorySlotGameObject*> alive_ = std::make_shared<InventorySlotGameObject*>(this);
};

// "root/common/item_in_hand": the defaults of every use target.
const std::string& item_in_hand_defaults_path();

}  // namespace kolta::fw_game::lw_engine
