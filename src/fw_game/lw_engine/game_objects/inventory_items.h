#pragma once
// The inventory's items: an item taken from a scene answers its slot's questions from its
// scene object and the scene it was taken in; a global item belongs to no scene and is
// configured once in the common scene, so it keeps working in every scene.
#include <cstdint>
#include <memory>
#include <string>

#include "fw_game/lw_engine/game_objects/inventory_slot_game_object.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"

namespace kolta::fw_game::lw_engine {

class InventoryItemGameObject : public InventorySlotGameObject {
public:
    InventoryItemGameObject() = default;
    // Remembers the scene the object lies in now.
    explicit InventoryItemGameObject(std::shared_ptr<InventoryItemSceneObject> scene_object);

    // u32 0, the slot block, the scene name, the scene object as a shared reference.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    std::string scene_name() const override { return scene_name_; }
    std::string sub_scene_name() const override;
    std::string name() const override;
    std::string slot_name() const override;
    std::string properties_path() const override;

    const std::shared_ptr<InventoryItemSceneObject>& scene_object() const { return scene_object_; }

private:
    std::string scene_name_;
    std::shared_ptr<InventoryItemSceneObject> scene_object_;
};

class GlobalInventoryItemGameObject : public InventoryItemGameObject {
public:
    using InventoryItemGameObject::InventoryItemGameObject;

    // u32 0, then the item's block.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    std::string scene_name() const override;
    std::string properties_path() const override;
};

class GlobalInventoryItemSceneObject : public InventoryItemSceneObject {
public:
    using InventoryItemSceneObject::InventoryItemSceneObject;

    // u32 0, then the inventory item's block.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
};

// The item of the kind the scene object asks for.
std::shared_ptr<InventoryItemGameObject> make_inventory_item(const std::shared_ptr<InventoryItemSceneObject>& object);

// The items' saved classes.
void register_inventory_item_classes();

}  // namespace kolta::fw_game::lw_engine
