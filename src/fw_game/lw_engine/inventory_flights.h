#pragma once
// A taken item's picture whirling into its inventory slot: from where it lay in the scene,
// or from the dialog page that handed it out. The slot is the one it will be drawn in; the
// taken callback runs once, when the flight ends. Main thread only.
#include <memory>

#include "fw_game/controllers.h"
#include "fw_game/lw_engine/take_renderables.h"
#include "kolta/math/point2.h"

namespace Fw {
class MemoryImage;
}

namespace kolta::fw_game::lw_engine {

class InventoryControl;

class FlyToInventorySlotRenderable : public TakeItemByNameRenderable {
public:
    // Seconds of the whirl into the slot.
    static constexpr float duration = 0.5f;

    FlyToInventorySlotRenderable(std::shared_ptr<Fw::MemoryImage> image, math::Point2<int> start,
                                 const std::shared_ptr<InventoryControl>& control, int32_t slot);
    ~FlyToInventorySlotRenderable() override;

    void update(float dt) override;
    void on_finished() override;
    void draw(Fw::Graphics& graphics) override;

    const std::shared_ptr<ImageRenderable>& picture() const { return picture_; }
    math::Point2<int> target() const { return target_; }

private:
    std::shared_ptr<ImageRenderable> picture_;
    math::Point2<int> target_{0, 0};
    bool started_ = false;
    bool done_ = false;
    math::Dimensions2<int> target_size_{50, 50};
    ControllersList controllers_;
};

class FlyFromInventoryItemDialogRenderable : public FlyToInventorySlotRenderable {
public:
    using FlyToInventorySlotRenderable::FlyToInventorySlotRenderable;
};

// Where the control draws the slot, in game coordinates, and its size; a missing control
// answers the origin and 50 x 50.
math::Point2<int> inventory_slot_screen_position(const InventoryControl* control, int32_t slot);

}  // namespace kolta::fw_game::lw_engine
