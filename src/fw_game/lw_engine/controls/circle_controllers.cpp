#include "fw_game/lw_engine/controls/circle_controllers.h"

#include <cmath>

#include "fw_game/image_renderable.h"
#include "kolta/fw/a3d/animation.h"

namespace kolta::fw_game::lw_engine {

CirclesPositionController::CirclesPositionController(std::shared_ptr<fw::a3d::Animation> animation, float start_angle,
                                                     float angle_step)
    : animation_(std::move(animation)), start_angle_(start_angle), angle_step_(angle_step) {}

CirclesPositionController::~CirclesPositionController() = default;

float CirclesPositionController::play_time() const { return animation_ ? animation_->play_time() : 0.0f; }

void CirclesPositionController::update(float dt) {
    const float length = play_time();
    if (state_ == CirclesState::opening) {
        // An animation without length would never arrive: it is open at once.
        const float next = length > 0 ? time_ + dt / (open_time_ / length) : length;
        if (length <= next) {
            time_ = length;
            state_ = CirclesState::opened;
        } else {
            time_ = next;
        }
    } else if (state_ == CirclesState::closing) {
        const float next = length > 0 ? time_ - dt / (close_time_ / length) : 0.0f;
        if (next <= 0) {
            time_ = 0;
            state_ = CirclesState::closed;
        } else {
            time_ = next;
        }
    }
}

math::Point2<float> CirclesPositionController::position_at(unsigned index, float time) const {
    if (!animation_) return {0, 0};
    const math::Vector2<float> p0 = animation_->get_object_position(position_object, 0);
    const math::Vector2<float> p = animation_->get_object_position(position_object, time);
    const float dx = p.x - p0.x, dy = p.y - p0.y;
    const float theta = start_angle_ + angle_step_ * float(index);
    const float c = std::cos(theta), s = std::sin(theta);
    return {p0.x + (dx * c - dy * s), p0.y + (dx * s + dy * c)};
}

math::Point2<float> CirclesPositionController::position(unsigned index) const { return position_at(index, time_); }

math::Point2<float> CirclesPositionController::end_position(unsigned index) const {
    return position_at(index, play_time());
}

float CirclesPositionController::progress() const {
    const float length = play_time();
    if (length <= 0) return state_ == CirclesState::opened ? 1.0f : 0.0f;
    return time_ / length;
}

RotateImageController::RotateImageController(std::weak_ptr<ImageRenderable> image, float angle_delta, float duration)
    : image_(std::move(image)), angle_delta_(angle_delta), duration_(duration), time_left_(duration) {
    if (const auto picture = image_.lock()) start_angle_ = picture->angle();
}

RotateImageController::~RotateImageController() = default;

void RotateImageController::done() {
    // Taken out first: the callback may drop the controller's owner.
    auto callback = std::move(on_done_);
    on_done_ = nullptr;
    finish();
    if (callback) callback();
}

void RotateImageController::update(float dt) {
    if (is_finished()) return;
    time_left_ -= dt;
    const auto picture = image_.lock();
    if (!picture) {
        done();
        return;
    }
    if (time_left_ <= 0) {
        picture->set_angle(start_angle_ + angle_delta_);
        done();
        return;
    }
    picture->set_angle((1.0f - time_left_ / duration_) * angle_delta_ + start_angle_);
}

}  // namespace kolta::fw_game::lw_engine
