#pragma once
// A message box shown by a process of its own: the program started anew with the box
// argument, which its main reads first, never a copy of the game's process (a forked copy
// of a threaded process may hang on a lock another thread held, and it would keep the
// game's window and the descriptor of the single-instance lock). The request goes to the
// box through a pipe whose far end the game keeps open while the box is up: the box ends
// when that end hangs up, which the system does when the game's process ends, however it
// ends. The box's answer comes back through a second pipe. A termination signal to the game
// while the box is open, or a give-up check that turns true (the game's window asked to
// close), closes the box (and whatever it started).
#include <functional>

#include "platform/box_layout.h"

namespace platform {

// Shows the box and waits for it. The id of the button chosen, kBoxClosed when the box was
// closed without one, kBoxNotShown when no box could be shown (also in a program that does
// not serve boxes) or a termination signal ended it. A text the box showed cut is written
// whole to the box text log.
int show_box_process(const BoxRequest& request);

constexpr int kBoxClosed = -1;
constexpr int kBoxNotShown = -2;

// In main, first: whether the program was started as a box (then the box has been shown
// and code is what main returns); otherwise the program is noted as one that serves boxes.
bool serve_box_mode(int argc, char** argv, int& code);

// Where show_box_process writes the whole text of a box shown cut; null: standard error.
void set_box_process_log(void (*log)(const std::string& caption, const std::string& text));
// Asked at every look while a box is open: true ends the box as a termination signal does.
void set_box_give_up(std::function<bool()> give_up);

}  // namespace platform
