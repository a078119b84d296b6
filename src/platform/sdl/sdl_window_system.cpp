#include "platform/sdl/sdl_window_system.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <vector>

#include "platform/clock.h"
#include "platform/event_translator.h"
#include "platform/scaling/frame_scaler.h"
#include "platform/pointer_pictures.h"
#include "platform/sdl/box_process.h"
#include "platform/sdl/sdl_memory.h"
#include "platform/sdl/x11_window_state.h"
#include "platform/termination_watch.h"
#include "platform/threads.h"

namespace platform {

namespace {

// A looping pointer animation's pictures, each a pointer made once.
constexpr std::size_t kPointerPictures = 128;

class SdlWindowSystem final : public WindowSystem {
public:
    explicit SdlWindowSystem(Clock& clock) : clock_(clock) {}
    ~SdlWindowSystem() override;

    bool start();

    bool headless() const override { return headless_; }
    WindowHandle create_window(const WindowDesc& desc) override;
    void destroy_window(WindowHandle window) override;
    void show_window(WindowHandle window, bool show) override;
    void set_window_title(WindowHandle window, const std::string& title) override;
    bool set_window_icon(WindowHandle window, const std::uint32_t* pixels, int width, int height) override;
    void restore_window(WindowHandle window) override;
    bool is_minimized(WindowHandle window) override;
    bool window_position(WindowHandle window, int& x, int& y) override;
    Rect work_area() override;
    void screen_size(int& width, int& height) override;
    int refresh_rate(WindowHandle window) override;
    bool peek_message(Message& out) override;
    void post_message(const Message& message) override { queue_.push_back(message); }
    bool wait_message(int milliseconds) override;
    bool close_requested(WindowHandle window) override;
    void set_timer(WindowHandle window, int id, int period) override;
    void kill_timer(WindowHandle window, int id) override;
    bool cursor_position(WindowHandle window, int& x, int& y) override;
    WindowHandle window_under_cursor() override;
    void set_cursor(SystemCursor cursor) override;
    void set_mouse_capture(bool capture) override { SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE); }
    void show_message_box(const std::string& caption, const std::string& text, MessageBoxIcon icon) override;
    bool present(WindowHandle window, const std::uint32_t* pixels, int width, int height) override;
    bool present_rows(WindowHandle window, const std::uint32_t* pixels, int width, int height, int first_row,
                      int end_row) override;
    bool present_rects(WindowHandle window, const std::uint32_t* pixels, int width, int height, const Rect* rects,
                       int count) override;
    bool shows_pointer_pictures() const override { return !headless_; }
    bool set_pointer_picture(const std::uint32_t* pixels, int width, int height, int hot_x, int hot_y) override;
    bool window_rect(WindowHandle window, Rect& outer) override;
    bool client_size(WindowHandle window, int& width, int& height) override;
    bool place_window(WindowHandle window, int x, int y, int width, int height) override;
    void track_mouse(WindowHandle window, int hover_ms) override;

private:
    struct Timer {
        int period = 0;
        std::uint32_t next = 0;
    };

    void pump();
    void translate(const SDL_Event& event);
    // The next peek that finds the queue empty pumps: after a peek that found nothing.
    bool pump_due_ = true;
    // A pump within this many milliseconds of the last one that asked the window system
    // only takes SDL's queue.
    static constexpr std::uint32_t kPumpAgainMs = 2;
    std::uint32_t last_pump_ = 0;
    bool pumped_once_ = false;

