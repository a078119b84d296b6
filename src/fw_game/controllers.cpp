#include "fw_game/controllers.h"

#include <algorithm>

#include "fw_game/image_renderable.h"

namespace kolta::fw_game {

ArcController::ArcController(Point start, Point end, float duration)
    : start_(start), end_(end), duration_(duration), remaining_(duration) {
    x_curve_.add_key(start.x, 0);
    x_curve_.add_key(end.x, duration);
    y_curve_.add_key(start.y, 0);
    y_curve_.add_key(end.y, duration);
}

void ArcController::update(float time_step) {
    if (remaining_ > 0) remaining_ -= time_step;
    if (remaining_ <= 0) {
        finish();
        return;
    }
    if (!on_position) return;
    const float t = duration_ - remaining_;
    on_position(Point{x_curve_.value(t), y_curve_.value(t)});
}

void WaiterController::update(float time_step) {
    remaining_ -= time_step;
    if (remaining_ > 0) return;
    if (on_done_) on_done_();
    finish();
}

namespace {

// Counts a fade's time down; answers the target while the fade goes on, null once it
// has ended (the callback called and the controller finished).
template <class Controller>
std::shared_ptr<ImageRenderable> step_fade(Controller& controller, const std::weak_ptr<ImageRenderable>& target,
                                           float& remaining, float time_step, const std::function<void()>& on_done,
                                           const std::function<void(ImageRenderable&)>& set_end) {
    std::shared_ptr<ImageRenderable> locked = target.lock();
    if (locked && !locked->is_finished()) {
        remaining -= time_step;
        if (remaining > 0) return locked;
        set_end(*locked);
    }
    if (on_done) on_done();
    controller.finish();
    return nullptr;
}

}  // namespace

AlphaImageRenderableController::AlphaImageRenderableController(std::weak_ptr<ImageRenderable> target,
                                                               float from_alpha, float to_alpha, float time)
    : target_(std::move(target)),
      from_alpha_(std::clamp(from_alpha, 0.0f, 1.0f)),
      to_alpha_(std::clamp(to_alpha, 0.0f, 1.0f)),
      time_(time),
      remaining_(time) {}

void AlphaImageRenderableController::update(float time_step) {
    const auto target = step_fade(*this, target_, remaining_, time_step, on_done_,
                                  [this](ImageRenderable& t) { t.set_alpha(to_alpha_); });
    if (target) target->set_alpha(from_alpha_ + (to_alpha_ - from_alpha_) * (1 - remaining_ / time_));
}

CoordinatesImageRenderableController::CoordinatesImageRenderableController(std::weak_ptr<ImageRenderable> target,
                                                                           const Corners& from_corners,
                                                                           const Corners& to_corners, float time)
    : target_(std::move(target)), from_corners_(from_corners), to_corners_(to_corners), time_(time), remaining_(time) {}

void CoordinatesImageRenderableController::update(float time_step) {
    const auto set = [](ImageRenderable& t, const Corners& c) { t.set_corners(c[0], c[1], c[2], c[3]); };
    const auto target = step_fade(*this, target_, remaining_, time_step, on_done_,
                                  [&](ImageRenderable& t) { set(t, to_corners_); });
    if (!target) return;
    const float k = 1 - remaining_ / time_;
    Corners now;
    for (std::size_t i = 0; i < 4; ++i) {
        now[i] = {from_corners_[i].x + (to_corners_[i].x - from_corners_[i].x) * k,
                  from_corners_[i].y + (to_corners_[i].y - from_corners_[i].y) * k};
    }
    set(*target, now);
}

TimeParts::TimeParts(float s)
    : hours(int(s / 3600)),
      minutes(int((s - float(hours * 3600)) / 60)),
      seconds(int(s - float(hours * 3600 + minutes * 60))),
      milliseconds(int(s * 1000 + 0.5f) - (hours * 3600 + minutes * 60 + seconds) * 1000) {}

void ControllersList::update(float time_step) {
    running_.insert(running_.end(), added_.begin(), added_.end());
    added_.clear();
    // Indices, not iterators: a controller's update may add controllers to this list.
    for (size_t i = 0; i < running_.size();) {
        if (running_[i]->is_finished()) {
            running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        std::shared_ptr<BaseController> keep = running_[i];
        keep->update(time_step);
        ++i;
    }
}

void ControllersList::finish_all() {
    running_.insert(running_.end(), added_.begin(), added_.end());
    added_.clear();
    for (const auto& controller : running_) controller->finish();
    running_.clear();
}

}  // namespace kolta::fw_game
