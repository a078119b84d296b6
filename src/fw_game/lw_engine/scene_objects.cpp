#include "fw_game/lw_engine/scene_objects.h"

#include <algorithm>
#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/lw_engine/brevinor_scene.h"
#include "fw_game/lw_engine/custom_actions.h"
#include "fw_game/lw_engine/inventory_game_object.h"
#include "fw_game/lw_engine/inventory_slot_game_object.h"
#include "fw_game/lw_engine/paths.h"
#include "fw_game/lw_engine/saved_blocks.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"

namespace kolta::fw_game::lw_engine {

void ScriptSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    LWSceneObject::save(s);
}

void ScriptSceneObject::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    LWSceneObject::load(s);
}

void CirclesSceneObject::take_item(std::shared_ptr<RenderableSceneObject> object, std::shared_ptr<Fw::MemoryImage>,
                                   math::Point2<int>) {
    if (object) taken_[object->name()] = std::move(object);
}

std::shared_ptr<RenderableSceneObject> CirclesSceneObject::taken_item(const std::string& name) const {
    auto found = taken_.find(name);
    return found == taken_.end() ? nullptr : found->second;
}

void BrevinorSceneInputHandler::use_item_in_hand(const std::shared_ptr<RenderableSceneObject>& target) {
    const std::shared_ptr<InventorySlotGameObject> item = item_in_hand_;
    BrevinorScene* scene = dynamic_cast<BrevinorScene*>(this->scene());
    if (!item || !scene) return;
    const std::string name = target ? target->name() : "";
    const auto& lists = item->use_actions();
    auto own = lists.find(name);
    if (own == lists.end() || own->second.empty()) own = lists.find("default");
    if (own != lists.end()) dispatch_custom_actions(own->second, *scene);
    if (auto any = lists.find("any_click"); any != lists.end()) dispatch_custom_actions(any->second, *scene);
    if (item->need_remove_from_inventory(name))
        if (auto inventory = find_inventory(scene->game())) inventory->remove_item(item->name());
    if (item->need_release_after_use(name)) release_item_in_hand(item->need_fly_back_after_use(name));
}

void BrevinorSceneInputHandler::release_item_in_hand(bool fly_back) {
    // The flight back is the inventory's; until it lands the item counts as home at once.
    (void)fly_back;
    item_in_hand_.reset();
    item_flying_back_.reset();
}

void BrevinorSceneInputHandler::save(io::OStream& s) const { s << uint32_t(0); }

void BrevinorSceneInputHandler::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
}

}  // namespace kolta::fw_game::lw_engine
