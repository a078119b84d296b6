#include <SDL.h>

#include <cstring>
#include <mutex>

#include "platform/clipboard.h"

namespace platform {

namespace {

std::mutex local_lock;
std::string local_text;

bool desktop_clipboard() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "dummy") != 0;
}

}  // namespace

void set_clipboard_text(const std::string& utf8) {
    if (desktop_clipboard() && SDL_SetClipboardText(utf8.c_str()) == 0) return;
    std::lock_guard<std::mutex> guard(local_lock);
    local_text = utf8;
}

std::string clipboard_text() {
    if (desktop_clipboard()) {
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        SDL_free(text);
        return out;
    }
    std::lock_guard<std::mutex> guard(local_lock);
    return local_text;
}

}  // namespace platform