    Clock& clock_;
    bool headless_ = false;
    bool started_ = false;
    EventTranslator translator_;
    std::deque<Message> queue_;
    std::vector<Message> scratch_;
    std::map<std::pair<WindowHandle, int>, Timer> timers_;
    std::map<SystemCursor, SDL_Cursor*> cursors_;
    // The program's pointer picture, shown while the cursor asked for is None, and the
    // pointers made from its pictures (the current one among them).
    SDL_Cursor* picture_ = nullptr;
    PointerPictures<SDL_Cursor*> pictures_{kPointerPictures};
    bool picture_wanted_ = false;
    void show_picture();
    WindowHandle first_window_ = 0;
    // Each window's surface that holds the last frame sent whole, so that the next frames
    // need send only what they change.
    struct Shown {
        SDL_Surface* surface = nullptr;
        int width = 0, height = 0;
    };
    std::map<WindowHandle, Shown> shown_;
    // A full-screen window covers the desktop: the frame is scaled into its surface with its
    // aspect kept (black bars beside), only where the frame changed, and the pointer's events
    // are mapped back into frame coordinates, so the game sees a window of the frame's size.
    struct Scaled {
        FrameScaler scaler;
        int width = 0, height = 0;  // the frame's size
        // The surface that shows the last frame sent, null until one is sent whole.
        SDL_Surface* surface = nullptr;
        // The picture scaled first where the surface's pixels are not 0x00RRGGBB words.
        std::vector<std::uint32_t> staging;
    };
    std::map<WindowHandle, Scaled> scaled_;
    Scaled* scaled(WindowHandle window);
    // The scaled picture as large as the window, and the frame's point under a window's.
    void lay_out(WindowHandle window, Scaled& scaled);
    void to_frame(WindowHandle window, int& x, int& y);
    bool present_scaled(SDL_Window* window, Scaled& scaled, const std::uint32_t* pixels, int width, int height,
                        const Rect* rects, int count);
    // A pending hover request: one WM_MOUSEHOVER once the mouse rests long enough.
    struct Hover {
        WindowHandle window = 0;
        int period = 0;
        std::uint32_t last_motion = 0;
        int x = 0, y = 0;
    } hover_;
    void check_hover();
};

// The frame around the client area; none where the driver cannot tell.
void frame_sizes(SDL_Window* window, int& top, int& left, int& bottom, int& right) {
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
}

SdlWindowSystem::~SdlWindowSystem() {
    for (auto& [kind, cursor] : cursors_) {
        if (cursor) SDL_FreeCursor(cursor);
    }
    for (SDL_Cursor* made : pictures_.take_all()) SDL_FreeCursor(made);
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindowSystem::start() {
    // The window's picture is a screen of memory: from huge pages where SDL has nothing
    // of its own yet.
    route_sdl_memory_to_large_blocks();
    // A window's surface is the display's own shared picture, not a texture of a renderer
    // drawn whole at every update: an update of a few rectangles sends only those.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The start may fork a helper process, which may hang if another thread works now.
    if (const int working = threads_at_work(); working > 0)
        std::fprintf(stderr, "[platform] warning: %d thread(s) at work while the window system starts\n", working);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "[platform] warning: no display (%s); using the dummy video driver\n", SDL_GetError());
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "[platform] error: SDL video cannot start: %s\n", SDL_GetError());
            return false;
        }
    }
    started_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    headless_ = driver && std::strcmp(driver, "dummy") == 0;
    return true;
}

WindowHandle SdlWindowSystem::create_window(const WindowDesc& desc) {
    // A full-screen window is shown once its state is set.
    Uint32 flags = desc.visible && desc.windowed ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    SDL_Rect place{desc.x, desc.y, desc.width, desc.height};
    // The desktop keeps its video mode: the frame is scaled to fit it. The window starts
    // borderless and as large as the desktop, which is how a desktop without a window
    // manager keeps it; a window manager makes it full screen.
    if (!desc.windowed && SDL_GetDisplayBounds(0, &place) != 0) place = SDL_Rect{0, 0, desc.width, desc.height};
    if (!desc.windowed) flags |= SDL_WINDOW_BORDERLESS;
    SDL_Window* window = SDL_CreateWindow(desc.title.c_str(), place.x, place.y, place.w, place.h, flags);
    if (!window) return 0;
    if (!desc.windowed) {
        // On X the state is set before the window is first shown; SDL's own full screen
        // waits a tenth of a second at the showing for the window to move or grow, which a
        // window already covering the desktop never does.
        if (!set_full_screen_state_before_showing(window)) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        if (desc.visible) SDL_ShowWindow(window);
    }
    WindowHandle handle = SDL_GetWindowID(window);
    if (!desc.windowed) {
        Scaled& made = scaled_[handle];
        made.width = desc.width;
        made.height = desc.height;
        lay_out(handle, made);
    }
    if (first_window_ == 0) {
        first_window_ = handle;
        translator_.set_main_window(handle);
    }
    return handle;
}

void SdlWindowSystem::destroy_window(WindowHandle handle) {
    shown_.erase(handle);
    scaled_.erase(handle);
    if (SDL_Window* window = SDL_GetWindowFromID(handle)) SDL_DestroyWindow(window);
    for (auto it = timers_.begin(); it != timers_.end();) {
        it = it->first.first == handle ? timers_.erase(it) : std::next(it);
    }
    if (handle == first_window_) first_window_ = 0;
}

