#include "fw_game/lw_engine/variants/quillmere3_input_handler.h"

#include "fw_game/logic/actions.h"
#include "fw_game/lw_engine/actions/conditions.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game_objects/inventory_slot_game_object.h"
#include "fw_game/lw_engine/objects/containers/container_scene_object.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/hand_item.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

namespace {

// The item's own settings over the common "root/common/item_in_hand"; null without them.
std::shared_ptr<fw::FwPropertyHolder> item_settings(const InventorySlotGameObject& slot) {
    auto holder = make_scene_holder(scene_object_key(slot.scene_name(), slot.sub_scene_name(), slot.name()),
                                    slot.scene_name());
    if (holder && has_property_manager(fw::common_property_manager_id))
        holder->set_base_holder(item_in_hand_defaults_path(), fw::common_property_manager_id);
    return holder;
}

}  // namespace

Quillmere3InputHandler::Quillmere3InputHandler() {
    // The property editor offers the item cursors once they exist in the common settings.
    if (is_design_mode() && has_property_manager(fw::common_property_manager_id)) {
        fw::FwPropertyHolder defaults(item_in_hand_defaults_path(), fw::common_property_manager_id);
        defaults.value("cursor", "normal");
        defaults.value("over_container_cursor", "normal");
    }
}

Quillmere3InputHandler::~Quillmere3InputHandler() = default;

void Quillmere3InputHandler::save(io::OStream& s) const {
    s << uint32_t(0);
    BrevinorSceneInputHandler::save(s);
}

void Quillmere3InputHandler::load(io::IStream& s) {
    uint32_t prefix = 0;
    s >> prefix;
    BrevinorSceneInputHandler::load(s);
}

void Quillmere3InputHandler::update(float dt) {
    BrevinorSceneInputHandler::update(dt);
    const auto target = contour_target_.lock();
    if (target && (!hand_item() || !target->is_visible())) drop_contour();
}

void Quillmere3InputHandler::deactivate() {
    BrevinorSceneInputHandler::deactivate();
    drop_contour();
}

void Quillmere3InputHandler::drop_contour() { contour_target_.reset(); }

void Quillmere3InputHandler::update_target_hint(bool hide) {
    const auto target = hide ? nullptr : item_target();
    std::string cursor = "normal";
    bool need_contour = false;
    const auto* slot_item = dynamic_cast<const SlotHandItem*>(hand_item().get());
    const InventorySlotGameObject* slot = slot_item ? slot_item->slot().get() : nullptr;
    if (slot) {
        const auto settings = item_settings(*slot);
        const auto setting = [&settings](const char* key) {
            return settings ? settings->value(key, "normal") : std::string("normal");
        };
        if (!target) {
            cursor = setting("cursor");
        } else {
            if (dynamic_cast<ContainerSceneObject*>(target.get()) ||
                object_have_change_scene_action(*target, brevinor_scene()))
                cursor = setting("over_container_cursor");
            else
                cursor = slot->over_object_cursor(target->name());
            if (const auto holder = slot->use_target_holder(target->name()))
                need_contour = holder->bool_value("need_contour", false);
        }
    }
    // Sent on every call: the pointer moved with the item in the hand.
    if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this))
        dispatcher->dispatch(logic::SetCursorAction(cursor));
    if (need_contour) {
        if (contour_target_.lock() != target) contour_target_ = target;
    } else {
        drop_contour();
    }
}

void Quillmere3InputHandler::on_miss_click() {
    if (has_live_task()) play_sound_variant("miss_click");
}

}  // namespace kolta::fw_game::lw_engine
