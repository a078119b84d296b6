#pragma once
// Modal message boxes. Where no display can be opened (or SDL_VIDEODRIVER=dummy),
// nothing is shown and the caller logs the text instead.
#include <functional>
#include <string>

namespace platform {

enum class MessageBoxButtons { ok, retry_cancel, abort_retry_ignore };
enum class MessageBoxChoice { none, ok, cancel, abort, retry, ignore };

// In main, before anything else: whether the program was started to show one box (it has
// been shown, and main returns code). Otherwise the program is noted as one that shows
// boxes, each by the program started anew: a program that never calls this shows none.
bool run_message_box_mode(int argc, char** argv, int& code);
// Where the whole text of a box shown cut goes (the game's log); null: standard error.
void set_message_box_log(void (*log)(const std::string& caption, const std::string& text));
// Asked now and then while a box is open, on the thread that waits for it: true closes the
// box as a termination signal does (the game's window was asked to close, and a close always
// ends the game). Empty: nothing is asked.
void set_message_box_give_up(std::function<bool()> give_up);

// True when a window system is reachable for message boxes.
bool display_available();

// Shows an error box (topmost, error icon); returns the button chosen, or none when no
// box could be shown.
MessageBoxChoice show_error_box(const std::string& caption, const std::string& text,
                                MessageBoxButtons buttons);

}  // namespace platform
