#pragma once
// In kolta::fw_game as the application layer names its script vocabulary; it lives
// with the Lua code, its only user. The handle scripts hold on a GUI control: it never
// owns the control and outlives it harmlessly. Every method first checks that the
// control still exists; when it is gone it does nothing and answers its default.
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"
#include "kolta/vitality.h"

namespace kolta::fw {
class Control;
}

namespace kolta::fw_game {

class LuaControlWrapper {
public:
    // An empty handle: valid answers false.
    LuaControlWrapper() = default;
    explicit LuaControlWrapper(fw::Control* control);

    void show();
    void hide();
    // Relative to the parent; each coordinate rounded half away from zero.
    void set_position(const math::Point2<float>& position);
    math::Point2<float> absolute_position() const;
    math::Point2<float> position() const;
    math::Dimensions2<int> dimensions() const;
    bool visible() const;
    bool valid() const;

    // The control while it exists, else null. Native code only.
    fw::Control* control() const;

private:
    fw::Control* control_ = nullptr;
    VitalityWatcher watcher_;
};

}  // namespace kolta::fw_game
