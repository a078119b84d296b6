#pragma once
// What the screen system needs of a tooltip: a control that is told when it goes and
// that places itself by an offset from the point it is shown at. The framed tooltip with
// text content derives from it.
#include "kolta/fw/gui/control.h"
#include "kolta/math/point2.h"

namespace kolta::fw {

class Tooltip : public Control {
public:
    using Control::Control;

    // The screen system takes the tooltip off the screen.
    virtual void on_hide() {}
    // Subtracted from the placed position: the tooltip's frame around its content.
    virtual math::Point2<int> offset() const { return {0, 0}; }
};

}  // namespace kolta::fw
