#pragma once
// Error boxes through SDL's message box; chosen in platform/backends.cpp.
#include <string>

#include "platform/message_box.h"

namespace platform {

// None when SDL could not show the box.
MessageBoxChoice show_sdl_error_box(const std::string& caption, const std::string& text,
                                    MessageBoxButtons buttons);
// Yes or no; no when SDL could not show the box.
bool ask_sdl_question(const std::string& caption, const std::string& text);

}  // namespace platform
