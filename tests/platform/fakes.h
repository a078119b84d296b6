#pragma once
// Scripted stand-ins for the platform's contracts: a clock that moves only when slept or
// told to, a window system fed by the test, and an in-memory settings store; and a
// writer killed at many points while it saves a file (kill_while_saving).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/settings_store.h"
#include "platform/window_system.h"

namespace platform_test {

class FakeClock final : public platform::Clock {
public:
    std::uint32_t ticks() override { return now; }
    void sleep(int ms) override {
        sleeps.push_back(ms);
        now += static_cast<std::uint32_t>(ms);
    }
    std::uint32_t now = 5000;
    std::vector<int> sleeps;
};

class FakeWindowSystem final : public platform::WindowSystem {
public:
    explicit FakeWindowSystem(platform::Clock& clock) : clock_(clock) {}

    bool headless() const override { return !on_display; }
    platform::WindowHandle create_window(const platform::WindowDesc& desc) override {
        created.push_back(desc);
        rect = platform::Rect{desc.x, desc.y, desc.x + desc.width + frame_w, desc.y + desc.height + frame_h};
        return ++last_handle;
    }
    void destroy_window(platform::WindowHandle) override { ++destroyed; }
    void show_window(platform::WindowHandle, bool show) override { shown = show; }
    void set_window_title(platform::WindowHandle, const std::string& text) override { title = text; }
    bool set_window_icon(platform::WindowHandle window, const std::uint32_t*, int width, int height) override {
        icons.push_back({window, width, height});
        return true;
    }
    void restore_window(platform::WindowHandle) override { ++restores; }
    bool is_minimized(platform::WindowHandle) override { return false; }
    bool window_position(platform::WindowHandle, int& x, int& y) override {
        x = 11;
        y = 22;
        return true;
    }
    platform::Rect work_area() override { return work; }
    void screen_size(int& w, int& h) override {
        w = 1920;
        h = 1080;
    }
    int refresh_rate(platform::WindowHandle) override { return refresh; }
    bool peek_message(platform::Message& out) override {
        take_arrivals(clock_.ticks());
        if (timer_period > 0 && static_cast<std::int32_t>(clock_.ticks() - timer_next) >= 0) {
            queue.push_back({timer_window, platform::WM_TIMER, 100, 0});
            timer_next = clock_.ticks() + static_cast<std::uint32_t>(timer_period);
        }
        if (queue.empty()) return false;
        out = queue.front();
        queue.pop_front();
        return true;
    }
    void post_message(const platform::Message& m) override { queue.push_back(m); }
    // With waits on, a wait ends when a message is queued or arrives (see arrive), the
    // clock moved to that moment; otherwise it moves the clock by the whole time.
    bool wait_message(int ms) override {
        if (!waits) return false;
        waited.push_back(ms);
        auto* fake = dynamic_cast<FakeClock*>(&clock_);
        const std::uint32_t end = clock_.ticks() + static_cast<std::uint32_t>(std::max(0, ms));
        while (queue.empty() && fake && fake->now != end) {
            if (!arrivals.empty() && static_cast<std::int32_t>(arrivals.front().first - end) <= 0) {
                if (static_cast<std::int32_t>(arrivals.front().first - fake->now) > 0) fake->now = arrivals.front().first;
                take_arrivals(fake->now);
            } else {
                fake->now = end;
            }
        }
        return true;
    }
    // The message comes in at that tick of the clock, as input from the user does.
    void arrive(std::uint32_t at, const platform::Message& m) {
        auto place = std::find_if(arrivals.begin(), arrivals.end(), [&](const auto& a) {
            return static_cast<std::int32_t>(a.first - at) > 0;
        });
        arrivals.insert(place, {at, m});
    }
    void take_arrivals(std::uint32_t now) {
        while (!arrivals.empty() && static_cast<std::int32_t>(now - arrivals.front().first) >= 0) {
            queue.push_back(arrivals.front().second);
            arrivals.pop_front();
        }
    }
    bool close_requested(platform::WindowHandle window) override {
        for (const platform::Message& m : queue) {
            if (m.message == platform::WM_CLOSE && (m.window == window || m.window == 0)) return true;
        }
        return false;
    }
    void set_timer(platform::WindowHandle window, int, int period) override {
        timer_window = window;
        timer_period = period;
        timer_next = clock_.ticks() + static_cast<std::uint32_t>(period);
    }
    void kill_timer(platform::WindowHandle, int) override { timer_period = 0; }
    bool cursor_position(platform::WindowHandle, int& x, int& y) override {
        x = 5;
        y = 5;
        return true;
    }
    platform::WindowHandle window_under_cursor() override { return under_cursor; }
    void set_cursor(platform::SystemCursor c) override { cursor = c; }
    void set_mouse_capture(bool capture) override { captured = capture; }
    void show_message_box(const std::string& caption, const std::string& text, platform::MessageBoxIcon) override {
        boxes.push_back(caption + ": " + text);
    }
    bool present(platform::WindowHandle window, const std::uint32_t* pixels, int width, int height) override {
        for (const auto& failing : failing_windows) {
            if (failing == window) return false;
        }
        if (fail_fullscreen && !created.empty() && !created[window - 1].windowed) return false;
        if (fail_all) return false;
        ++presents;
        // The last frame shown, as the window got it.
        if (pixels && width > 0 && height > 0 && keep_frames) {
            shown_frame.assign(pixels, pixels + std::size_t(width) * std::size_t(height));
            shown_width = width;
            shown_height = height;
        }
        return true;
    }
    // Only the rectangles are copied into the frame shown, which must then be the frame given.
    bool present_rects(platform::WindowHandle window, const std::uint32_t* pixels, int width, int height,
                       const platform::Rect* rects, int count) override {
        if (shown_width != width || shown_height != height || !pixels) return present(window, pixels, width, height);
        for (const auto& failing : failing_windows) {
            if (failing == window) return false;
        }
        if (fail_all) return false;
        ++presents;
        uploads.emplace_back(rects, rects + count);
        for (int i = 0; keep_frames && i < count; ++i) {
            const int left = std::max(rects[i].left, 0), right = std::min(rects[i].right, width);
            if (left >= right) continue;
            for (int y = std::max(rects[i].top, 0); y < std::min(rects[i].bottom, height); ++y) {
                const std::size_t at = std::size_t(y) * std::size_t(width) + std::size_t(left);
                std::copy(pixels + at, pixels + at + std::size_t(right - left), shown_frame.begin() + std::ptrdiff_t(at));
            }
        }
        return true;
    }
    bool shows_pointer_pictures() const override { return pointer_pictures; }
    bool set_pointer_picture(const std::uint32_t* pixels, int width, int height, int hot_x, int hot_y) override {
        pointer = pixels ? std::vector<std::uint32_t>(pixels, pixels + std::size_t(width) * std::size_t(height))
                         : std::vector<std::uint32_t>();
        pointer_width = width;
        pointer_height = height;
        pointer_hot_x = hot_x;
        pointer_hot_y = hot_y;
        ++pointer_pictures_set;
        return true;
    }

