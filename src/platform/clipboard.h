#pragma once
// The system clipboard's text (UTF-8). With a real display it is the desktop's clipboard;
// headless (the dummy video driver, or no video at all) an in-process one stands in.
#include <string>

namespace platform {

void set_clipboard_text(const std::string& utf8);
// Empty when the clipboard holds no text.
std::string clipboard_text();

}  // namespace platform
