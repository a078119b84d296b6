#include "fw_game/lw_engine/game_objects/inventory_items.h"

#include "fw_game/logic/base_scene.h"
#include "fw_game/lw_engine/game/class_registry.h"
#include "fw_game/lw_engine/game/inventory_chapters.h"
#include "fw_game/lw_engine/game/paths.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"

namespace kolta::fw_game::lw_engine {

InventoryItemGameObject::InventoryItemGameObject(std::shared_ptr<InventoryItemSceneObject> scene_object)
    : scene_object_(std::move(scene_object)) {
    if (scene_object_ && scene_object_->scene()) scene_name_ = scene_object_->scene()->name();
}

void InventoryItemGameObject::save(io::OStream& s) const {
    s << uint32_t(0);
    InventorySlotGameObject::save(s);
    io::write_string(s, scene_name_);
    s << scene_object_;
}

void InventoryItemGameObject::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    InventorySlotGameObject::load(s);
    io::read_string(s, scene_name_);
    s >> scene_object_;
}

std::string InventoryItemGameObject::sub_scene_name() const { return scene_object_ ? scene_object_->sub_scene() : ""; }
std::string InventoryItemGameObject::name() const { return scene_object_ ? scene_object_->name() : ""; }
std::string InventoryItemGameObject::slot_name() const { return scene_object_ ? scene_object_->slot_name() : ""; }

std::string InventoryItemGameObject::properties_path() const {
    return scene_object_key(scene_name(), sub_scene_name(), name());
}

void GlobalInventoryItemGameObject::save(io::OStream& s) const {
    s << uint32_t(0);
    InventoryItemGameObject::save(s);
}

void GlobalInventoryItemGameObject::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    InventoryItemGameObject::load(s);
}

std::string GlobalInventoryItemGameObject::scene_name() const { return common_scene_name(); }
std::string GlobalInventoryItemGameObject::properties_path() const { return global_item_object_key(name()); }

void GlobalInventoryItemSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    InventoryItemSceneObject::save(s);
}

void GlobalInventoryItemSceneObject::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    InventoryItemSceneObject::load(s);
}

std::shared_ptr<InventoryItemGameObject> make_inventory_item(const std::shared_ptr<InventoryItemSceneObject>& object) {
    if (std::dynamic_pointer_cast<GlobalInventoryItemSceneObject>(object))
        return std::make_shared<GlobalInventoryItemGameObject>(object);
    return std::make_shared<InventoryItemGameObject>(object);
}

void register_inventory_item_classes() {
    register_engine_class<InventoryItemSceneObject>("InventoryItemSceneObject");
    register_engine_class<GlobalInventoryItemSceneObject>("GlobalInventoryItemSceneObject");
    register_engine_class<InventoryItemGameObject>("InventoryItemGameObject");
    register_engine_class<GlobalInventoryItemGameObject>("GlobalInventoryItemGameObject");
}

}  // namespace kolta::fw_game::lw_engine