void SdlWindowSystem::show_window(WindowHandle handle, bool show) {
    SDL_Window* window = SDL_GetWindowFromID(handle);
    if (!window) return;
    if (show) {
        SDL_ShowWindow(window);
        SDL_RaiseWindow(window);
    } else {
        SDL_HideWindow(window);
    }
}

void SdlWindowSystem::set_window_title(WindowHandle handle, const std::string& title) {
    if (SDL_Window* window = SDL_GetWindowFromID(handle)) SDL_SetWindowTitle(window, title.c_str());
}

bool SdlWindowSystem::set_window_icon(WindowHandle handle, const std::uint32_t* pixels, int width, int height) {
    SDL_Window* window = SDL_GetWindowFromID(handle);
    if (!window || !pixels || width <= 0 || height <= 0) return false;
    // SDL copies the pixels into the window's icon; the surface only borrows them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
    return true;
}

void SdlWindowSystem::restore_window(WindowHandle handle) {
    if (SDL_Window* window = SDL_GetWindowFromID(handle)) {
        SDL_RestoreWindow(window);
        SDL_RaiseWindow(window);
    }
}

bool SdlWindowSystem::is_minimized(WindowHandle handle) {
    SDL_Window* window = SDL_GetWindowFromID(handle);
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
}

bool SdlWindowSystem::window_position(WindowHandle handle, int& x, int& y) {
    SDL_Window* window = SDL_GetWindowFromID(handle);
    if (!window) return false;
    SDL_GetWindowPosition(window, &x, &y);
    return true;
}

Rect SdlWindowSystem::work_area() {
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &r) != 0 || r.w <= 0 || r.h <= 0) {
        int w = 0, h = 0;
        screen_size(w, h);
        return Rect{0, 0, w, h};
    }
    return Rect{r.x, r.y, r.x + r.w, r.y + r.h};
}

void SdlWindowSystem::screen_size(int& width, int& height) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        width = mode.w;
        height = mode.h;
    } else {
        width = 1024;
        height = 768;
    }
}

int SdlWindowSystem::refresh_rate(WindowHandle handle) {
    SDL_Window* window = SDL_GetWindowFromID(handle);
    SDL_DisplayMode mode;
    int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (display < 0) display = 0;
    if (SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

void SdlWindowSystem::translate(const SDL_Event& event) {
    RawEvent raw;
    using K = RawEvent::Kind;
    switch (event.type) {
        case SDL_QUIT: raw.kind = K::Quit; break;
        case SDL_WINDOWEVENT:
            raw.window = event.window.windowID;
            // A new size makes the window a new surface: the next frame is sent whole.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED) {
                shown_.erase(event.window.windowID);
                if (Scaled* each = scaled(event.window.windowID)) {
                    each->surface = nullptr;
                    lay_out(event.window.windowID, *each);
                }
            }
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: raw.kind = K::Close; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: raw.kind = K::FocusGained; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: raw.kind = K::FocusLost; break;
                case SDL_WINDOWEVENT_MINIMIZED: raw.kind = K::Minimized; break;
                case SDL_WINDOWEVENT_MAXIMIZED: raw.kind = K::Maximized; break;
                case SDL_WINDOWEVENT_RESTORED: raw.kind = K::Restored; break;
                case SDL_WINDOWEVENT_MOVED:
                    raw.kind = K::Moved;
                    raw.x = event.window.data1;
                    raw.y = event.window.data2;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    raw.kind = K::Resized;
                    raw.x = event.window.data1;
                    raw.y = event.window.data2;
                    if (const Scaled* each = scaled(raw.window)) {
                        raw.x = each->width;
                        raw.y = each->height;
                    }
                    break;
                case SDL_WINDOWEVENT_EXPOSED: raw.kind = K::Exposed; break;
                case SDL_WINDOWEVENT_LEAVE: raw.kind = K::MouseLeave; break;
                default: return;
            }
            if (raw.kind == K::Restored || raw.kind == K::Maximized) client_size(raw.window, raw.x, raw.y);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            raw.kind = event.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
            raw.window = event.key.windowID;
            raw.scancode = event.key.keysym.scancode;
            raw.repeat = event.key.repeat != 0;
            break;
        case SDL_TEXTINPUT:
            raw.kind = K::Text;
            raw.window = event.text.windowID;
            raw.text = event.text.text;
            break;
        case SDL_MOUSEMOTION:
            raw.kind = K::MouseMotion;
            raw.window = event.motion.windowID;
            raw.x = event.motion.x;
            raw.y = event.motion.y;
            to_frame(raw.window, raw.x, raw.y);
            hover_.last_motion = clock_.ticks();
            hover_.x = raw.x;
            hover_.y = raw.y;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            raw.kind = event.type == SDL_MOUSEBUTTONDOWN ? K::ButtonDown : K::ButtonUp;
            raw.window = event.button.windowID;
            raw.button = event.button.button;
            raw.clicks = event.button.clicks;
            raw.x = event.button.x;
            raw.y = event.button.y;
            to_frame(raw.window, raw.x, raw.y);
            break;
        case SDL_MOUSEWHEEL:
            raw.kind = K::Wheel;
            raw.window = event.wheel.windowID;
            raw.wheel = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            break;
        default: return;
    }
    scratch_.clear();
    translator_.translate(raw, scratch_);
    for (const Message& m : scratch_) queue_.push_back(m);
}

