#include "fw_game/lw_engine/mini_games/mini_game_callback.h"

#include "fw_game/game_resources.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/controls/mini_game_scene_resources.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/mini_games/mini_game_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/hand_item.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

template <class T, class Apply>
properties::UpdaterPtr exit_updater(const std::weak_ptr<void>& owner, Apply apply) {
    return properties::make_property_value_updater<const T&>([owner, apply](const T& value) {
        if (auto alive = owner.lock()) apply(value);
    });
}

}  // namespace

MiniGameCallback::MiniGameCallback(BaseMiniGameSceneObject& host) : host_(&host), exit_(std::make_shared<Exit>()) {
    if (const BrevinorScene* scene = host.brevinor_scene()) {
        input_handler_ = std::dynamic_pointer_cast<BrevinorSceneInputHandler>(scene->input_handler());
        resources_ = make_mini_game_scene_resources(*scene, host.name());
    } else {
        resources_ = std::make_shared<MiniGameSceneResources>("mini_games/" + host.name() + "/", nullptr, nullptr);
    }
    auto* registry = fw::PropertyManagerSelecter::instance();
    if (is_design_mode() && registry && registry->manager(fw::common_property_manager_id)) {
        fw::FwPropertyHolder defaults(common_mini_games_path, fw::common_property_manager_id);
        defaults.point_value("exit_rect_pos", {0, 0});
        defaults.dimensions_value("exit_rect_dim", {0, 0});
        defaults.value("exit_rect_cursor", "leave_mini_game");
    }
    fw::FwPropertyHolder* config = host.config();
    if (!config) return;
    Exit* exit = exit_.get();
    const std::weak_ptr<void> owner = exit_;
    config->point_value("exit_rect_pos", {0, 0}, exit_updater<math::Point2<int>>(owner, [exit](const auto& v) {
                            exit->position = v;
                        }));
    config->dimensions_value("exit_rect_dim", {0, 0},
                             exit_updater<math::Dimensions2<int>>(owner, [exit](const auto& v) { exit->size = v; }));
    config->value("exit_rect_cursor", "leave_mini_game",
                  exit_updater<std::string>(owner, [exit](const std::string& v) { exit->cursor = v; }));
}

MiniGameCallback::~MiniGameCallback() = default;

void MiniGameCallback::set_complete(bool complete) {
    if (host_) host_->set_complete(complete);
}

void MiniGameCallback::set_leave(bool leave) {
    if (host_) host_->set_leave(leave);
}

void MiniGameCallback::set_ready(bool ready) {
    if (host_) host_->set_ready(ready);
}

void MiniGameCallback::set_cursor(const std::string& name) {
    if (name == current_cursor_) return;
    if (host_)
        if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*host_))
            dispatcher->dispatch(logic::SetCursorAction(name));
    current_cursor_ = name;
}

void MiniGameCallback::play_sound(const std::string& name) {
    if (const BrevinorScene* scene = host_ ? host_->brevinor_scene() : nullptr) play_scene_sound(name, *scene, false);
}

fw::FwPropertyHolder* MiniGameCallback::config() { return host_ ? host_->config() : nullptr; }

std::string MiniGameCallback::name() const { return host_ ? host_->name() : std::string(); }

bool MiniGameCallback::is_complete() const { return host_ && host_->is_complete(); }

bool MiniGameCallback::is_leaving() const { return host_ && host_->is_leaving(); }

bool MiniGameCallback::is_ready() const { return host_ && host_->is_ready(); }

bool MiniGameCallback::is_design_mode() const { return lw_engine::is_design_mode(); }

math::Point2<int> MiniGameCallback::exit_position() const { return exit_->position; }

math::Dimensions2<int> MiniGameCallback::exit_size() const { return exit_->size; }

std::string MiniGameCallback::exit_cursor() const { return exit_->cursor; }

bool MiniGameCallback::in_exit(const math::Point2<int>& point) const {
    const Exit& exit = *exit_;
    return !exit.cursor.empty() && exit.position.x <= point.x && point.x < exit.position.x + exit.size.width &&
           exit.position.y <= point.y && point.y < exit.position.y + exit.size.height;
}

fw::HandlingResult MiniGameCallback::process_event(const fw::events::Event& event) {
    if (!host_) return true;
    if (event.processed_by() || host_->is_leaving() || host_->is_complete()) {
        current_cursor_.clear();
        return true;
    }
    const auto input = input_handler_.lock();
    const std::shared_ptr<HandItem> held = input ? input->hand_item() : nullptr;
    if (const auto* move = dynamic_cast<const fw::PositionEvent*>(&event)) {
        set_cursor(!held && in_exit(move->get_position()) ? exit_->cursor : "normal");
    } else if (const auto* press = dynamic_cast<const fw::SelectPressEvent*>(&event)) {
        if (held) {
            if (host_->offer_item(held->name(), input->pointer())) {
                input->reset_item_in_hand(true);
                current_cursor_.clear();
                set_cursor("normal");
            }
        } else if (in_exit(press->get_position())) {
            host_->set_leave(true);
            set_cursor("normal");
        } else if (!host_->is_ready()) {
            host_->not_ready();
        }
    }
    return true;
}

}  // namespace kolta::fw_game::lw_engine
