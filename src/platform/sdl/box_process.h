#pragma once
// A message box shown by a process of its own: the program started anew in its box mode,
// never a copy of the game's process (a forked copy of a threaded process may hang on a
// lock another thread held, and it would keep the game's window and the descriptor of the
// single-instance lock). The box's process ends with the game: the game ends it (and
// whatever it started) when a termination signal comes while the box is open, and the
// system ends it when the game's process is gone.
#include <string>
#include <vector>

namespace platform {

struct BoxButton {
    int id;
    std::string text;
    // SDL's button flags: the default of Return or of Escape.
    unsigned flags;
};

struct BoxRequest {
    // SDL's box flags: the icon.
    unsigned flags = 0;
    std::string caption;
    std::string text;
    // None: one "OK".
    std::vector<BoxButton> buttons;
};

// Shows the box and waits for it. The id of the button chosen, kBoxClosed when the box was
// closed without one, kBoxNotShown when no box could be shown or a termination signal ended it.
int show_box_process(const BoxRequest& request);

constexpr int kBoxClosed = -1;
constexpr int kBoxNotShown = -2;

}  // namespace platform
