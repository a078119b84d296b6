#pragma once
// The message box's own window, drawn here with the system's scalable fonts (the window
// system's own boxes need its core fonts, which a display may lack): the icon, the text
// cut to what fits, the buttons. The mouse, Tab and the arrows, Space, Return and Escape
// answer it as a system box is answered.
#include "platform/box_layout.h"

namespace platform {

struct BoxAnswer {
    // The id of the button chosen, kBoxClosed or kBoxNotShown (box_process.h).
    int choice;
    // Some of the text was not shown.
    bool cut;
};

// Shows the box and waits for its answer. The box gives up (kBoxNotShown) when watched (a
// descriptor, -1 none) hangs up: the process that asked for it is gone.
BoxAnswer run_box_window(const BoxRequest& request, int watched);

}  // namespace platform
