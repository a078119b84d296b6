#pragma once
// A window's state as an X window manager reads it when the window is first shown.
struct SDL_Window;

namespace platform {

// On X, gives the window, not shown yet, the full-screen state, which a window manager
// honours as it first shows the window: nothing waits for an answer (a desktop without a
// window manager never gives one). False where the window is no X window or is shown
// already, or the X library's entries cannot be found: then nothing was done.
bool set_full_screen_state_before_showing(SDL_Window* window);

}  // namespace platform
