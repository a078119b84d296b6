#pragma once
// Modal message boxes. Where no display can be opened (or SDL_VIDEODRIVER=dummy),
// nothing is shown and the caller logs the text instead.
#include <string>

namespace platform {

enum class MessageBoxButtons { ok, retry_cancel, abort_retry_ignore };
enum class MessageBoxChoice { none, ok, cancel, abort, retry, ignore };

// True when a window system is reachable for message boxes.
bool display_available();

// Shows an error box (topmost, error icon); returns the button chosen, or none when no
// box could be shown.
MessageBoxChoice show_error_box(const std::string& caption, const std::string& text,
                                MessageBoxButtons buttons);

}  // namespace platform