void SdlWindowSystem::pump() {
    SDL_Event event;
    const std::uint32_t now = clock_.ticks();
    if (pumped_once_ && static_cast<std::uint32_t>(now - last_pump_) < kPumpAgainMs) {
        // The loop peeks again right after an update, a moment after the peek before it:
        // the window system is not asked again (on a still screen those calls found nothing
        // and cost some 6% of its time), but what SDL's queue holds is taken.
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) translate(event);
    } else {
        while (SDL_PollEvent(&event)) translate(event);
        last_pump_ = now;
        pumped_once_ = true;
    }
    check_hover();
    for (auto& [key, timer] : timers_) {
        if (static_cast<std::int32_t>(now - timer.next) >= 0) {
            queue_.push_back(Message{key.first, WM_TIMER, static_cast<std::uint64_t>(key.second), 0});
            timer.next = now + static_cast<std::uint32_t>(timer.period);
        }
    }
}

bool SdlWindowSystem::peek_message(Message& out) {
    // One pump a pass over the queue: the queue the pump filled, once taken, ends the pass
    // (a second pump a moment later finds nothing, and costs the window system's calls).
    if (queue_.empty() && pump_due_) {
        pump();
        pump_due_ = false;
    }
    if (queue_.empty()) {
        pump_due_ = true;
        return false;
    }
    out = queue_.front();
    queue_.pop_front();
    return true;
}

bool SdlWindowSystem::wait_message(int milliseconds) {
    // The dummy driver cannot wait on anything: SDL would poll every millisecond.
    if (headless_) return false;
    if (!queue_.empty() || milliseconds <= 0) return true;
    // Leaves what came in SDL's queue for the next peek (the loop reads the messages next).
    SDL_WaitEventTimeout(nullptr, milliseconds);
    pump_due_ = true;
    return true;
}

bool SdlWindowSystem::close_requested(WindowHandle window) {
    for (const Message& m : queue_) {
        if (m.message == WM_CLOSE && (m.window == window || m.window == 0)) return true;
    }
    // SDL turns SIGTERM and SIGINT into a quit event only while it pumps.
    SDL_PumpEvents();
    SDL_Event events[64];
    if (SDL_PeepEvents(events, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) return true;
    const int count = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < count; ++i) {
        if (events[i].window.event == SDL_WINDOWEVENT_CLOSE && events[i].window.windowID == window) return true;
    }
    return false;
}

void SdlWindowSystem::set_timer(WindowHandle window, int id, int period) {
    if (period < 1) period = 1;
    timers_[{window, id}] = Timer{period, clock_.ticks() + static_cast<std::uint32_t>(period)};
}

void SdlWindowSystem::kill_timer(WindowHandle window, int id) { timers_.erase({window, id}); }

bool SdlWindowSystem::cursor_position(WindowHandle handle, int& x, int& y) {
    SDL_Window* window = SDL_GetWindowFromID(handle);
    if (!window) return false;
    int gx = 0, gy = 0, wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(window, &wx, &wy);
    x = gx - wx;
    y = gy - wy;
    to_frame(handle, x, y);
    return true;
}

WindowHandle SdlWindowSystem::window_under_cursor() {
    SDL_Window* focus = SDL_GetMouseFocus();
    return focus ? SDL_GetWindowID(focus) : 0;
}

