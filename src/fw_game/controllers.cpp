#include "fw_game/controllers.h"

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
