#include "fw_game/gui/base_game_screen.h"

#include "framework/fw_app_base.h"
#include "framework/widgets/widget_manager.h"
#include "fw_game/gui/game_screen_system.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/logic/actions.h"
#include "resources/app.h"

namespace kolta::fw_game::gui {

namespace {

Fw::WidgetManager* widget_manager(GameScreenSystem* system) {
    return system && system->app() ? system->app()->GetWidgetManager() : nullptr;
}

}  // namespace

BaseGameScreen::BaseGameScreen(GameScreenSystem& system) : creator_(&system) {
    // The interface takes no clicks of its own; its children do.
    interface_.mMouseVisible = false;
    interface_.mHasAlpha = true;
}

BaseGameScreen::~BaseGameScreen() {
    subscriptions_.reset();
    if (attached_) detach();
}

void BaseGameScreen::attach(GameScreenSystem& system) {
    creator_ = &system;
    if (Fw::WidgetManager* widgets = widget_manager(creator_)) {
        const Fw::Rect area{0, 0, creator_->app()->GetWidth(), creator_->app()->GetHeight()};
        for (Fw::Widget* control : {static_cast<Fw::Widget*>(&below_), &interface_, static_cast<Fw::Widget*>(&above_),
                                    static_cast<Fw::Widget*>(&top_)}) {
            control->Resize(area);
            if (!widgets->HasWidget(control)) widgets->AddWidget(control);
        }
    }
    if (creator_->session()) {
        subscriptions_ = std::make_unique<logic::ActionSubscriptions>(creator_->session()->action_dispatcher());
        subscriptions_->subscribe(logic::ActionType("attach_control"),
                                  [this](const logic::BaseAction& action) { on_session_action(action); });
    }
    attached_ = true;
}

void BaseGameScreen::detach() {
    subscriptions_.reset();
    if (Fw::WidgetManager* widgets = widget_manager(creator_)) {
        for (Fw::Widget* control : {static_cast<Fw::Widget*>(&top_), static_cast<Fw::Widget*>(&above_), &interface_,
                                    static_cast<Fw::Widget*>(&below_)}) {
            if (widgets->HasWidget(control)) widgets->RemoveWidget(control);
        }
    }
    attached_ = false;
}

GameScreenSystem* BaseGameScreen::screen_system() const { return dynamic_cast<GameScreenSystem*>(system()); }

Fw::Widget& BaseGameScreen::control_layer(int32_t index) {
    if (index == 0) return below_;
    if (index == 1) return interface_;
    return above_;
}

void BaseGameScreen::show_control_layer(int32_t index, bool shown) {
    Fw::Widget& layer = control_layer(index);
    if (layer.mVisible != shown) layer.SetVisible(shown);
}

void BaseGameScreen::freeze_control_layer(int32_t index, bool frozen) {
    Fw::Widget& layer = control_layer(index);
    if (layer.mDisabled != frozen) layer.SetDisabled(frozen);
}

void BaseGameScreen::on_calculate() {
    GameScreenSystem* system = screen_system();
    if (!system || system->is_paused()) return;
    const float seconds = system->frame_seconds();
    if (!below_.mDisabled) below_.add_time(seconds);
    if (!above_.mDisabled) above_.add_time(seconds);
    top_.add_time(seconds);
}

void BaseGameScreen::on_session_action(const logic::BaseAction& action) {
    const auto& attach = static_cast<const logic::AttachControlAction&>(action);
    if (!attach.control) return;
    Fw::Widget& layer = control_layer(attach.layer);
    if (Fw::WidgetContainer* parent = attach.control->GetParent()) parent->RemoveWidget(attach.control);
    layer.AddWidget(attach.control);
}

}  // namespace kolta::fw_game::gui
