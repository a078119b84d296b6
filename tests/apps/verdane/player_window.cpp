#include "player_window.h"

#include "fakes.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <thread>

namespace player {

namespace {
double the_game_speed = 1.0;
}

void set_game_speed(double speed) { the_game_speed = speed > 0 ? speed : 1.0; }
double game_speed() { return the_game_speed; }

double game_seconds_since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count() * the_game_speed;
}

void pause(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds / the_game_speed));
}

std::uint32_t Image::at(int x, int y) const {
    return inside(x, y) ? pixels[static_cast<std::size_t>(y) * width + x] : 0;
}

bool Image::save_png(const std::string& path) const {
    if (width <= 0 || height <= 0) return false;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = pixels[static_cast<std::size_t>(y) * width + x];
            row[x * 3] = static_cast<unsigned char>(c >> 16);
            row[x * 3 + 1] = static_cast<unsigned char>(c >> 8);
            row[x * 3 + 2] = static_cast<unsigned char>(c);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

namespace {

int ignore_errors(Display*, XErrorEvent*) { return 0; }

// One 8-bit channel of a pixel by its mask (a display of another depth than 24 bits).
std::uint32_t channel(unsigned long pixel, unsigned long mask) {
    if (!mask) return 0;
    const unsigned long value = (pixel & mask) >> __builtin_ctzl(mask);
    const unsigned long top = mask >> __builtin_ctzl(mask);
    return static_cast<std::uint32_t>(value * 255 / top);
}

bool name_holds(Display* d, Window w, const std::string& title) {
    char* name = nullptr;
    bool found = false;
    if (XFetchName(d, w, &name) && name) {
        found = std::string(name).find(title) != std::string::npos;
        XFree(name);
    }
    return found;
}

Window search(Display* d, Window w, const std::string& title, int depth) {
    if (name_holds(d, w, title)) return w;
    if (depth > 3) return 0;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = search(d, children[i], title, depth + 1);
    if (children) XFree(children);
    return found;
}

}  // namespace

GameWindow::GameWindow(const std::string& display) {
    display_ = XOpenDisplay(display.empty() ? nullptr : display.c_str());
    if (!display_) throw std::runtime_error("cannot open the X display");
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        XCloseDisplay(display_);
        throw std::runtime_error("the X display has no XTest extension");
    }
    // A window that goes away between a look-up and a picture is not an error of ours.
    XSetErrorHandler(&ignore_errors);
}

GameWindow::~GameWindow() {
    if (display_) XCloseDisplay(display_);
}

bool GameWindow::find_window(const std::string& title) {
    window_ = search(display_, DefaultRootWindow(display_), title, 0);
    return window_ != 0;
}

Image GameWindow::capture() {
    Image image;
    if (!window_) return image;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, window_, &attributes)) {
        window_ = 0;
        return image;
    }
    XImage* shot = XGetImage(display_, window_, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!shot) return image;
    image.width = attributes.width;
    image.height = attributes.height;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    const bool plain = shot->bits_per_pixel == 32 && shot->red_mask == 0xFF0000 && shot->green_mask == 0xFF00 &&
                       shot->blue_mask == 0xFF;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            std::uint32_t c;
            if (plain) {
                std::memcpy(&c, shot->data + static_cast<std::ptrdiff_t>(y) * shot->bytes_per_line + x * 4, 4);
            } else {
                const unsigned long p = XGetPixel(shot, x, y);
                c = channel(p, shot->red_mask) << 16 | channel(p, shot->green_mask) << 8 | channel(p, shot->blue_mask);
            }
            image.pixels[static_cast<std::size_t>(y) * image.width + x] = c & 0xFFFFFF;
        }
    XDestroyImage(shot);
    return image;
}

Point GameWindow::to_root(Point p) const {
    int x = p.x, y = p.y;
    Window child = 0;
    if (window_) XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), p.x, p.y, &x, &y, &child);
    return {x, y};
}

void GameWindow::motion(Point root) {
    XTestFakeMotionEvent(display_, -1, root.x, root.y, CurrentTime);
    XFlush(display_);
}

void GameWindow::move_to(Point p) {
    const Point target = to_root(p);
    const Point from = pointer_;
    // About 0.3 s in 15 steps, eased at both ends as a hand slows on its goal.
    constexpr int kSteps = 15;
    for (int i = 1; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        const double s = t * t * (3 - 2 * t);
        motion({from.x + static_cast<int>(std::lround((target.x - from.x) * s)),
                from.y + static_cast<int>(std::lround((target.y - from.y) * s))});
        pause(0.02);
    }
    pointer_ = target;
}

void GameWindow::button(bool down) {
    XTestFakeButtonEvent(display_, 1, down ? True : False, CurrentTime);
    XFlush(display_);
}

void GameWindow::wait_for_click_slot() {
    const auto next = last_click_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(person::kClickGap / the_game_speed));
    const auto now = Clock::now();
    if (clicks_ > 0 && now < next) std::this_thread::sleep_until(next);
    last_click_ = Clock::now();
    ++clicks_;
}

void GameWindow::click(Point p) {
    move_to(p);
    wait_for_click_slot();
    button(true);
    pause(0.1);
    button(false);
}

void GameWindow::drag(Point from, Point to) {
    move_to(from);
    wait_for_click_slot();
    button(true);
    pause(0.15);
    move_to(to);
    pause(0.15);
    button(false);
}

void GameWindow::key_code(unsigned code, bool shift, bool control) {
    const KeyCode shift_code = XKeysymToKeycode(display_, XK_Shift_L);
    const KeyCode control_code = XKeysymToKeycode(display_, XK_Control_L);
    if (control) {
        XTestFakeKeyEvent(display_, control_code, True, CurrentTime);
        XFlush(display_);
        pause(0.08);
    }
    if (shift) XTestFakeKeyEvent(display_, shift_code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XFlush(display_);
    pause(0.05);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (shift) XTestFakeKeyEvent(display_, shift_code, False, CurrentTime);
    XFlush(display_);
    if (control) {
        pause(0.05);
        XTestFakeKeyEvent(display_, control_code, False, CurrentTime);
        XFlush(display_);
    }
    pause(0.08);
}

void GameWindow::type(const std::string& text) {
    for (const char ch : text) {
        const char name[2] = {ch, 0};
        const KeySym sym = ch == ' ' ? XK_space : XStringToKeysym(name);
        if (sym == NoSymbol) continue;
        const KeyCode code = XKeysymToKeycode(display_, sym);
        if (code) key_code(code, ch >= 'A' && ch <= 'Z');
    }
}

void GameWindow::key(const std::string& name, bool control) {
    const KeySym sym = XStringToKeysym(name.c_str());
    if (sym == NoSymbol) return;
    if (const KeyCode code = XKeysymToKeycode(display_, sym)) key_code(code, false, control);
}

}  // namespace player
