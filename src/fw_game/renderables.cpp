#include "fw_game/renderables.h"

#include <algorithm>

namespace kolta::fw_game {

void BaseProgressRenderable::set_progress(float progress) { progress_ = std::clamp(progress, 0.0f, 1.0f); }

void Animation3DRenderable::set_animation(std::shared_ptr<fw::a3d::Animation> animation) {
    render_.set_animation(std::move(animation));
    render_.set_time(0);
}

void Animation3DRenderable::set_position(const math::Point2<int>& position) {
    render_.set_position(float(position.x), float(position.y));
}

void Animation3DRenderable::update(float dt) {
    render_.update(dt);
    if (finish_when_played_ && render_.play_time() <= render_.get_time()) finish();
}

void Animation3DRenderable::draw(Fw::Graphics& graphics) { render_.render(graphics); }

}  // namespace kolta::fw_game
