#include "fw_game/lw_engine/game_objects/inventory_items_by_type.h"

#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/objects/tasks/items_by_type.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"

namespace kolta::fw_game::lw_engine {

InventoryItemsByTypeGameObject::InventoryItemsByTypeGameObject() = default;

InventoryItemsByTypeGameObject::InventoryItemsByTypeGameObject(std::string scene_name,
                                                               std::shared_ptr<ItemsByType> items)
    : scene_name_(std::move(scene_name)), items_(std::move(items)) {}

InventoryItemsByTypeGameObject::~InventoryItemsByTypeGameObject() = default;

void InventoryItemsByTypeGameObject::save(io::OStream& s) const {
    s << version;
    InventorySlotGameObject::save(s);
    io::write_string(s, scene_name_);
    s << items_;
}

void InventoryItemsByTypeGameObject::load(io::IStream& s) {
    if (!read_block_version(s, version)) return;
    InventorySlotGameObject::load(s);
    io::read_string(s, scene_name_);
    s >> items_;
    s.keep_alive().add(items_);
}

std::string InventoryItemsByTypeGameObject::name() const { return items_ ? items_->type_name() : std::string(); }

std::string InventoryItemsByTypeGameObject::properties_path() const {
    return scene_object_key(scene_name_, std::string(), name());
}

}  // namespace kolta::fw_game::lw_engine
