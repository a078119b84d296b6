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

}  // namespace kolta::fw_game
