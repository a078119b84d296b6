#pragma once
// A group of buttons on the farm shop that moves to a new place by fading out, jumping and
// fading in: while it fades, a picture of the group stands in for the live buttons. The
// ridges item keeps two of them, under the ridge to plant and under the plant to sell.
// Main thread only.
#include <memory>

#include "kolta/math/point2.h"
#include "verdane/widgets/small_widgets.h"

namespace Fw {
class MemoryImage;
}

namespace kolta::verdane {

class ShopButtonCtrl : public ControlsHolder {
public:
    ShopButtonCtrl();
    ~ShopButtonCtrl() override;

    // Starts the fade towards the point; the same point as the last one does nothing, and a
    // second point while fading out only changes where the group lands.
    void move_to(const math::Point2<int>& point);
    // Stands at the point at once, with no fade (the group's first place).
    void place_at(const math::Point2<int>& point);
    // A place was given, by place_at or move_to.
    bool placed() const { return placed_; }
    // The fade's step; the owner calls it every frame.
    void update_fade(float seconds);

    const math::Point2<int>& target() const { return target_; }
    float alpha() const { return alpha_; }
    // Between a move and the end of its fade-in.
    bool fading() const { return snapshot_ != nullptr || needs_snapshot_; }

    void on_draw(Fw::Graphics* g) override;

private:
    void take_snapshot();

    math::Point2<int> target_{0, 0};
    float alpha_ = 1.0f;
    // Alpha per second: negative while fading out.
    float fade_speed_ = 8.0f;
    bool needs_snapshot_ = false;
    bool placed_ = false;
    std::unique_ptr<Fw::MemoryImage> snapshot_;
};

}  // namespace kolta::verdane
