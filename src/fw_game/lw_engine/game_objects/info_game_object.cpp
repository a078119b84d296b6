#include "fw_game/lw_engine/game_objects/info_game_object.h"

#include <climits>

#include "fw_game/gui/game_resources_loaders.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/fw/dialogs/button_with_spots.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/io/stream.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

InfoGameObject::InfoGameObject() = default;

InfoGameObject::~InfoGameObject() { drop_buttons(); }

void InfoGameObject::save(io::OStream& s) const {
    s << version;
    io::write_string(s, text_key_);
}

void InfoGameObject::load(io::IStream& s) {
    uint32_t stored_version = 0;
    s >> stored_version;
    std::string key;
    io::read_string(s, key);
    if (!s.ok()) return;
    text_key_ = std::move(key);
    show_matching_button();
}

void InfoGameObject::activate() {
    if (!game() || !game()->session()) return;
    subscriptions_ = std::make_unique<logic::ActionSubscriptions>(game()->action_dispatcher());
    subscriptions_->subscribe(custom_action_action(), [this](const logic::BaseAction& action) { handle_action(action); });
    if (!has_property_manager(fw::common_property_manager_id)) return;
    enabled_button_ = std::make_shared<gui::ButtonWithSpots>();
    auto holder = std::make_shared<fw::PropertyControlHolder>(*enabled_button_, layout_path,
                                                              fw::common_property_manager_id);
    if (!holder->bool_value("enabled", false)) {
        enabled_button_.reset();
        return;
    }
    const auto images = gui::GameResourcesImageLoader::create(game()->session()->game_resources);
    enabled_button_->set_on_click([this] { on_enabled_click(); });
    enabled_button_->use_hand_cursor();
    enabled_button_->add_spot(gui::ImageButtonSpot::create(holder->path() + "/button/back",
                                                           holder->manager_id(), images));
    if (is_design_mode()) holder->set_dimensions(enabled_button_->spots_dimensions());
    enabled_button_->set_holder(holder);

    disabled_button_ = std::make_shared<gui::ButtonWithSpots>();
    disabled_button_->set_on_click([this] { on_disabled_click(); });
    disabled_button_->use_hand_cursor();
    auto disabled_holder = std::make_shared<fw::PropertyControlHolder>(*disabled_button_, layout_path,
                                                                       fw::common_property_manager_id);
    disabled_button_->add_spot(gui::ImageButtonSpot::create(disabled_holder->path() + "/disabled_button/back",
                                                            disabled_holder->manager_id(), images));
    disabled_button_->set_holder(disabled_holder);
    show_matching_button();
    attach_buttons(enabled_button_, disabled_button_);
}

void InfoGameObject::deactivate() {
    drop_buttons();
    subscriptions_.reset();
}

void InfoGameObject::drop_buttons() {
    for (auto* button : {&enabled_button_, &disabled_button_}) {
        if (*button) (*button)->detach();
        button->reset();
    }
}

void InfoGameObject::attach_buttons(const std::shared_ptr<gui::ButtonWithSpots>& enabled,
                                    const std::shared_ptr<gui::ButtonWithSpots>& disabled) {
    if (!game() || !game()->session()) return;
    logic::ActionDispatcher& actions = game()->action_dispatcher();
    actions.dispatch(logic::AttachControlAction(enabled.get(), 1, 1));
    actions.dispatch(logic::AttachControlAction(disabled.get(), 1, 1));
}

void InfoGameObject::show_matching_button() {
    if (!enabled_button_ || !disabled_button_) return;
    enabled_button_->set_visible(!text_key_.empty());
    disabled_button_->set_visible(text_key_.empty());
}

void InfoGameObject::handle_action(const logic::BaseAction& action) {
    if (action.type != custom_action_action()) return;
    const NamedProperties& block = static_cast<const CustomAction&>(action).block;
    if (block.name != "set_game_info") return;
    text_key_.clear();
    if (const std::string* key = block.find("text_key")) text_key_ = *key;
    show_matching_button();
}

void InfoGameObject::show_dialog(const std::string& key) {
    auto record = std::make_shared<NamedProperties>("show_game_info_dialog");
    record->parameters["text_key"] = key;
    dispatch_custom_actions(std::vector<std::shared_ptr<NamedProperties>>{record}, current_scene_of(game()).get());
}

void InfoGameObject::on_enabled_click() {
    if (!text_key_.empty()) show_dialog(text_key_);
}

void InfoGameObject::on_disabled_click() {
    if (text_key_.empty()) show_dialog(disabled_text_key);
}

}  // namespace kolta::fw_game::lw_engine
