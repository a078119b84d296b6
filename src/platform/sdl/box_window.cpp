#include "platform/sdl/box_window.h"

#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/sdl/box_process.h"
#include "platform/system_font.h"
#include "platform/text.h"

namespace platform {

namespace {

constexpr int kFontPixels = 13;
// Between lines, beyond the font's own height.
constexpr int kLineGap = 2;
constexpr int kWaitMilliseconds = 100;

constexpr std::uint32_t kFace = 0xFFF0F0F0;
constexpr std::uint32_t kInk = 0xFF000000;
constexpr std::uint32_t kButtonFace = 0xFFE1E1E1;
constexpr std::uint32_t kButtonHover = 0xFFE5F1FB;
constexpr std::uint32_t kButtonPressed = 0xFFCCE4F7;
constexpr std::uint32_t kButtonBorder = 0xFFADADAD;
constexpr std::uint32_t kFocusBorder = 0xFF0078D7;

// The text's font and, for the characters it lacks, a second one of wider reach.
class BoxFonts {
public:
    bool open() {
        main_ = SystemFont::Open("Arial", kFontPixels, false, false, false);
        if (!main_) return false;
        auto wide = SystemFont::Open("DejaVu Sans", kFontPixels, false, false, false);
        if (wide && wide->file() != main_->file()) wide_ = std::move(wide);
        return true;
    }
    int height() const { return main_->height(); }
    const SystemFont& font_for(char32_t c) const {
        if (wide_ && !main_->has_glyph(c) && wide_->has_glyph(c)) return *wide_;
        return *main_;
    }
    int advance(char32_t c) {
        const auto found = advances_.find(c);
        if (found != advances_.end()) return found->second;
        const int width = font_for(c).char_width(c);
        advances_.emplace(c, width);
        return width;
    }
    // Draws the line with its top-left corner at (x, top).
    void draw(Coverage& ink, int x, int top, const std::u32string& line) {
        for (char32_t c : line) {
            font_for(c).draw(ink, x, top, std::u32string(1, c));
            x += advance(c);
        }
    }

private:
    std::unique_ptr<SystemFont> main_, wide_;
    std::unordered_map<char32_t, int> advances_;
};

std::uint32_t mix(std::uint32_t under, std::uint32_t over, int alpha) {
    std::uint32_t out = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((under >> shift) & 0xFF), b = static_cast<int>((over >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>((a * (255 - alpha) + b * alpha + 127) / 255) << shift;
    }
    return out;
}

class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}
    std::uint32_t* data() { return pixels_.data(); }
    void fill(const BoxRect& r, std::uint32_t colour) {
        for (int y = std::max(0, r.y); y < std::min(height_, r.y + r.height); ++y)
            for (int x = std::max(0, r.x); x < std::min(width_, r.x + r.width); ++x) at(x, y) = colour;
    }
    void frame(const BoxRect& r, std::uint32_t colour, int thickness) {
        fill({r.x, r.y, r.width, thickness}, colour);
        fill({r.x, r.y + r.height - thickness, r.width, thickness}, colour);
        fill({r.x, r.y, thickness, r.height}, colour);
        fill({r.x + r.width - thickness, r.y, thickness, r.height}, colour);
    }
    void blend(int x, int y, std::uint32_t colour, int alpha) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0) return;
        at(x, y) = mix(at(x, y), colour, std::min(alpha, 255));
    }
    void ink(const Coverage& coverage, std::uint32_t colour) {
        for (int y = 0; y < std::min(height_, coverage.height); ++y)
            for (int x = 0; x < std::min(width_, coverage.width); ++x) blend(x, y, colour, coverage.at(x, y));
    }

private:
    std::uint32_t& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    int width_, height_;
    std::vector<std::uint32_t> pixels_;
};

