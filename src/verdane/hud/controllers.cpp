#include "verdane/hud/controllers.h"

#include <algorithm>

#include "kolta/io/stream.h"
#include "verdane/game/items.h"

namespace kolta::verdane {

void ControllerManager::write(io::OStream& s) const { s << std::uint32_t(0) << std::uint32_t(0); }

void ControllerManager::read(io::IStream& s) {
    controllers_.clear();
    std::uint32_t version = 0, count = 0;
    s >> version >> count;
    if (s.ok() && count != 0) s.set_state(io::Stream::failbit);
}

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

DropBugItemController::DropBugItemController(const PointI& from, const PointI& to, std::shared_ptr<FieldItem> item)
    : flight_(to_float(from), to_float(to), duration, arch), item_(std::move(item)) {
    if (item_) item_->set_position(to_float(from));
}

bool DropBugItemController::update(float dt) {
    flight_.advance(dt);
    if (item_) item_->set_position(flight_.position());
    if (!flight_.is_finished()) return true;
    // A quest item can be picked up once it has landed.
    if (auto* quest = dynamic_cast<QuestItem*>(item_.get())) quest->set_landed(true);
    return false;
}

}  // namespace kolta::verdane
