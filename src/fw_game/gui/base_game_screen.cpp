#include "fw_game/gui/base_game_screen.h"

#include <algorithm>

#include "fw_game/gui/game_screen_system.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "resources/app.h"

namespace kolta::fw_game::gui {

namespace {

bool is_cursor_input(const fw::events::Event& event) {
    return dynamic_cast<const fw::PositionEvent*>(&event) || dynamic_cast<const fw::SelectPressEvent*>(&event) ||
           dynamic_cast<const fw::SelectReleaseEvent*>(&event);
}

}  // namespace

fw::VotingResult BaseGameScreen::InputHandler::catch_event(const fw::events::Event& event) {
    return is_cursor_input(event);
}

void BaseGameScreen::InputHandler::move_all(bool processed) {
    // A copy: a handler may attach or detach handlers while it hears of the move.
    const auto handlers = handlers_;
    for (logic::BaseInputHandler* handler : handlers)
        if (std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end())
            handler->move_cursor(cursor_x_, cursor_y_, processed);
}

fw::HandlingResult BaseGameScreen::InputHandler::process_event(const fw::events::Event& event) {
    GameScreenSystem* system = screen_->game_screen_system();
    const auto& session = system ? system->session() : nullptr;
    const std::shared_ptr<logic::BaseGame> game = session ? session->game() : nullptr;
    if (!game || !game->is_running()) return false;
    const bool processed = event.processed_by() != nullptr;
    const auto* cursor = dynamic_cast<const fw::CursorEvent*>(&event);
    if (!cursor) return false;
    const math::Point2<int> origin = get_absolute_position();
    const math::Point2<int> at = cursor->get_position();
    const math::Point2<int> relative{at.x - origin.x, at.y - origin.y};
    if (dynamic_cast<const fw::PositionEvent*>(&event)) {
        if (!screen_->control().inside(relative)) return false;
        cursor_x_ = relative.x;
        cursor_y_ = relative.y;
        move_all(processed);
    } else if (dynamic_cast<const fw::SelectPressEvent*>(&event)) {
        if (relative.x != cursor_x_ || relative.y != cursor_y_) {
            cursor_x_ = relative.x;
            cursor_y_ = relative.y;
            move_all(processed);
        }
        const auto handlers = handlers_;
        for (logic::BaseInputHandler* handler : handlers) handler->on_select_press(processed);
    } else if (dynamic_cast<const fw::SelectReleaseEvent*>(&event)) {
        const auto handlers = handlers_;
        for (logic::BaseInputHandler* handler : handlers) handler->on_select_release(processed);
    }
    return false;
}

BaseGameScreen::BaseGameScreen(GameScreenSystem& system)
    : creator_(&system), input_control_(std::make_shared<InputHandler>(*this)) {
    set_resource_group("game");
}

BaseGameScreen::BaseGameScreen(GameScreenSystem& system, const std::string& skin_path)
    : fw::BasicScreen(&system, skin_path), creator_(&system), input_control_(std::make_shared<InputHandler>(*this)) {
    set_resource_group("game");
}

BaseGameScreen::~BaseGameScreen() {
    subscriptions_.reset();
    control_order_.clear();
}

void BaseGameScreen::attach(GameScreenSystem& system) {
    creator_ = &system;
    fw::ScreenControl& root = control();
    fw::Control* layers[] = {input_control_.get(), &render_layer_0_, &controls_layer_, &render_layer_1_,
                             &render_layer_2_};
    for (fw::Control* layer : layers) root.add_child(*layer);
    if (fw::App* app = system.app()) {
        const math::Dimensions2<int> size{app->GetWindowWidth(), app->GetWindowHeight()};
        root.set_dimensions(size);
        for (fw::Control* layer : layers) layer->set_dimensions(size);
    }
    subscriptions_.reset();
    if (!system.session()) return;
    subscriptions_ = std::make_unique<logic::ActionSubscriptions>(system.session()->action_dispatcher());
    for (const logic::ActionType& type :
         {logic::add_renderable_action(), logic::attach_control_action(), logic::attach_input_handler_action(),
          logic::detach_input_handler_action()})
        subscriptions_->subscribe(type, [this](const logic::BaseAction& action) { on_action(action); });
}

void BaseGameScreen::detach() {
    subscriptions_.reset();
    for (fw::Control* layer : {static_cast<fw::Control*>(input_control_.get()), static_cast<fw::Control*>(&render_layer_0_),
                               &controls_layer_, static_cast<fw::Control*>(&render_layer_1_),
                               static_cast<fw::Control*>(&render_layer_2_)})
        layer->detach();
}

void BaseGameScreen::on_calculate() {
    fw::BasicScreen::on_calculate();
    if (!creator_ || creator_->is_paused()) return;
    const float dt = creator_->frame_seconds();
    if (render_layer_0_.is_enabled()) render_layer_0_.add_time(dt);
    if (render_layer_1_.is_enabled()) render_layer_1_.add_time(dt);
    render_layer_2_.add_time(dt);
}

RenderLayerControl* BaseGameScreen::render_layer(int index) {
    switch (index) {
        case 0:
            return &render_layer_0_;
        case 1:
            return &render_layer_1_;
        case 2:
            return &render_layer_2_;
        default:
            return nullptr;
    }
}

void BaseGameScreen::set_layer_min_deep_level(int render_control, int layer, int level) {
    if (RenderLayerControl* target = render_layer(render_control)) target->set_layer_min_deep_level(layer, level);
}

void BaseGameScreen::attach_control(fw::Control& control, int layer, int order) {
    fw::Control& target = layer == 0 ? static_cast<fw::Control&>(render_layer_0_)
                          : layer == 1 ? controls_layer_
                                       : static_cast<fw::Control&>(render_layer_1_);
    target.add_child(control);
    control_order_[&target][&control] = order;
    reorder(target);
}

void BaseGameScreen::reorder(fw::Control& target) {
    std::map<fw::Control*, int>& recorded = control_order_[&target];
    std::map<fw::Control*, int> kept;
    std::vector<fw::Control*> ordered;
    for (Fw::Widget* widget : target.get_widget()->GetWidgets()) {
        fw::Control* child = fw::Control::from_widget(widget);
        if (!child) continue;
        auto found = recorded.find(child);
        if (found == recorded.end()) continue;
        kept.emplace(child, found->second);
        ordered.push_back(child);
    }
    recorded = std::move(kept);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](fw::Control* a, fw::Control* b) { return recorded.at(a) < recorded.at(b); });
    for (fw::Control* child : ordered) target.add_child(*child);
}

void BaseGameScreen::on_action(const logic::BaseAction& action) {
    if (action.type == logic::add_renderable_action()) {
        const auto& add = static_cast<const logic::AddRenderableAction&>(action);
        if (RenderLayerControl* target = render_layer(add.render_control)) target->add(add.renderable, add.layer);
    } else if (action.type == logic::attach_control_action()) {
        const auto& attach = static_cast<const logic::AttachControlAction&>(action);
        if (attach.control) attach_control(*attach.control, attach.layer, attach.order);
    } else if (action.type == logic::attach_input_handler_action()) {
        logic::BaseInputHandler* handler = static_cast<const logic::InputHandlerAction&>(action).handler;
        if (!handler) return;
        input_control_->handlers().push_back(handler);
        const math::Point2<int> at = input_control_->cursor();
        handler->move_cursor(at.x, at.y, true);
    } else if (action.type == logic::detach_input_handler_action()) {
        logic::BaseInputHandler* handler = static_cast<const logic::InputHandlerAction&>(action).handler;
        auto& handlers = input_control_->handlers();
        auto found = std::find(handlers.begin(), handlers.end(), handler);
        if (found != handlers.end()) handlers.erase(found);
    }
}

}  // namespace kolta::fw_game::gui
