#include "verdane/hud/controllers.h"

#include <algorithm>

#include "verdane/game/items.h"

namespace kolta::verdane {

void ControllerManager::update(float dt) {
    for (auto it = controllers_.begin(); it != controllers_.end();) {
        // Keep it alive while it runs: it may be the last owner of what it moves.
        const auto controller = *it;
        if (controller->update(dt)) {
            ++it;
        } else {
            it = controllers_.erase(it);
        }
    }
}

bool TimedController::update(float dt) {
    elapsed_ = std::min(duration, elapsed_ + dt);
    return elapsed_ < duration;
}

DropBugItemController::DropBugItemController(const PointI& from, const PointI& to, std::shared_ptr<InventoryItem> item)
    : from_(from), to_(to), item_(std::move(item)) {
    if (item_) item_->set_position(to_float(from_));
}

bool DropBugItemController::update(float dt) {
    const bool running = TimedController::update(dt);
    const float t = progress();
    if (item_) {
        item_->set_position({static_cast<float>(from_.x) + (static_cast<float>(to_.x - from_.x)) * t,
                             static_cast<float>(from_.y) + (static_cast<float>(to_.y - from_.y)) * t});
    }
    return running;
}

}  // namespace kolta::verdane
