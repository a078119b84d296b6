// The one place that picks an implementation for each of the platform's contracts; the
// rest of the tree sees only the contracts above platform/sdl/.
#include <cstdlib>
#include <cstring>

#include "platform/message_box.h"
#include "platform/question_box.h"
#include "platform/sound/sound_device.h"
#include "platform/termination_watch.h"
#include "platform/sdl/box_process.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/sdl_sound_device.h"
#include "platform/sdl/sdl_virtual_keys.h"
#include "platform/sdl/sdl_window_system.h"
#include "platform/virtual_keys.h"
#include "platform/window_system.h"

namespace platform {

std::unique_ptr<WindowSystem> create_window_system(Clock& clock) { return create_sdl_window_system(clock); }

bool run_message_box_mode(int argc, char** argv, int& code) { return serve_box_mode(argc, argv, code); }

void set_message_box_log(void (*log)(const std::string& caption, const std::string& text)) {
    set_box_process_log(log);
}

void set_message_box_give_up(std::function<bool()> give_up) { set_box_give_up(std::move(give_up)); }

void set_window_class(const char* name) {
    // SDL reads them when it makes a window: without them the class is the program's file
    // name.
    ::setenv("SDL_VIDEO_X11_WMCLASS", name, 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", name, 0);
}

bool display_available() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return false;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

MessageBoxChoice show_error_box(const std::string& caption, const std::string& text,
                                MessageBoxButtons buttons) {
    if (!display_available()) return MessageBoxChoice::none;
    // The box waits for the player: a termination signal meanwhile ends the game soon.
    const UnboundedWork waiting;
    return show_sdl_error_box(caption, text, buttons);
}

bool ask_question(const std::string& caption, const std::string& text) {
    if (!display_available()) return false;
    const UnboundedWork waiting;
    return ask_sdl_question(caption, text);
}

int virtual_key_from_scancode(int scancode) { return sdl_virtual_key_from_scancode(scancode); }

std::shared_ptr<SoundDevice> open_sound_device() { return open_sdl_sound_device(); }

}  // namespace platform
