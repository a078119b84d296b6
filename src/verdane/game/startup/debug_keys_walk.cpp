#include "verdane/game/startup/debug_keys_walk.h"

#include <initializer_list>
#include <string>

#include "framework/fw_app_base.h"
#include "kolta/log_channels.h"
#include "platform/virtual_keys.h"
#include "platform/win_messages.h"
#include "platform/window_system.h"

namespace kolta::verdane {

namespace {

// Frames before the first key, so that the first screens have drawn.
constexpr int kFirstKeyFrame = 60;
// Frames between two steps, so that each step's keys have been handled.
constexpr int kStepFrames = 5;

struct Walk {
    Fw::FwAppBase* app = nullptr;
    int frames = 0;
    int step = 0;
};

Walk& walk() {
    static Walk state;
    return state;
}

auto log() { return channels::information().stream(); }

// Presses and releases the key with the modifiers held, through the window's queue.
void press(std::initializer_list<int> modifiers, int key) {
    Fw::FwAppBase& app = *walk().app;
    platform::WindowSystem* windows = app.GetWindowSystem();
    const platform::WindowHandle window = app.GetMainWindow();
    if (!windows || window == 0) return;
    const auto post = [&](std::uint32_t message, int code) {
        windows->post_message(platform::Message{window, message, static_cast<std::uint64_t>(code), 0});
    };
    for (int modifier : modifiers) post(platform::WM_KEYDOWN, modifier);
    post(platform::WM_KEYDOWN, key);
    post(platform::WM_KEYUP, key);
    for (int modifier : modifiers) post(platform::WM_KEYUP, modifier);
}

std::string overlay_state(const Fw::FwAppBase& app) {
    return app.IsDebugOverlayOn() ? "on, mode " + std::to_string(app.GetDebugOverlayMode()) : std::string("off");
}

}  // namespace

void start_debug_keys_walk(Fw::FwAppBase& app) {
    walk() = Walk{};
    walk().app = &app;
}

void stop_debug_keys_walk() { walk() = Walk{}; }

void update_debug_keys_walk() {
    Walk& state = walk();
    if (!state.app) return;
    ++state.frames;
    if (state.frames < kFirstKeyFrame || (state.frames - kFirstKeyFrame) % kStepFrames != 0) return;
    Fw::FwAppBase& app = *state.app;
    using namespace platform;
    // Each step reports what the keys of the step before did, then presses its own.
    switch (state.step++) {
        case 0:
            log() << "Debug keys walk: F3\n";
            press({}, VK_F3);
            break;
        case 1:
            log() << "Debug keys walk: overlay " << overlay_state(app) << "; Shift+F3\n";
            press({VK_SHIFT}, VK_F3);
            break;
        case 2:
            log() << "Debug keys walk: overlay " << overlay_state(app) << "; Shift+F3\n";
            press({VK_SHIFT}, VK_F3);
            break;
        case 3:
            log() << "Debug keys walk: overlay " << overlay_state(app) << ", " << app.GetOverlayFps()
                  << " frames a second; F11\n";
            press({}, VK_F11);
            break;
        case 4:
            log() << "Debug keys walk: Ctrl+F10 at speed " << app.update_speed_ << '\n';
            press({VK_CONTROL}, VK_F10);
            break;
        case 5:
            log() << "Debug keys walk: speed " << app.update_speed_ << "; Ctrl+F10\n";
            press({VK_CONTROL}, VK_F10);
            break;
        case 6:
            log() << "Debug keys walk: speed " << app.update_speed_ << "; F10 and Shift+F10\n";
            press({}, VK_F10);
            press({VK_SHIFT}, VK_F10);
            break;
        case 7:
            log() << "Debug keys walk: frame step " << app.frame_step_mode_ << "; F3\n";
            press({}, VK_F3);
            break;
        default:
            log() << "Debug keys walk: overlay " << overlay_state(app) << "; done\n";
            state.app = nullptr;
            break;
    }
}

}  // namespace kolta::verdane
