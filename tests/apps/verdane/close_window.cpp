// close_window TITLE [SECONDS]: waits for a top-level window of that title on the X
// display and asks it to close, as a window manager's close button does
// (WM_DELETE_WINDOW), until that window goes or the time is over. Exits 0 once asked, 1
// when no such window appeared in time. A window that went before it was reached (SDL
// makes a window anew when it gives it a renderer, the title with it) is looked for again.
// close_window --move TITLE SECONDS: moves the pointer in circles over that window for
// SECONDS seconds instead (a player's hand over the game), then leaves it open; the window is
// waited for at least 30 seconds.
// close_window --click TITLE X Y: moves the pointer to (X, Y) in that window and clicks
// the left button there, as a player's hand does, then leaves it open.
// close_window --press TITLE X Y COUNT: COUNT times, once the screen had a second and a half
// to come to rest, presses the left button at (X, Y) in that window, printing the wall clock
// (milliseconds since the epoch) of each press as it is sent, then moves the pointer a
// quarter of the window away, releases the button there (no click) and comes back.
// close_window --type TITLE TEXT: gives that window the keyboard and types the text (ASCII)
// key by key, then Return, then leaves it open.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

// Whether the window's name is the title. The name is compared as the bytes stored, in
// whatever encoding the window gave it (STRING, UTF8_STRING, ...): a plain XFetchName
// reads only STRING names, and the SDL message boxes store theirs as UTF-8.
bool has_title(Display* display, Window window, const char* title) {
    XTextProperty name{};
    if (!XGetWMName(display, window, &name) || !name.value) return false;
    const std::size_t length = std::strlen(title);
    const bool match = name.format == 8 && name.nitems == length && std::memcmp(name.value, title, length) == 0;
    XFree(name.value);
    return match;
}

Window find_window(Display* display, Window window, const char* title, int depth) {
    if (has_title(display, window, title)) return window;
    if (depth > 3) return 0;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = find_window(display, children[i], title, depth + 1);
    if (children) XFree(children);
    return found;
}

// The window found may be gone before it is asked: SDL makes a window anew when it gives it
// a renderer (the title comes with both). Errors are noted rather than ending the tool.
bool g_x_error = false;

int note_x_error(Display*, XErrorEvent*) {
    g_x_error = true;
    return 0;
}

// Whether what was sent since the last look reached the server without an error.
bool sent_cleanly(Display* display) {
    XSync(display, False);
    const bool clean = !g_x_error;
    g_x_error = false;
    return clean;
}

}  // namespace

