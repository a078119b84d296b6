#pragma once
// The host of the inventory-item lock: it owns and saves the lock's puzzle state, hands
// the lock the items brought from the inventory, and on solving lets the lock play its
// opening animation to the end instead of fading it away.
#include <memory>
#include <string>

#include "fw_game/lw_engine/mini_games/mini_game_scene_object.h"
#include "kolta/fw/mini_games/inventory_item_lock_mini_game_control.h"

namespace kolta::fw_game::lw_engine {

class InventoryItemLockMiniGameSceneObject : public BaseMiniGameSceneObject {
public:
    using Data = fw::mini_games::InventoryItemLockMiniGameControl::SaveableData;

    InventoryItemLockMiniGameSceneObject();
    explicit InventoryItemLockMiniGameSceneObject(std::string name);
    ~InventoryItemLockMiniGameSceneObject() override;

    // u32 0, the host's record, then the puzzle state.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void deactivate() override;
    void create_control() override;
    // Accepted or not, the item is dealt with: a refused one flies back.
    bool offer_item(const std::string& item_name, const math::Point2<int>& point) override;
    // Solved: the lock opening; left: the common fade-out.
    std::shared_ptr<BaseRenderable> make_leave_renderable(const std::shared_ptr<fw::Control>& control) override;

    const std::shared_ptr<fw::mini_games::InventoryItemLockMiniGameControl>& lock_control() const { return control_; }
    const std::shared_ptr<Data>& data() const { return data_; }

private:
    std::shared_ptr<fw::mini_games::InventoryItemLockMiniGameControl> control_;
    std::shared_ptr<Data> data_;
};

}  // namespace kolta::fw_game::lw_engine