// The icon, drawn from shapes at four by four samples a pixel: a red disc with a cross, a
// yellow triangle with "!", a blue disc with "i".
void draw_icon(Canvas& canvas, const BoxRect& r, unsigned flags) {
    const bool error = flags & kBoxError, warning = !error && (flags & kBoxWarning);
    const std::uint32_t ground = error ? 0xFFC42B1C : warning ? 0xFFFFB900 : 0xFF0067C0;
    const std::uint32_t sign = warning ? 0xFF000000 : 0xFFFFFFFF;
    const double c = r.width / 2.0;
    const auto in_ground = [&](double x, double y) {
        if (!warning) return (x - c) * (x - c) + (y - c) * (y - c) <= (c - 1) * (c - 1);
        // The triangle (c, 2), (1, 30), (31, 30).
        return y >= 2 && y <= 30 && std::abs(x - c) <= (y - 2) * 15.0 / 28.0;
    };
    const auto in_bar = [](double x, double y, double x0, double y0, double x1, double y1, double half) {
        const double dx = x1 - x0, dy = y1 - y0, length = std::sqrt(dx * dx + dy * dy);
        const double along = ((x - x0) * dx + (y - y0) * dy) / length;
        const double across = std::abs((x - x0) * dy - (y - y0) * dx) / length;
        return along >= 0 && along <= length && across <= half;
    };
    const auto in_disc = [](double x, double y, double cx, double cy, double radius) {
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
    const auto in_sign = [&](double x, double y) {
        if (error) return in_bar(x, y, 10, 10, 22, 22, 1.8) || in_bar(x, y, 22, 10, 10, 22, 1.8);
        if (warning) return in_bar(x, y, c, 11, c, 22, 1.6) || in_disc(x, y, c, 26, 1.8);
        return in_disc(x, y, c, 9, 2.2) || in_bar(x, y, c, 13, c, 25, 1.9);
    };
    for (int py = 0; py < r.height; ++py) {
        for (int px = 0; px < r.width; ++px) {
            int ground_samples = 0, sign_samples = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const double x = px + (sx + 0.5) / 4, y = py + (sy + 0.5) / 4;
                    if (!in_ground(x, y)) continue;
                    ++ground_samples;
                    if (in_sign(x, y)) ++sign_samples;
                }
            }
            canvas.blend(r.x + px, r.y + py, ground, ground_samples * 255 / 16);
            canvas.blend(r.x + px, r.y + py, sign, sign_samples * 255 / 16);
        }
    }
}

struct BoxState {
    int hover = -1;
    int pressed = -1;
    int focus = 0;
};

void draw_box(Canvas& canvas, Coverage& ink, BoxFonts& fonts, const BoxLayout& layout, const BoxRequest& request,
              const BoxState& state) {
    canvas.fill({0, 0, layout.width, layout.height}, kFace);
    std::fill(ink.pixels.begin(), ink.pixels.end(), 0);
    if (layout.icon) draw_icon(canvas, layout.icon_rect, request.flags);
    for (std::size_t i = 0; i < layout.text.lines.size(); ++i)
        fonts.draw(ink, layout.text_x, layout.text_y + static_cast<int>(i) * layout.line_height, layout.text.lines[i]);
    for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
        const BoxRect& r = layout.buttons[i];
        const int index = static_cast<int>(i);
        const bool down = state.pressed == index && state.hover == index;
        canvas.fill(r, down ? kButtonPressed : state.hover == index ? kButtonHover : kButtonFace);
        if (state.focus == index) {
            canvas.frame(r, kFocusBorder, 2);
        } else {
            canvas.frame(r, kButtonBorder, 1);
        }
        const std::u32string& label = layout.labels[i];
        int width = 0;
        for (char32_t c : label) width += fonts.advance(c);
        fonts.draw(ink, r.x + (r.width - width) / 2, r.y + (r.height - fonts.height()) / 2, label);
    }
    canvas.ink(ink, kInk);
}

int button_at(const BoxLayout& layout, int x, int y) {
    for (std::size_t i = 0; i < layout.buttons.size(); ++i)
        if (layout.buttons[i].contains(x, y)) return static_cast<int>(i);
    return -1;
}

// The id of the first button of the request with that default, or kBoxClosed.
int default_id(const BoxRequest& request, unsigned flag) {
    if (request.buttons.empty()) return 0;
    for (const BoxButton& button : request.buttons)
        if (button.flags & flag) return button.id;
    return kBoxClosed;
}

// Whether the watched descriptor hung up: its writer, the game, is gone.
bool hung_up(int watched) {
    if (watched < 0) return false;
    pollfd entry{watched, POLLIN, 0};
    if (poll(&entry, 1, 0) <= 0) return false;
    if (entry.revents & (POLLHUP | POLLERR | POLLNVAL)) return true;
    char bytes[256];
    return read(watched, bytes, sizeof bytes) == 0;
}

