#pragma once
// A picture that grows out of a point: its top-left corner moves in a straight line from
// a start to a target point while its drawn size grows with the distance covered,
// reaching full size at the target. The speed may grow by a constant acceleration. On
// arrival it calls its function and finishes. Main thread only.
#include <functional>
#include <memory>

#include "fw_game/base_renderable.h"
#include "kolta/math/point2.h"

namespace Fw {
class Image;
}

namespace kolta::fw_game::lw_engine {

class ComeUpFromPointImageRenderable : public BaseRenderable {
public:
    // The image must not be empty. A start equal to the target arrives at the first update.
    ComeUpFromPointImageRenderable(std::shared_ptr<Fw::Image> image, math::Point2<int> start,
                                   math::Point2<int> target, float speed);
    ~ComeUpFromPointImageRenderable() override;

    void set_acceleration(float acceleration) { acceleration_ = acceleration; }
    void set_on_arrived(std::function<void()> on_arrived) { on_arrived_ = std::move(on_arrived); }

    void update(float dt) override;
    // Stretched to the progress at the current corner; nothing while a side is 0.
    void draw(Fw::Graphics& graphics) override;

    math::Point2<int> position() const { return position_; }
    float progress() const { return progress_; }
    float speed() const { return speed_; }

private:
    std::shared_ptr<Fw::Image> image_;
    math::Point2<int> start_;
    math::Point2<int> target_;
    math::Point2<int> position_;
    float progress_ = 0.0f;
    float speed_;
    float acceleration_ = 0.0f;
    std::function<void()> on_arrived_;
};

}  // namespace kolta::fw_game::lw_engine
