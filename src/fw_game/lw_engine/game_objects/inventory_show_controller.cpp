#include "fw_game/lw_engine/game_objects/inventory_show_controller.h"

#include <algorithm>

#include "fw_game/lw_engine/game_objects/inventory_control.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "kolta/fw/gui/drawing/positions_path.h"
#include "kolta/math/vector2.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

LWInventoryShowController::LWInventoryShowController(std::weak_ptr<InventoryControl> control)
    : control_(std::move(control)) {
    if (auto panel = control_.lock()) bottom_ = panel->get_position().y + panel->get_dimensions().height;
    hide();
}

LWInventoryShowController::~LWInventoryShowController() = default;

float LWInventoryShowController::speed() const { return mover_ ? mover_->speed() : 0.0f; }

math::Point2<int> LWInventoryShowController::opened_position(int32_t slots) const {
    auto panel = control_.lock();
    if (!panel) return {0, bottom_};
    return {panel->get_position().x, bottom_ - panel->slot_position(slots - 1).y};
}

math::Point2<int> LWInventoryShowController::closed_position() const {
    auto panel = control_.lock();
    if (!panel) return {0, bottom_ - 1};
    return {panel->get_position().x, bottom_ - panel->get_dimensions().height - 1};
}

void LWInventoryShowController::move_to(math::Point2<int> target, float speed) {
    auto panel = control_.lock();
    mover_.reset();
    path_.reset();
    if (!panel) return;
    path_ = std::make_unique<fw::PositionsPath>();
    path_->add(panel->get_position());
    path_->add(target);
    mover_ = std::make_unique<fw::PositionsPathMover>(*path_);
    mover_->set_speed(speed);
    mover_->start(false);
}

void LWInventoryShowController::open(int32_t slots) {
    slots = std::max<int32_t>(1, slots);
    // An open panel only ever opens further.
    if (open_slots_ >= slots) return;
    open_slots_ = slots;
    state_ = opening;
    move_to(opened_position(slots), opening_speed);
}

void LWInventoryShowController::hide() {
    if (requests_ > 0) return;
    move_to(closed_position(), 0.0f);
    state_ = closing;
    open_slots_ = 0;
}

void LWInventoryShowController::close_unless_held() {
    if (requests_ > 0) return;
    auto control = control_.lock();
    if (control && control->is_cursor_over()) return;
    hide();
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
    if (mover_) {
        mover_->update(seconds);
        mover_->set_speed(mover_->speed() + seconds / speed_gain_period * speed_gain);
        const math::Point2<float>& at = mover_->position();
        if (auto panel = control_.lock()) panel->set_position(math::round_to_point({at.x, at.y}));
        if (mover_->finished()) {
            if (state_ == opening) state_ = opened;
            if (state_ == closing) state_ = closed;
            mover_.reset();
            path_.reset();
        }
    }
    for (size_t i = 0; i < timers_.size();) {
        timers_[i] -= seconds;
        if (timers_[i] > 0) {
            ++i;
            continue;
        }
        timers_.erase(timers_.begin() + std::ptrdiff_t(i));
        release();
    }
}

Quillmere3InventoryShowController::Quillmere3InventoryShowController(std::weak_ptr<InventoryControl> control)
    : LWInventoryShowController(std::move(control)) {
    auto panel = this->control().lock();
    if (panel && has_property_manager(fw::common_property_manager_id))
        layout_ = std::make_unique<fw::FwPropertyHolder>(panel->layout_path(), fw::common_property_manager_id);
}

Quillmere3InventoryShowController::~Quillmere3InventoryShowController() = default;

math::Point2<int> Quillmere3InventoryShowController::opened_offset() const {
    const math::Point2<int> fallback{0, -100};
    return layout_ ? layout_->point_value("opened_offset", fallback) : fallback;
}

math::Point2<int> Quillmere3InventoryShowController::opened_position(int32_t) const {
    auto panel = control().lock();
    if (!panel) return {0, bottom()};
    const math::Point2<int> offset = opened_offset();
    return {panel->get_position().x + offset.x, bottom() + offset.y - panel->get_dimensions().height};
}

}  // namespace kolta::fw_game::lw_engine
