#pragma once
// The garden's tasks and find-by-contour task, played once at start-up without a screen:
// the level activates two tasks and enables its fruit outlines; every outline the panel
// shows is clicked as a player would click its item, each found item fades out, the
// bell's group follows the fruit, and a skippable block is entered, charged and skipped.
// The hint panel follows the block. Each step goes to the log. Main thread.
#include <string>

namespace kolta::verdane {

// False (logged) when the garden's contour task does not complete.
bool play_task_pieces_sample(const std::string& profiles = std::string());

}  // namespace kolta::verdane