// Circles of a third of the window's height about its centre, a turn a second, a step
// each 10 ms.
void move_pointer(Display* display, Window window, int seconds) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    const double cx = attributes.width / 2.0, cy = attributes.height / 2.0, r = attributes.height / 3.0;
    for (int step = 0; step < seconds * 100; ++step) {
        const double angle = step * 2.0 * 3.14159265358979 / 100.0;
        XWarpPointer(display, None, window, 0, 0, 0, 0, int(cx + r * std::cos(angle)), int(cy + r * std::sin(angle)));
        XFlush(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// One button event of the left button at (x, y) in the window.
void send_button(Display* display, Window window, int type, int x, int y) {
    XEvent event{};
    event.xbutton.type = type;
    event.xbutton.display = display;
    event.xbutton.window = window;
    event.xbutton.root = DefaultRootWindow(display);
    event.xbutton.subwindow = None;
    event.xbutton.time = CurrentTime;
    event.xbutton.x = x;
    event.xbutton.y = y;
    event.xbutton.same_screen = True;
    event.xbutton.button = Button1;
    event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// The pointer moves there first (the game sees it arrive), then the button goes down and up.
void click(Display* display, Window window, int x, int y) {
    XWarpPointer(display, None, window, 0, 0, 0, 0, x, y);
    XFlush(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (const int type : {ButtonPress, ButtonRelease}) {
        send_button(display, window, type, x, y);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

void press_again_and_again(Display* display, Window window, int x, int y, int count) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    const int away_x = x < attributes.width / 2 ? x + attributes.width / 4 : x - attributes.width / 4;
    XWarpPointer(display, None, window, 0, 0, 0, 0, x, y);
    XFlush(display);
    for (int i = 0; i < count; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        send_button(display, window, ButtonPress, x, y);
        std::printf("%lld\n", static_cast<long long>(wall.count()));
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        XWarpPointer(display, None, window, 0, 0, 0, 0, away_x, y);
        XFlush(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        send_button(display, window, ButtonRelease, away_x, y);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        XWarpPointer(display, None, window, 0, 0, 0, 0, x, y);
        XFlush(display);
    }
}

// A key goes down and up; capitals with Shift held.
void press_key(Display* display, Window window, KeySym symbol, bool shift) {
    const KeyCode code = XKeysymToKeycode(display, symbol);
    if (code == 0) return;
    for (const int type : {KeyPress, KeyRelease}) {
        XEvent event{};
        event.xkey.type = type;
        event.xkey.display = display;
        event.xkey.window = window;
        event.xkey.root = DefaultRootWindow(display);
        event.xkey.subwindow = None;
        event.xkey.time = CurrentTime;
        event.xkey.same_screen = True;
        event.xkey.keycode = code;
        event.xkey.state = shift ? ShiftMask : 0;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
}

void type_text(Display* display, Window window, const char* text) {
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XFlush(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (const char* c = text; *c; ++c) {
        const bool upper = *c >= 'A' && *c <= 'Z';
        press_key(display, window, static_cast<KeySym>(upper ? *c - 'A' + 'a' : *c), upper);
    }
    press_key(display, window, XK_Return, false);
}

int main(int argc, char** argv) {
    const bool move = argc > 1 && std::strcmp(argv[1], "--move") == 0;
    const bool clicking = argc > 1 && std::strcmp(argv[1], "--click") == 0;
    const bool typing = argc > 1 && std::strcmp(argv[1], "--type") == 0;
    const bool pressing = argc > 1 && std::strcmp(argv[1], "--press") == 0;
    if (move || clicking || typing || pressing) {
        --argc;
        ++argv;
    }
    if (argc < 2 || ((move || typing) && argc < 3) || (clicking && argc < 4) || (pressing && argc < 5)) {
        std::fprintf(stderr,
                     "usage: close_window TITLE [SECONDS] | close_window --move TITLE SECONDS | "
                     "close_window --click TITLE X Y | close_window --type TITLE TEXT | "
                     "close_window --press TITLE X Y COUNT\n");
        return 2;
    }
    const int seconds = clicking || typing || pressing ? 30 : argc > 2 ? std::atoi(argv[2]) : 30;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "close_window: no display\n");
        return 1;
    }
    XSetErrorHandler(note_x_error);
    // A move waits for its window as the others do: SECONDS is how long it moves.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(move ? std::max(seconds, 30) : seconds);
    const bool closing = !(clicking || pressing || typing || move);
    Window asked = 0;
    for (;;) {
        const Window window = find_window(display, DefaultRootWindow(display), argv[1], 0);
        // Windows that went while the tree was read.
        (void)sent_cleanly(display);
        const bool late = std::chrono::steady_clock::now() > deadline;
        // A close asked is seen through: the window goes, or one made anew in its place
        // (which never heard the first ask) is asked in turn.
        if (!window || window == asked) {
            if ((asked && (!window || late)) || (!asked && late)) {
                if (!asked) std::fprintf(stderr, "close_window: no window \"%s\"\n", argv[1]);
                XCloseDisplay(display);
                return asked ? 0 : 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        if (clicking) {
            click(display, window, std::atoi(argv[2]), std::atoi(argv[3]));
        } else if (pressing) {
            press_again_and_again(display, window, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
        } else if (typing) {
            type_text(display, window, argv[2]);
        } else if (move) {
            move_pointer(display, window, seconds);
        } else {
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
            event.xclient.format = 32;
            event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(display, window, False, NoEventMask, &event);
        }
        const bool reached = sent_cleanly(display);
        if (reached && closing) {
            asked = window;
            continue;
        }
        // What went to a window that is gone reached nothing: it is done again on the
        // window found next. Any other error ends the tool.
        XWindowAttributes attributes{};
        const bool still_there = XGetWindowAttributes(display, window, &attributes) != 0;
        (void)sent_cleanly(display);
        if (reached || still_there || late) {
            if (!reached) std::fprintf(stderr, "close_window: the window \"%s\" was not reached\n", argv[1]);
            XCloseDisplay(display);
            return reached ? 0 : 1;
        }
    }
}
