#include "platform/sdl/sdl_message_box.h"

#include <SDL.h>

namespace platform {

MessageBoxChoice show_sdl_error_box(const std::string& caption, const std::string& text,
                                    MessageBoxButtons buttons) {
    if (buttons == MessageBoxButtons::ok) {
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr) != 0) {
            return MessageBoxChoice::none;
        }
        return MessageBoxChoice::ok;
    }
    SDL_MessageBoxButtonData data[3];
    int count = 0;
    if (buttons == MessageBoxButtons::retry_cancel) {
        data[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(MessageBoxChoice::retry), "Retry"};
        data[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(MessageBoxChoice::cancel), "Cancel"};
    } else {
        data[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(MessageBoxChoice::abort), "Abort"};
        data[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(MessageBoxChoice::retry), "Retry"};
        data[count++] = {0, static_cast<int>(MessageBoxChoice::ignore), "Ignore"};
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_ERROR;
    box.title = caption.c_str();
    box.message = text.c_str();
    box.numbuttons = count;
    box.buttons = data;
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0 || chosen < 0) return MessageBoxChoice::none;
    return static_cast<MessageBoxChoice>(chosen);
}

bool ask_sdl_question(const std::string& caption, const std::string& text) {
    SDL_MessageBoxButtonData data[2] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
                                        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"}};
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.title = caption.c_str();
    box.message = text.c_str();
    box.numbuttons = 2;
    box.buttons = data;
    int chosen = 0;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) return false;
    return chosen == 1;
}

}  // namespace platform
