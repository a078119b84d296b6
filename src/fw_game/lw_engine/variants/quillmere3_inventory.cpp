#include "fw_game/lw_engine/variants/quillmere3_inventory.h"

#include "framework/images/memory_image.h"
#include "fw_game/gui/game_resources_loaders.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/game_objects/inventory_flights.h"
#include "fw_game/lw_engine/game_objects/inventory_show_controller.h"
#include "fw_game/lw_engine/game_objects/macos_like_inventory_control.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "kolta/fw/dialogs/spots_panel.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/io/stream.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

Quillmere3InventoryGameObject::Quillmere3InventoryGameObject() = default;
Quillmere3InventoryGameObject::~Quillmere3InventoryGameObject() = default;

void Quillmere3InventoryGameObject::save(io::OStream& s) const {
    s << uint32_t(0);
    InventoryGameObject::save(s);
}

void Quillmere3InventoryGameObject::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    InventoryGameObject::load(s);
}

std::shared_ptr<InventoryControl> Quillmere3InventoryGameObject::create_control() {
    auto control = std::make_shared<MacOSLikeInventoryControl>(this, dock_settings_path);
    title_panel_ = std::make_shared<gui::StaticSpotsPanel>();
    control->add_child(*title_panel_);
    if (!has_property_manager(fw::common_property_manager_id)) return control;
    const std::string path = control->layout_path() + "/title";
    title_panel_->set_property_holder(
        std::make_shared<fw::PropertyControlHolder>(*title_panel_, path, fw::common_property_manager_id));
    // The text's style lives in the language database.
    if (!has_property_manager(fw::lang_property_manager_id)) return control;
    std::shared_ptr<GameResources> resources;
    if (game() && game()->session()) resources = game()->session()->game_resources;
    auto fonts = std::make_shared<gui::GameResourcesFontLoader>(resources);
    title_panel_->spots_panel().add_spot(
        gui::SpotsPanelTextSpot::create(path + "/text", fw::common_property_manager_id, fonts));
    return control;
}

void Quillmere3InventoryGameObject::attach_control(logic::ActionDispatcher& dispatcher, InventoryControl& control) {
    dispatcher.dispatch(logic::AttachControlAction(&control, 1, 1));
}

std::shared_ptr<LWInventoryShowController> Quillmere3InventoryGameObject::create_show_controller(
    const std::shared_ptr<InventoryControl>& control) {
    return std::make_shared<Quillmere3InventoryShowController>(control);
}

std::shared_ptr<TakeItemByNameRenderable> Quillmere3InventoryGameObject::create_fly_to_slot_renderable(
    const std::shared_ptr<Fw::MemoryImage>& image, math::Point2<int> start,
    const std::shared_ptr<InventoryControl>& control, int32_t slot) {
    math::Point2<int> target = start;
    math::Dimensions2<int> size{0, 0};
    if (image) size = {int(image->GetWidth()), int(image->GetHeight())};
    if (control) opened_slot_rectangle(*control, get_show_controller().lock().get(), size, slot, target, size);
    return std::make_shared<WhirlFlyToInventorySlotRenderable>(image, start, target, size);
}

}  // namespace kolta::fw_game::lw_engine