void SdlWindowSystem::set_cursor(SystemCursor cursor) {
    if (cursor == SystemCursor::None) {
        picture_wanted_ = true;
        show_picture();
        return;
    }
    picture_wanted_ = false;
    SDL_Cursor*& made = cursors_[cursor];
    if (!made) {
        SDL_SystemCursor id = SDL_SYSTEM_CURSOR_ARROW;
        switch (cursor) {
            case SystemCursor::IBeam: id = SDL_SYSTEM_CURSOR_IBEAM; break;
            case SystemCursor::No: id = SDL_SYSTEM_CURSOR_NO; break;
            case SystemCursor::SizeAll: case SystemCursor::Drag: id = SDL_SYSTEM_CURSOR_SIZEALL; break;
            case SystemCursor::SizeNESW: id = SDL_SYSTEM_CURSOR_SIZENESW; break;
            case SystemCursor::SizeNS: id = SDL_SYSTEM_CURSOR_SIZENS; break;
            case SystemCursor::SizeNWSE: id = SDL_SYSTEM_CURSOR_SIZENWSE; break;
            case SystemCursor::SizeWE: id = SDL_SYSTEM_CURSOR_SIZEWE; break;
            case SystemCursor::Wait: id = SDL_SYSTEM_CURSOR_WAIT; break;
            case SystemCursor::Hand: id = SDL_SYSTEM_CURSOR_HAND; break;
            default: break;
        }
        made = SDL_CreateSystemCursor(id);
    }
    if (made) SDL_SetCursor(made);
    SDL_ShowCursor(SDL_ENABLE);
}

void SdlWindowSystem::show_picture() {
    if (picture_wanted_ && picture_) {
        SDL_SetCursor(picture_);
        SDL_ShowCursor(SDL_ENABLE);
    } else {
        SDL_ShowCursor(SDL_DISABLE);
    }
}

bool SdlWindowSystem::set_pointer_picture(const std::uint32_t* pixels, int width, int height, int hot_x, int hot_y) {
    SDL_Cursor* made = nullptr;
    SDL_Cursor* dropped = nullptr;
    if (pixels && width > 0 && height > 0) {
        hot_x = std::clamp(hot_x, 0, width - 1);
        hot_y = std::clamp(hot_y, 0, height - 1);
        made = pictures_.find(pixels, width, height, hot_x, hot_y);
        if (!made) {
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), width, height,
                                                                      32, width * 4, SDL_PIXELFORMAT_ARGB8888);
            if (!surface) return false;
            made = SDL_CreateColorCursor(surface, hot_x, hot_y);
            SDL_FreeSurface(surface);
            if (!made) return false;
            dropped = pictures_.keep(pixels, width, height, hot_x, hot_y, made);
        }
    }
    picture_ = made;
    if (picture_wanted_) show_picture();
    // Freed once another is set: SDL falls back to its default cursor when the current
    // one is freed.
    if (dropped) SDL_FreeCursor(dropped);
    return true;
}

void SdlWindowSystem::show_message_box(const std::string& caption, const std::string& text, MessageBoxIcon icon) {
    const char* kind = icon == MessageBoxIcon::Error ? "error" : icon == MessageBoxIcon::Warning ? "warning" : "information";
    if (headless_) {
        std::fprintf(stderr, "[message box] %s: %s: %s\n", kind, caption.c_str(), text.c_str());
        return;
    }
    const unsigned flags = icon == MessageBoxIcon::Error ? kBoxError
                         : icon == MessageBoxIcon::Warning ? kBoxWarning : kBoxInformation;
    const UnboundedWork waiting;
    if (show_box_process(BoxRequest{flags, caption, text, {}}) == kBoxNotShown) {
        std::fprintf(stderr, "[message box] %s: %s: %s\n", kind, caption.c_str(), text.c_str());
    }
}

bool SdlWindowSystem::present(WindowHandle handle, const std::uint32_t* pixels, int width, int height) {
    const Rect all{0, 0, width, height};
    return present_rects(handle, pixels, width, height, &all, 1);
}

bool SdlWindowSystem::present_rows(WindowHandle handle, const std::uint32_t* pixels, int width, int height,
                                   int first_row, int end_row) {
    // None that may differ: the frame is shown anew, whole.
    const Rect rows = first_row < end_row ? Rect{0, first_row, width, end_row} : Rect{0, 0, width, height};
    return present_rects(handle, pixels, width, height, &rows, 1);
}

