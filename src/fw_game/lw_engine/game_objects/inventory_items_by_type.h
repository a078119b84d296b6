#pragma once
// The inventory slot of one item type of the find-by-type task: one entry that stands for
// every item of the type. It shares the task's counter record, so its picture always
// shows how many of the type were found, and is configured in the level file exactly like
// a scene object named after the type. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "fw_game/lw_engine/game_objects/inventory_slot_game_object.h"

namespace kolta::fw_game::lw_engine {

class ItemsByType;

class InventoryItemsByTypeGameObject : public InventorySlotGameObject {
public:
    static constexpr uint32_t version = 0;

    InventoryItemsByTypeGameObject();
    InventoryItemsByTypeGameObject(std::string scene_name, std::shared_ptr<ItemsByType> items);
    ~InventoryItemsByTypeGameObject() override;

    // u32 0, the slot block, the scene name, the record as a shared reference.
    void save(io::OStream& s) const override;
    // A newer version fails the stream.
    void load(io::IStream& s) override;

    std::string scene_name() const override { return scene_name_; }
    std::string sub_scene_name() const override { return {}; }
    // The type name; empty without a record.
    std::string name() const override;
    std::string slot_name() const override { return name(); }
    // The objects path of the scene, then the type name.
    std::string properties_path() const override;

    const std::shared_ptr<ItemsByType>& items() const { return items_; }

private:
    std::string scene_name_;
    std::shared_ptr<ItemsByType> items_;
};

}  // namespace kolta::fw_game::lw_engine
