#pragma once
// The application object over the platform's fakes, and a widget manager that records
// every call.
#include <unistd.h>

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/fw_app_base.h"
#include "framework/widgets/widget_manager.h"
#include "platform/fakes.h"

namespace fw_test {

using platform_test::FakeClock;
using platform_test::FakeWindowSystem;
using platform_test::MemorySettingsStore;

class RecordingWidgetManager final : public Fw::WidgetManager {
public:
    using Fw::WidgetManager::WidgetManager;
    bool UpdateFrame() override {
        calls.push_back("update");
        Fw::WidgetManager::UpdateFrame();
        return false;
    }
    bool DrawScreen() override {
        calls.push_back("draw");
        return dirty;
    }
    void MouseMove(int x, int y) override {
        Fw::WidgetManager::MouseMove(x, y);
    }
    void MouseDown(int x, int y, int count) override {
        Fw::WidgetManager::MouseDown(x, y, count);
        calls.push_back("down " + std::to_string(count));
        if (on_mouse_down) on_mouse_down();
    }
    void MouseUp(int x, int y, int count) override {
        Fw::WidgetManager::MouseUp(x, y, count);
        calls.push_back("up " + std::to_string(count));
    }
    void KeyDown(int key) override {
        Fw::WidgetManager::KeyDown(key);
        calls.push_back("key " + std::to_string(key));
    }
    void KeyChar(wchar_t ch) override {
        Fw::WidgetManager::KeyChar(ch);
        calls.push_back("char " + std::to_string(static_cast<int>(ch)));
    }
    void MouseWheel(int delta) override {
        Fw::WidgetManager::MouseWheel(delta);
        calls.push_back("wheel " + std::to_string(delta));
    }
    void GotFocus() override {
        Fw::WidgetManager::GotFocus();
        calls.push_back("got focus");
    }
    void LostFocus() override {
        Fw::WidgetManager::LostFocus();
        calls.push_back("lost focus");
    }
    std::vector<std::string> only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
        }
        return out;
    }

    std::vector<std::string> calls;
    bool dirty = false;
    std::function<void()> on_mouse_down;
};

inline std::string unique_product(const char* name) {
    static std::atomic<int> counter{0};
    return std::string(name) + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
}

// Made before the application object and destroyed after it.
struct AppFakes {
    FakeClock clock;
    FakeWindowSystem windows{clock};
    MemorySettingsStore store;
};

// The application object over the fakes; never changes the working folder.
class TestApp : public AppFakes, public Fw::FwAppBase {
public:
    explicit TestApp(const char* name = "FwTest") {
        SetClock(&clock);
        SetWindowSystem(&windows);
        SetSettingsStore(&store);
        auto manager = std::make_unique<RecordingWidgetManager>(this);
        widgets = manager.get();
        widget_manager_ = std::move(manager);
        product_name_ = unique_product(name);
        command_line_parsed_ = true;
    }
    bool ChangeDirHook() override { return true; }
    void UpdateFrames() override {
        Fw::FwAppBase::UpdateFrames();
        if (on_update) on_update();
    }

    void set_command_line_parsed(bool parsed) { command_line_parsed_ = parsed; }
    int step_depth() const { return step_depth_; }

    RecordingWidgetManager* widgets = nullptr;
    std::function<void()> on_update;
};

}  // namespace fw_test
