#pragma once
// The show and hide effect a control may hold. While it runs (showing or hiding set and
// not finished) it may draw in place of its control and the control's subtree, and may
// stop the control's own update.
namespace Fw {
class Graphics;
}

namespace kolta::fw {

class Control;

class ControlVisibilityChangeEffect {
public:
    virtual ~ControlVisibilityChangeEffect() = default;

    virtual void draw(Fw::Graphics* g) {}
    virtual void update(float seconds) = 0;
    // While running: false lets this effect's draw replace the control's drawing.
    virtual bool is_control_drawn() { return false; }
    // While running: false holds the control's widget update and on_update.
    virtual bool is_control_updated() { return false; }
    virtual bool is_finished() = 0;
    virtual void start(bool show) {}
    virtual void on_started() {}

    bool is_running() { return (showing || hiding) && !is_finished(); }

    bool showing = false;
    bool hiding = false;
    Control* target = nullptr;
};

}  // namespace kolta::fw