    bool window_rect(platform::WindowHandle, platform::Rect& outer) override {
        if (!has_geometry) return false;
        outer = rect;
        return true;
    }
    bool client_size(platform::WindowHandle, int& w, int& h) override {
        if (!has_geometry) return false;
        w = rect.width() - frame_w;
        h = rect.height() - frame_h;
        return true;
    }
    bool place_window(platform::WindowHandle, int x, int y, int w, int h) override {
        rect = platform::Rect{x, y, x + w, y + h};
        placements.push_back(rect);
        return true;
    }
    void track_mouse(platform::WindowHandle window, int) override { tracked.push_back(window); }

    platform::Clock& clock_;
    // Outer window geometry: the frame adds frame_w x frame_h to the client size.
    bool has_geometry = true;
    int frame_w = 16, frame_h = 39;
    platform::Rect rect;
    platform::Rect work{0, 0, 1920, 1040};
    std::vector<platform::Rect> placements;
    std::vector<platform::WindowHandle> tracked;
    std::deque<platform::Message> queue;
    // Messages still to come, by their tick; whether waits end when one comes (a window
    // system on a display can wait for messages), and the time each wait was asked for.
    std::deque<std::pair<std::uint32_t, platform::Message>> arrivals;
    bool waits = false;
    std::vector<int> waited;
    std::vector<platform::WindowDesc> created;
    std::vector<std::string> boxes;
    // The title last set, and each icon set: the window and its size.
    std::string title;
    struct Icon {
        platform::WindowHandle window;
        int width, height;
    };
    std::vector<Icon> icons;
    std::vector<platform::WindowHandle> failing_windows;
    bool fail_fullscreen = false;
    bool fail_all = false;
    platform::WindowHandle last_handle = 0;
    platform::WindowHandle under_cursor = 0;
    platform::WindowHandle timer_window = 0;
    int timer_period = 0;
    std::uint32_t timer_next = 0;
    int refresh = 100;
    int destroyed = 0;
    int restores = 0;
    int presents = 0;
    // A window on a display (not headless), offering pointer pictures when asked to.
    bool on_display = false;
    bool pointer_pictures = false;
    // The rectangles of each present of a part of the frame.
    std::vector<std::vector<platform::Rect>> uploads;
    std::vector<std::uint32_t> pointer;
    int pointer_width = 0, pointer_height = 0, pointer_hot_x = 0, pointer_hot_y = 0;
    int pointer_pictures_set = 0;
    std::vector<std::uint32_t> shown_frame;
    int shown_width = 0, shown_height = 0;
    // Off: presents are counted but their pixels not kept (benchmarks time the game's own
    // part of a present; a display's upload is not a copy into memory).
    bool keep_frames = true;
    bool shown = false;
    bool captured = false;
    platform::SystemCursor cursor = platform::SystemCursor::Arrow;
};

class MemorySettingsStore final : public platform::SettingsStore {
public:
    bool write(const std::string& key, const std::string& name, const platform::SettingValue& value) override {
        values[key + "|" + name] = value;
        writes.push_back(name);
        return true;
    }
    std::optional<platform::SettingValue> read(const std::string& key, const std::string& name) override {
        auto it = values.find(key + "|" + name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    std::map<std::string, platform::SettingValue> values;
    std::vector<std::string> writes;
};

// kill_while_saving: each round forks a child that saves again and again, alternating
// two versions (save(n) with n counting up from 0), kills it after a delay that differs
// from round to round, and keeps what the file holds afterwards. A save that never
// truncates in place leaves either version complete, never a part of one.
inline std::string file_bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

inline std::vector<std::string> kill_while_saving(const std::string& path, const std::function<void(int)>& save,
                                                  int rounds) {
    std::vector<std::string> seen;
    for (int round = 0; round < rounds; ++round) {
        const pid_t child = ::fork();
        if (child == 0) {
            for (int n = 0;; ++n) save(n);
        }
        if (child < 0) break;
        std::this_thread::sleep_for(std::chrono::microseconds(100 + 97 * (round % 41)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        seen.push_back(file_bytes(path));
    }
    return seen;
}

}  // namespace platform_test
