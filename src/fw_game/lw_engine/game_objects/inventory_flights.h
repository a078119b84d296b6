#pragma once
// Taken items' pictures flying into their inventory slots. The plain flight goes straight
// in 0.4 s, growing or shrinking to the slot's fitted size and aiming at the slot's place
// on every step, so that it follows a sliding panel; the whirl spins the picture into a
// rectangle its creator chose; the dialog flight carries the picture from the dialog page
// that handed it out into its slot with a trail of coloured particles that fade towards
// the end. Each runs its taken callback once, when it arrives (the dialog flight after its
// last particle). Panels are held weakly: a flight whose panel is gone arrives where it is.
// None is saved. Main thread only.
#include <list>
#include <memory>

#include "fw_game/controllers.h"
#include "fw_game/lw_engine/objects/renderables/take_renderables.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"

namespace Fw {
class MemoryImage;
}

namespace kolta::fw_game::lw_engine {

class InventoryControl;
class LWInventoryShowController;

// A picture flying from its start to a target that may move, reaching the target's width
// on arrival; the taken callback runs as it arrives.
class FlyImageRenderable : public TakeItemByNameRenderable {
public:
    FlyImageRenderable(std::shared_ptr<Fw::MemoryImage> image, math::Point2<int> start, float duration);
    ~FlyImageRenderable() override;

    void update(float dt) override;
    void draw(Fw::Graphics& graphics) override;

    // Top-left corner of the picture on arrival.
    virtual math::Point2<int> target_position() const = 0;
    // Size on arrival: the picture's own here.
    virtual math::Dimensions2<int> target_size() const;

    const std::shared_ptr<ImageRenderable>& picture() const { return picture_; }
    float progress() const { return progress_; }

private:
    std::shared_ptr<ImageRenderable> picture_;
    math::Point2<int> start_;
    float duration_;
    float progress_ = 0.0f;
};

// The plain inventory's flight into the slot the item will be drawn in (a position among
// the visible slots).
class FlyToInventorySlotRenderable : public FlyImageRenderable {
public:
    static constexpr float duration = 0.4f;

    FlyToInventorySlotRenderable(std::shared_ptr<Fw::MemoryImage> image, math::Point2<int> start,
                                 const std::shared_ptr<InventoryControl>& control, int32_t slot);

    void update(float dt) override;
    math::Point2<int> target_position() const override;
    math::Dimensions2<int> target_size() const override;

private:
    std::weak_ptr<InventoryControl> control_;
    int32_t slot_;
};

// The picture whirls with one turn into the target rectangle in 0.5 s; the taken callback
// runs in the draw after the whirl has ended.
class WhirlFlyToInventorySlotRenderable : public TakeItemByNameRenderable {
public:
    static constexpr float duration = 0.5f;

    WhirlFlyToInventorySlotRenderable(std::shared_ptr<Fw::MemoryImage> image, math::Point2<int> start,
                                      math::Point2<int> target, math::Dimensions2<int> target_size);
    ~WhirlFlyToInventorySlotRenderable() override;

    void update(float dt) override;
    void on_finished() override;
    void draw(Fw::Graphics& graphics) override;

    const std::shared_ptr<ImageRenderable>& picture() const { return picture_; }
    math::Point2<int> target() const { return target_; }
    math::Dimensions2<int> target_size() const { return target_size_; }
    bool arrived() const { return arrived_; }

private:
    std::shared_ptr<ImageRenderable> picture_;
    math::Point2<int> target_;
    math::Dimensions2<int> target_size_;
    bool started_ = false;
    bool arrived_ = false;
    ControllersList controllers_;
};

// An item handed out by a dialog page flies from the page into its slot of a panel opened
// for one slot, leaving particles of the game's "interface/take_inventory_item_particle"
// animation around it. Its timing and colours come from "root/gui/dialog/
// inventory_item_dialog": "fly_time" (0.4), "time_to_particle" (0.01), "min_r_value" ...
// "max_b_value" (0 to 255), "particles_range" (50) and "fade_out_begin_progress" (0.8),
// after which new particles are more transparent. It arrives once the picture is in its
// slot and the last particle has played.
class FlyFromInventoryItemDialogRenderable : public TakeItemByNameRenderable {
public:
    static constexpr const char* settings_path = "root/gui/dialog/inventory_item_dialog";
    static constexpr const char* particle_name = "interface/take_inventory_item_particle";

    FlyFromInventoryItemDialogRenderable(std::shared_ptr<Fw::MemoryImage> image, math::Point2<int> start,
                                         const std::shared_ptr<InventoryControl>& control, int32_t slot,
                                         std::shared_ptr<fw::a3d::Animation> particle);
    ~FlyFromInventoryItemDialogRenderable() override;

    void update(float dt) override;
    void draw(Fw::Graphics& graphics) override;

    const std::shared_ptr<ImageRenderable>& picture() const { return picture_; }
    math::Point2<int> target() const { return target_; }
    math::Dimensions2<int> target_size() const { return target_size_; }
    float progress() const { return progress_; }
    bool arrived() const { return arrived_; }
    const std::list<std::shared_ptr<fw::a3d::AnimationRender>>& particles() const { return particles_; }

private:
    void emit(math::Point2<int> at, float scale);

    std::shared_ptr<ImageRenderable> picture_;
    math::Point2<int> start_;
    math::Point2<int> target_;
    math::Dimensions2<int> target_size_{50, 50};
    std::shared_ptr<fw::a3d::Animation> particle_;
    float time_to_particle_ = 0.01f;
    float particle_countdown_ = 0.01f;
    std::list<std::shared_ptr<fw::a3d::AnimationRender>> particles_;
    float progress_ = 0.0f;
    float fly_time_ = 0.4f;
    int min_r_ = 0, max_r_ = 255, min_g_ = 0, max_g_ = 255, min_b_ = 0, max_b_ = 255;
    int particles_range_ = 50;
    float fade_out_begin_progress_ = 0.8f;
    bool arrived_ = false;
};

// Where the control draws the slot, in game coordinates; a missing control answers the
// origin.
math::Point2<int> inventory_slot_screen_position(const InventoryControl* control, int32_t slot);

// The picture's place and size in the slot of the panel standing where its show
// controller opens it for one slot (where it stands now without a controller), in window
// coordinates: fitted into the slot keeping its proportions and centred there.
void opened_slot_rectangle(const InventoryControl& control, const LWInventoryShowController* shows,
                           math::Dimensions2<int> picture, int32_t slot, math::Point2<int>& target,
                           math::Dimensions2<int>& size);

}  // namespace kolta::fw_game::lw_engine
