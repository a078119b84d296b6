#include "fw_game/lw_engine/game_objects/guide_game_object.h"

#include "fw_game/gui/game_resources_loaders.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/controls/guide_control.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "kolta/fw/gui/controls/animated_buttons.h"
#include "kolta/io/stream.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

GuideGameObject::GuideGameObject() = default;

GuideGameObject::~GuideGameObject() {
    drop_guide();
    drop_button();
}

void GuideGameObject::save(io::OStream& s) const { s << version; }

void GuideGameObject::load(io::IStream& s) {
    uint32_t stored_version = 0;
    s >> stored_version;
}

std::string GuideGameObject::button_path(bool wide) {
    return std::string("root/gui/interface/guide/button") + (wide ? "_wide" : "");
}

void GuideGameObject::activate() {
    if (!game() || !game()->session()) return;
    subscriptions_ = std::make_unique<logic::ActionSubscriptions>(game()->action_dispatcher());
    subscriptions_->subscribe(logic::make_app_window_action(),
                              [this](const logic::BaseAction& action) { handle_action(action); });
    create_button();
}

void GuideGameObject::deactivate() {
    drop_guide();
    drop_button();
    subscriptions_.reset();
}

void GuideGameObject::drop_guide() {
    if (guide_) guide_->detach();
    guide_.reset();
}

void GuideGameObject::drop_button() {
    if (button_) button_->detach();
    button_.reset();
}

void GuideGameObject::update(float) {
    if (guide_ && guide_->is_closed()) drop_guide();
}

void GuideGameObject::handle_action(const logic::BaseAction& action) {
    if (action.type == logic::make_app_window_action() && button_) create_button();
}

void GuideGameObject::create_button() {
    if (!game() || !game()->session() || !has_property_manager(fw::common_property_manager_id)) return;
    auto loader = std::make_shared<gui::GameResourcesFwA3DLoader>(game()->session()->game_resources);
    drop_button();
    button_ = std::make_shared<fw::Animation3dButtonProp>(button_path(is_wide_screen()), std::move(loader),
                                                          fw::common_property_manager_id);
    button_->use_hand_cursor();
    button_->set_animate(true);
    button_->set_on_click([this] { open_guide(); });
    game()->action_dispatcher().dispatch(logic::AttachControlAction(button_.get(), 1, 2));
}

std::shared_ptr<LWGuideControl> GuideGameObject::make_control() {
    if (!game() || !game()->session()) return nullptr;
    return std::make_shared<LWGuideControl>(*game()->session());
}

void GuideGameObject::open_guide() {
    auto guide = make_control();
    if (!guide) return;
    drop_guide();
    guide_ = std::move(guide);
    game()->action_dispatcher().dispatch(logic::AttachControlAction(guide_.get(), 2, 3));
}

}  // namespace kolta::fw_game::lw_engine
