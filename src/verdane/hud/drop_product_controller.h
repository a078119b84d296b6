#pragma once
// A product that left its plant rolls in a straight line, speeding up, to its landing
// point; the flying product that made it follows its position. Read back from a saved
// game it lies at its landing point at once and is finished.
#include "verdane/farm/farm_types.h"
#include "verdane/hud/controllers.h"

namespace kolta::verdane {

class DropProductController : public Controller {
public:
    static constexpr float start_speed = 500.0f;
    static constexpr float acceleration = 100.0f;

    DropProductController() = default;
    DropProductController(const PointF& start, const PointI& end);

    void update(float dt) override;
    const PointF& position() const { return position_; }
    const PointI& end() const { return end_; }

    // u32 version 0, the base (u32 version 0, finished byte), the end point (2 x i32).
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

private:
    PointF position_;
    PointI end_;
    float speed_ = start_speed;
};

}  // namespace kolta::verdane
