#pragma once
// The game's first screen until the farm's screens arrive: a BasicScreen pushed over the
// way-walk game's screen whose root control carries the test panels, and a badge control
// that takes clicks by vote and handling and shows a tooltip when the cursor rests on
// it. Escape pops every screen, which ends the run.
#include <memory>

#include "kolta/fw/gui/screens/basic_screen.h"

namespace Fw {
class Widget;
}

namespace kolta::verdane {

class PanelsScreen : public fw::BasicScreen {
public:
    // The panels stay the caller's; they leave the root control with the screen.
    PanelsScreen(Fw::Widget& panels, int width, int height);
    ~PanelsScreen() override;

    void before_show() override;
    void on_escape() override;
    // The page keys go to the panels (a widget the window's keys reach only with focus).
    void on_key_press(int32_t key) override;
    int badge_clicks() const;

    class Badge;

private:
    Fw::Widget* panels_;
    std::unique_ptr<Badge> badge_;
};

}  // namespace kolta::verdane