bool SdlWindowSystem::present_rects(WindowHandle handle, const std::uint32_t* pixels, int width, int height,
                                    const Rect* rects, int count) {
    SDL_Window* window = SDL_GetWindowFromID(handle);
    if (!window) return false;
    if (Scaled* each = scaled(handle)) return present_scaled(window, *each, pixels, width, height, rects, count);
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return false;
    Shown& shown = shown_[handle];
    if (!pixels || width <= 0 || height <= 0) {
        shown = Shown{};
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        return SDL_UpdateWindowSurface(window) == 0;
    }
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), width, height, 32,
                                                             width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!source) return false;
    // A frame's alpha means nothing on the screen: copy, never blend.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    const bool fits = target->w == width && target->h == height;
    const bool same_window = fits && shown.surface == target && shown.width == width && shown.height == height;
    int ok = 0;
    std::vector<SDL_Rect> sent;
    if (same_window) {
        // The surface holds the frame before: only the rectangles that differ are
        // converted into it and sent.
        for (int i = 0; i < count && ok == 0; ++i) {
            const int left = std::max(rects[i].left, 0), top = std::max(rects[i].top, 0);
            const int right = std::min(rects[i].right, width), bottom = std::min(rects[i].bottom, height);
            if (right <= left || bottom <= top) continue;
            SDL_Rect from{left, top, right - left, bottom - top};
            SDL_Rect to = from;
            ok = SDL_BlitSurface(source, &from, target, &to);
            sent.push_back(from);
        }
    } else if (fits) {
        ok = SDL_BlitSurface(source, nullptr, target, nullptr);
        shown = Shown{target, width, height};
    } else {
        // The window was resized under a device that has not been reset yet.
        ok = SDL_BlitScaled(source, nullptr, target, nullptr);
        shown = Shown{};
    }
    SDL_FreeSurface(source);
    if (ok != 0) {
        shown = Shown{};
        return false;
    }
    if (!same_window) return SDL_UpdateWindowSurface(window) == 0;
    return sent.empty() || SDL_UpdateWindowSurfaceRects(window, sent.data(), int(sent.size())) == 0;
}

bool SdlWindowSystem::window_rect(WindowHandle handle, Rect& outer) {
    SDL_Window* window = SDL_GetWindowFromID(handle);
    if (!window) return false;
    int x = 0, y = 0, w = 0, h = 0, top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    frame_sizes(window, top, left, bottom, right);
    outer = Rect{x - left, y - top, x + w + right, y + h + bottom};
    return true;
}

bool SdlWindowSystem::client_size(WindowHandle handle, int& width, int& height) {
    SDL_Window* window = SDL_GetWindowFromID(handle);
    if (!window) return false;
    if (const Scaled* each = scaled(handle)) {
        width = each->width;
        height = each->height;
        return true;
    }
    SDL_GetWindowSize(window, &width, &height);
    return true;
}

SdlWindowSystem::Scaled* SdlWindowSystem::scaled(WindowHandle window) {
    const auto found = scaled_.find(window);
    return found == scaled_.end() ? nullptr : &found->second;
}

void SdlWindowSystem::lay_out(WindowHandle handle, Scaled& each) {
    SDL_Window* window = SDL_GetWindowFromID(handle);
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
    each.scaler.set_sizes(each.width, each.height, w, h);
}

void SdlWindowSystem::to_frame(WindowHandle handle, int& x, int& y) {
    if (const Scaled* each = scaled(handle)) each->scaler.to_frame(x, y, x, y);
}