struct SdlVideo {
    // The box draws into the window system's own picture of the window: a renderer behind
    // the window's surface would make the window anew under its title, and a close sent to
    // the first one (by a hand quick enough, or a tool) would never reach the box.
    bool hinted = SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0") == SDL_TRUE;
    bool ready = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    ~SdlVideo() {
        if (ready) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

}  // namespace

BoxAnswer run_box_window(const BoxRequest& request, int watched) {
    BoxAnswer answer{kBoxNotShown, false};
    const SdlVideo video;
    if (!video.ready) return answer;
    // Nobody could answer a box on a display that shows nothing.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0) return answer;
    BoxFonts fonts;
    if (!fonts.open()) return answer;
    const BoxLayout layout =
        lay_out_box(request, fonts.height() + kLineGap, [&](char32_t c) { return fonts.advance(c); });
    answer.cut = layout.text.cut;

    const std::string title = wide_to_utf8(utf8_to_wide(request.caption));
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, layout.width,
                                          layout.height, SDL_WINDOW_ALWAYS_ON_TOP);
    if (!window) return answer;
    SDL_RaiseWindow(window);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!picture) {
        SDL_DestroyWindow(window);
        return answer;
    }
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    Canvas canvas(layout.width, layout.height);
    Coverage ink(layout.width, layout.height);
    BoxState state;
    const int return_id = default_id(request, kBoxReturnDefault), escape_id = default_id(request, kBoxEscapeDefault);
    for (std::size_t i = 0; i < layout.ids.size(); ++i) {
        if (layout.button_flags[i] & kBoxReturnDefault) {
            state.focus = static_cast<int>(i);
            break;
        }
    }
    const int count = static_cast<int>(layout.buttons.size());
    bool dirty = true, focus_moved = false;
    int choice = kBoxNotShown;
    while (choice == kBoxNotShown) {
        if (dirty) {
            draw_box(canvas, ink, fonts, layout, request, state);
            std::memcpy(picture->pixels, canvas.data(), static_cast<std::size_t>(layout.width) * layout.height * 4);
            if (SDL_Surface* shown = SDL_GetWindowSurface(window)) {
                SDL_BlitSurface(picture, nullptr, shown, nullptr);
                SDL_UpdateWindowSurface(window);
            }
            dirty = false;
        }
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, kWaitMilliseconds)) {
            if (hung_up(watched)) break;
            continue;
        }
        switch (event.type) {
            case SDL_QUIT:
                choice = kBoxClosed;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) choice = kBoxClosed;
                if (event.window.event == SDL_WINDOWEVENT_LEAVE) state.hover = -1;
                dirty = true;
                break;
            case SDL_MOUSEMOTION: {
                const int hover = button_at(layout, event.motion.x, event.motion.y);
                dirty = dirty || hover != state.hover;
                state.hover = hover;
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    state.hover = state.pressed = button_at(layout, event.button.x, event.button.y);
                    if (state.pressed >= 0) {
                        state.focus = state.pressed;
                        focus_moved = true;
                    }
                    dirty = true;
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    const int over = button_at(layout, event.button.x, event.button.y);
                    if (over >= 0 && over == state.pressed) choice = layout.ids[static_cast<std::size_t>(over)];
                    state.pressed = -1;
                    dirty = true;
                }
                break;
            case SDL_KEYDOWN: {
                const SDL_Keycode key = event.key.keysym.sym;
                const bool back = (event.key.keysym.mod & KMOD_SHIFT) != 0;
                if (key == SDLK_SPACE || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && focus_moved)) {
                    choice = layout.ids[static_cast<std::size_t>(state.focus)];
                } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
                    // The default button, also one beyond those shown; else the one with the focus.
                    choice = return_id != kBoxClosed ? return_id : layout.ids[static_cast<std::size_t>(state.focus)];
                } else if (key == SDLK_ESCAPE) {
                    if (escape_id != kBoxClosed) choice = escape_id;
                } else if (key == SDLK_TAB || key == SDLK_LEFT || key == SDLK_RIGHT || key == SDLK_UP ||
                           key == SDLK_DOWN) {
                    const bool previous = key == SDLK_LEFT || key == SDLK_UP || (key == SDLK_TAB && back);
                    state.focus = (state.focus + (previous ? count - 1 : 1)) % count;
                    focus_moved = dirty = true;
                }
                break;
            }
            default:
                break;
        }
        if (hung_up(watched)) break;
    }
    SDL_FreeSurface(picture);
    SDL_DestroyWindow(window);
    answer.choice = choice;
    return answer;
}

}  // namespace platform
