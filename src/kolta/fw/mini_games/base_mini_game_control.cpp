#include "kolta/fw/mini_games/base_mini_game_control.h"

#include "framework/fw_app_base.h"

namespace kolta::fw::mini_games {

BaseMiniGameControl::~BaseMiniGameControl() = default;

VotingResult BaseMiniGameControl::catch_event(const events::Event&) { return true; }

HandlingResult BaseMiniGameControl::process_event(const events::Event& event) {
    return callback_ ? callback_->process_event(event) : HandlingResult(false);
}

void BaseMiniGameControl::set_callback(std::shared_ptr<BaseMiniGameCallback> callback) {
    callback_ = std::move(callback);
    build();
}

math::Dimensions2<int> application_size() {
    Fw::FwAppBase* app = Fw::GetApp();
    return app ? math::Dimensions2<int>{app->GetWidth(), app->GetHeight()} : math::Dimensions2<int>{0, 0};
}

}  // namespace kolta::fw::mini_games