bool SdlWindowSystem::present_scaled(SDL_Window* window, Scaled& each, const std::uint32_t* pixels, int width,
                                     int height, const Rect* rects, int count) {
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return false;
    if (!pixels || width <= 0 || height <= 0) {
        each.surface = nullptr;
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        return SDL_UpdateWindowSurface(window) == 0;
    }
    FrameScaler& scaler = each.scaler;
    if (width != each.width || height != each.height || target->w != scaler.picture_width() ||
        target->h != scaler.picture_height()) {
        each.width = width;
        each.height = height;
        each.surface = nullptr;
        scaler.set_sizes(width, height, target->w, target->h);
    }
    const SDL_PixelFormat* format = target->format;
    const bool direct = format->BytesPerPixel == 4 && format->Rmask == 0xFF0000u && format->Gmask == 0xFF00u &&
                        format->Bmask == 0xFFu;
    // The whole picture, bars and all, where the surface does not hold the last frame; the
    // whole window sent where the whole frame is (as after the window was uncovered), its
    // bars drawn again only on a new surface; else only what the frame's changed rectangles
    // touch.
    const bool fresh = each.surface != target;
    bool whole = fresh;
    for (int i = 0; i < count && !whole; ++i)
        whole = rects[i].left <= 0 && rects[i].top <= 0 && rects[i].right >= width && rects[i].bottom >= height;
    std::vector<SDL_Rect> sent;
    if (fresh) {
        sent.push_back(SDL_Rect{0, 0, target->w, target->h});
    } else if (whole) {
        const Rect shown = scaler.shown();
        sent.push_back(SDL_Rect{shown.left, shown.top, shown.width(), shown.height()});
    } else {
        for (int i = 0; i < count; ++i) {
            const Rect area = scaler.picture_rect(rects[i]);
            if (area.width() > 0 && area.height() > 0)
                sent.push_back(SDL_Rect{area.left, area.top, area.width(), area.height()});
        }
        // A frame the screen already shows is not sent again.
        if (sent.empty()) return true;
    }
    SDL_Surface* staged = nullptr;
    if (!direct) {
        each.staging.resize(std::size_t(target->w) * target->h);
        staged = SDL_CreateRGBSurfaceWithFormatFrom(each.staging.data(), target->w, target->h, 32, target->w * 4,
                                                    SDL_PIXELFORMAT_ARGB8888);
        if (!staged) return false;
        SDL_SetSurfaceBlendMode(staged, SDL_BLENDMODE_NONE);
    }
    bool ok = SDL_LockSurface(target) == 0;
    for (std::size_t i = 0; ok && i < sent.size(); ++i) {
        const SDL_Rect& r = sent[i];
        const Rect area{r.x, r.y, r.x + r.w, r.y + r.h};
        if (direct) {
            scaler.draw(pixels, static_cast<std::uint32_t*>(target->pixels), target->pitch, area);
        } else {
            scaler.draw(pixels, each.staging.data(), target->w * 4, area);
        }
    }
    if (ok) SDL_UnlockSurface(target);
    for (std::size_t i = 0; ok && staged && i < sent.size(); ++i) {
        SDL_Rect to = sent[i];
        ok = SDL_BlitSurface(staged, &sent[i], target, &to) == 0;
    }
    if (staged) SDL_FreeSurface(staged);
    if (!ok) {
        each.surface = nullptr;
        return false;
    }
    each.surface = target;
    if (whole) return SDL_UpdateWindowSurface(window) == 0;
    return SDL_UpdateWindowSurfaceRects(window, sent.data(), int(sent.size())) == 0;
}

bool SdlWindowSystem::place_window(WindowHandle handle, int x, int y, int width, int height) {
    SDL_Window* window = SDL_GetWindowFromID(handle);
    if (!window) return false;
    int top = 0, left = 0, bottom = 0, right = 0;
    frame_sizes(window, top, left, bottom, right);
    int client_w = width - left - right, client_h = height - top - bottom;
    if (client_w < 1 || client_h < 1) return false;
    SDL_SetWindowSize(window, client_w, client_h);
    SDL_SetWindowPosition(window, x + left, y + top);
    return true;
}

void SdlWindowSystem::track_mouse(WindowHandle window, int hover_ms) {
    // The desktop's usual hover time.
    hover_.period = hover_ms < 0 ? 400 : hover_ms;
    hover_.window = window;
    hover_.last_motion = clock_.ticks();
}

void SdlWindowSystem::check_hover() {
    if (hover_.window == 0) return;
    SDL_Window* focus = SDL_GetMouseFocus();
    if (!focus || SDL_GetWindowID(focus) != hover_.window) return;
    if (static_cast<std::uint32_t>(clock_.ticks() - hover_.last_motion) < static_cast<std::uint32_t>(hover_.period)) return;
    queue_.push_back(Message{hover_.window, WM_MOUSEHOVER, 0, make_lparam(hover_.x, hover_.y)});
    // One notification per request, as the framework asks again when it wants another.
    hover_.window = 0;
}

}  // namespace

std::unique_ptr<WindowSystem> create_sdl_window_system(Clock& clock) {
    auto system = std::make_unique<SdlWindowSystem>(clock);
    if (!system->start()) return nullptr;
    return system;
}

}  // namespace platform
