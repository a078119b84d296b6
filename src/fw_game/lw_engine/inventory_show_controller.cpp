#include "fw_game/lw_engine/inventory_show_controller.h"

#include <algorithm>

#include "fw_game/lw_engine/inventory_control.h"
#include "fw_game/lw_engine/inventory_game_object.h"

namespace kolta::fw_game::lw_engine {

LWInventoryShowController::LWInventoryShowController(std::weak_ptr<InventoryControl> control)
    : control_(std::move(control)) {}
LWInventoryShowController::~LWInventoryShowController() = default;

void LWInventoryShowController::open(int32_t slots) {
    open_ = true;
    open_slots_ = std::max(open_slots_, std::max<int32_t>(1, slots));
}

void LWInventoryShowController::close_unless_held() {
    if (requests_ > 0) return;
    auto control = control_.lock();
    if (control && control->is_cursor_over()) return;
    open_ = false;
    open_slots_ = 0;
}

void LWInventoryShowController::activate() {
    auto control = control_.lock();
    const int32_t visible = control ? control->slots_count() : 0;
    const int32_t held = control && control->owner() ? int32_t(control->owner()->slot_count()) : 0;
    open(std::min(visible, held));
}

void LWInventoryShowController::deactivate() { close_unless_held(); }

void LWInventoryShowController::show(int32_t slots, float time) {
    ++requests_;
    open(slots);
    if (time > 0) timers_.push_back(time);
}

void LWInventoryShowController::release() {
    // A release without a request of its own must not leave the count below zero.
    if (requests_ > 0) --requests_;
    close_unless_held();
}

void LWInventoryShowController::update(float seconds) {
    for (size_t i = timers_.size(); i-- > 0;) {
        timers_[i] -= seconds;
        if (timers_[i] > 0) continue;
        timers_.erase(timers_.begin() + std::ptrdiff_t(i));
        release();
    }
}

}  // namespace kolta::fw_game::lw_engine
