#include "fw_game/lw_engine/inventory_flights.h"

#include "fw_game/image_renderable.h"
#include "fw_game/lw_engine/inventory_control.h"

namespace kolta::fw_game::lw_engine {

math::Point2<int> inventory_slot_screen_position(const InventoryControl* control, int32_t slot) {
    if (!control) return {0, 0};
    const math::Point2<int> origin = control->get_absolute_position();
    const math::Point2<int> place = control->target_slot_position(slot);
    return {origin.x + place.x, origin.y + place.y};
}

FlyToInventorySlotRenderable::FlyToInventorySlotRenderable(std::shared_ptr<Fw::MemoryImage> image,
                                                           math::Point2<int> start,
                                                           const std::shared_ptr<InventoryControl>& control,
                                                           int32_t slot)
    : picture_(std::make_shared<ImageRenderable>(std::move(image), 0)),
      target_(inventory_slot_screen_position(control.get(), slot)) {
    if (control) target_size_ = control->slot_dimensions(slot);
    picture_->set_position(start);
}

FlyToInventorySlotRenderable::~FlyToInventorySlotRenderable() = default;

void FlyToInventorySlotRenderable::update(float dt) {
    if (!started_) {
        started_ = true;
        auto whirl = std::make_shared<WhirlMoveImageRenderableController>(picture_, target_, target_size_, 1, duration);
        whirl->set_on_finish([this] { done_ = true; });
        controllers_.add(whirl);
    }
    controllers_.update(dt);
    if (done_) finish();
}

void FlyToInventorySlotRenderable::on_finished() {
    TakeItemByNameRenderable::on_finished();
    controllers_.finish_all();
}

void FlyToInventorySlotRenderable::draw(Fw::Graphics& graphics) { picture_->render(graphics); }

}  // namespace kolta::fw_game::lw_engine
