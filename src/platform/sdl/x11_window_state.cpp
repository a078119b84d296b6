#include "platform/sdl/x11_window_state.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/system_library.h"
#endif

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// SDL's X driver has the library loaded already: opening it again only finds it.
struct XlibEntries {
    decltype(&::XInternAtom) intern_atom = nullptr;
    decltype(&::XChangeProperty) change_property = nullptr;
    decltype(&::XFlush) flush = nullptr;
};

const XlibEntries* xlib_entries() {
    return library_entries<XlibEntries>(
        "libX11.so.6",
        [](const SystemLibrary& library, XlibEntries& table) {
            return library.take("XInternAtom", table.intern_atom) &&
                   library.take("XChangeProperty", table.change_property) && library.take("XFlush", table.flush);
        },
        [] {});
}

}  // namespace

bool set_full_screen_state_before_showing(SDL_Window* window) {
    if (!window || (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
    const XlibEntries* x = xlib_entries();
    Display* display = info.info.x11.display;
    if (!x || !display) return false;
    const Atom state = x->intern_atom(display, "_NET_WM_STATE", False);
    const Atom full_screen = x->intern_atom(display, "_NET_WM_STATE_FULLSCREEN", False);
    if (state == None || full_screen == None) return false;
    // Added to the states SDL gave the window as it made it.
    x->change_property(display, info.info.x11.window, state, XA_ATOM, 32, PropModeAppend,
                       reinterpret_cast<const unsigned char*>(&full_screen), 1);
    x->flush(display);
    return true;
}

#else

bool set_full_screen_state_before_showing(SDL_Window*) { return false; }

#endif

}  // namespace platform
