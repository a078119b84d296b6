#include "fw_game/lw_engine/game_objects/interface_control.h"

#include <cmath>
#include <cstdlib>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "framework/render/d3d_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/variants/quillmere3_game.h"
#include "kolta/fw/gui/controls/basic_button.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

std::string wide(const std::string& key) { return is_wide_screen() ? key + "_wide" : key; }

}  // namespace

void ShowHideInterfaceEffect::on_started() {
    picture_ = target ? fw::capture_control_image(*target) : nullptr;
}

void ShowHideInterfaceEffect::update(float seconds) { offset_ = std::min(offset_ + speed_ * seconds, distance_); }

bool ShowHideInterfaceEffect::is_finished() {
    // A layer that would never arrive is put in place at once.
    return speed_ <= 0.0f || distance_ <= 0.0f || offset_ >= distance_;
}

int ShowHideInterfaceEffect::drawn_y() const {
    return static_cast<int>(std::lround(showing ? distance_ - offset_ : offset_));
}

void ShowHideInterfaceEffect::draw(Fw::Graphics* g) {
    if (g && picture_) fw::draw_image(picture_, g, 0, drawn_y());
}

InterfaceControl::InterfaceControl() {
    if (!has_property_manager(fw::common_property_manager_id)) return;
    holder_ = std::make_unique<fw::FwPropertyHolder>(settings_path, fw::common_property_manager_id);
    holder_->value(wide("background"), wide("interface/background"),
                   properties::make_value_updater(&background_name_));
    holder_->point_value(wide("background_offset"), {0, 0}, properties::make_value_updater(&background_offset_));
}

InterfaceControl::~InterfaceControl() {
    // The menu button is a child of this panel: it goes first.
    if (menu_button_) menu_button_->detach();
}

logic::ActionDispatcher* InterfaceControl::dispatcher() const {
    return game() && game()->session() ? &game()->action_dispatcher() : nullptr;
}

void InterfaceControl::on_game_set() {
    background_.reset();
    subscriptions_.reset();
    if (logic::ActionDispatcher* actions = dispatcher()) {
        subscriptions_ = std::make_shared<logic::ActionSubscriptions>(*actions);
        subscriptions_->subscribe(custom_action_action(),
                                  [this](const logic::BaseAction& action) { handle_action(action); });
        // A panel made again for the same game (a new window) restores its interface state.
        if (const auto* quillmere = dynamic_cast<const Quillmere3Game*>(game())) {
            const int32_t hidden = quillmere->hide_interface_count();
            for (int32_t i = 0; i < std::abs(hidden); ++i)
                actions->dispatch(ControlLayerAction(show_control_layer_action(), 1, hidden < 0));
        }
    }
    build();
}

void InterfaceControl::build() {
    if (menu_button_) menu_button_->detach();
    menu_button_.reset();
    if (!game()) return;
    menu_button_ = create_menu_button();
    if (!menu_button_) return;
    if (!menu_button_->get_parent()) add_child(*menu_button_);
    menu_button_->set_on_click([this] {
        if (logic::ActionDispatcher* actions = dispatcher())
            actions->dispatch(logic::BaseAction(want_game_menu_action()));
    });
}

std::shared_ptr<fw::BasicButton> InterfaceControl::create_menu_button() { return nullptr; }

void InterfaceControl::on_draw(Fw::Graphics* g) {
    if (!background_ && game()) {
        if (GameResources* resources = game_resources_of_game(game()))
            if (!background_name_.empty()) background_ = resources->get_image(background_name_);
    }
    if (g && background_) g->DrawImage(background_, background_offset_.x, background_offset_.y);
}

void InterfaceControl::handle_action(const logic::BaseAction& action) {
    const NamedProperties& block = static_cast<const CustomAction&>(action).block;
    if (block.name != "show_interface" && block.name != "hide_interface") return;
    const std::string* instantly = block.find("instantly");
    if (!instantly) return;
    show_interface(block.name == "show_interface", *instantly == "true");
}

std::shared_ptr<fw::ControlVisibilityChangeEffect> InterfaceControl::create_show_hide_effect() {
    int distance = 768;
    int speed = 1024;
    if (has_property_manager(fw::common_property_manager_id)) {
        fw::FwPropertyHolder settings(settings_path, fw::common_property_manager_id);
        distance = settings.int_value("show_hide_distance", distance);
        speed = settings.int_value("show_hide_pps", speed);
    }
    return std::make_shared<ShowHideInterfaceEffect>(float(speed), float(distance));
}

void InterfaceControl::show_interface(bool show, bool instantly) {
    fw::Control* layer = get_parent();
    if (layer) {
        if (auto running = layer->get_visibility_effect()) {
            layer->set_visibility_effect(nullptr);
            if (running->is_running()) layer->set_visible(running->showing);
        }
        if (!instantly) layer->set_visibility_effect(create_show_hide_effect());
    }
    if (logic::ActionDispatcher* actions = dispatcher())
        actions->dispatch(ControlLayerAction(show_control_layer_action(), 1, show));
    if (auto* quillmere = dynamic_cast<Quillmere3Game*>(game())) {
        if (show)
            quillmere->show_interface();
        else
            quillmere->hide_interface();
    }
}

}  // namespace kolta::fw_game::lw_engine
