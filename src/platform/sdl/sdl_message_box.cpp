#include "platform/sdl/sdl_message_box.h"

#include "platform/sdl/box_process.h"

namespace platform {

MessageBoxChoice show_sdl_error_box(const std::string& caption, const std::string& text,
                                    MessageBoxButtons buttons) {
    BoxRequest request{kBoxError, caption, text, {}};
    const auto id = [](MessageBoxChoice choice) { return static_cast<int>(choice); };
    if (buttons == MessageBoxButtons::ok) {
        return show_box_process(request) == kBoxNotShown ? MessageBoxChoice::none : MessageBoxChoice::ok;
    }
    if (buttons == MessageBoxButtons::retry_cancel) {
        request.buttons = {{id(MessageBoxChoice::retry), "Retry", kBoxReturnDefault},
                           {id(MessageBoxChoice::cancel), "Cancel", kBoxEscapeDefault}};
    } else {
        request.buttons = {{id(MessageBoxChoice::abort), "Abort", kBoxEscapeDefault},
                           {id(MessageBoxChoice::retry), "Retry", kBoxReturnDefault},
                           {id(MessageBoxChoice::ignore), "Ignore", 0}};
    }
    const int chosen = show_box_process(request);
    if (chosen < 0) return MessageBoxChoice::none;
    return static_cast<MessageBoxChoice>(chosen);
}

bool ask_sdl_question(const std::string& caption, const std::string& text) {
    const BoxRequest request{kBoxInformation,
                             caption,
                             text,
                             {{1, "Yes", kBoxReturnDefault},
                              {0, "No", kBoxEscapeDefault}}};
    return show_box_process(request) == 1;
}

}  // namespace platform
