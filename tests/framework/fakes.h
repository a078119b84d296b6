#pragma once
// The framework's lower parts over a fake host (no application object), the application
// object over the platform's fakes, and a widget manager that records every call.
#include <unistd.h>

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/app_host.h"
#include "framework/fw_app_base.h"
#include "framework/images/memory_image.h"
#include "framework/render/app_image_list.h"
#include "framework/render/d3d_interface.h"
#include "framework/widgets/widget_manager.h"
#include "platform/fakes.h"
#include "platform/settings_store.h"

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
        pointer.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    }
    void MouseDown(int x, int y, int count) override {
        Fw::WidgetManager::MouseDown(x, y, count);
        calls.push_back("down " + std::to_string(count));
        pointer.push_back("down " + std::to_string(count) + " at " + std::to_string(x) + "," + std::to_string(y));
        if (on_mouse_down) on_mouse_down();
    }
    void MouseUp(int x, int y, int count) override {
        Fw::WidgetManager::MouseUp(x, y, count);
        calls.push_back("up " + std::to_string(count));
        pointer.push_back("up " + std::to_string(count) + " at " + std::to_string(x) + "," + std::to_string(y));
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
    // The pointer's moves and presses in their order, with their positions.
    std::vector<std::string> pointer;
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

// Stands in for the application under the Direct3D interface, its images and the
// widgets: owns an interface and the image list over it, as the application does, and
// answers from fields the test sets (named as the application's).
class FakeHost : public Fw::AppHost {
public:
    FakeHost() {
        previous_host_ = Fw::GetAppHost();
        Fw::SetAppHost(this);
        d3d_ = std::make_unique<Fw::D3DInterface>(this);
        image_list_ = std::make_unique<Fw::AppImageList>(d3d_.get());
        Fw::SetMemoryImageList(image_list_.get());
    }
    virtual ~FakeHost() {
        if (Fw::GetMemoryImageList() == image_list_.get()) Fw::SetMemoryImageList(nullptr);
        image_list_.reset();
        d3d_.reset();
        if (Fw::GetAppHost() == this) Fw::SetAppHost(previous_host_);
    }
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    int GetWidth() const override { return width_; }
    int GetHeight() const override { return height_; }
    int GetWindowWidth() const override { return window_width_override_ > 0 ? window_width_override_ : width_; }
    int GetWindowHeight() const override { return window_height_override_ > 0 ? window_height_override_ : height_; }
    bool IsMinimised() const override { return minimised_; }
    platform::WindowSystem* GetWindowSystem() const override { return window_system_; }
    platform::Clock& GetClock() const override { return clock_ ? *clock_ : platform::system_clock(); }
    void SetCursor(int number) override { cursor_ = number; }
    Fw::D3DInterface* GetD3DInterface() const override { return d3d_.get(); }
    Fw::AppImageList* GetImageList() const override { return image_list_.get(); }
    Fw::SoundManager* GetSoundManager() const override { return nullptr; }
    std::shared_ptr<Fw::Image> GetSharedImage(const std::string&, const std::string&) override { return nullptr; }
    bool GetImageLoadDefault() const override { return image_load_default_; }
    bool RegistryWriteString(const std::string& name, const std::string& text) override {
        if (registry_key_.empty() || !settings_store_) return false;
        return settings_store_->write("SOFTWARE\\" + registry_key_, name, platform::SettingValue{platform::REG_SZ, text});
    }
    int GetUpdateCount() const override { return update_count_; }
    int GetFramePeriod() const override { return frame_period_; }
    std::uint32_t LookAgainMs() const override { return look_again_ms_; }
    bool IsWireframe() const override { return wireframe_; }
    int TakeDrawsSinceFrameEnd() override { return std::exchange(draws_since_frame_end_, 0); }
    bool IsAppActive() const override { return app_active_; }
    // The application's loop step and dialog bookkeeping as far as widgets see them: each
    // step runs on_step (none: the loop has ended); kills are recorded.
    bool UpdateAppStep(bool& updated) override {
        updated = true;
        if (!on_step) return false;
        ++steps_;
        return on_step();
    }
    bool KillDialog(int dialog_id, bool remove_widget, bool delete_dialog) override {
        killed_dialogs_.push_back(dialog_id);
        return true;
    }
    Fw::DialogListener* GetDialogListener() override { return dialog_listener_; }
    void CopyToClipboard(const std::string& text) override { clipboard_ = text; }
    std::string GetClipboard() override { return clipboard_; }

    void SetSettingsStore(platform::SettingsStore* store) { settings_store_ = store; }
    void SetMinimised(bool minimised) { minimised_ = minimised; }

    int width_ = 640;
    int height_ = 480;
    int window_width_override_ = 0;
    int window_height_override_ = 0;
    std::string registry_key_;
    bool image_load_default_ = true;
    int update_count_ = 0;
    int frame_period_ = 10;
    // The application loop's latency for a change nothing marked.
    std::uint32_t look_again_ms_ = 250;
    bool wireframe_ = false;
    int draws_since_frame_end_ = 0;
    bool app_active_ = true;
    int cursor_ = 0;
    std::function<bool()> on_step;
    int steps_ = 0;
    std::vector<int> killed_dialogs_;
    Fw::DialogListener* dialog_listener_ = nullptr;
    std::string clipboard_;

protected:
    platform::WindowSystem* window_system_ = nullptr;
    platform::Clock* clock_ = nullptr;

private:
    Fw::AppHost* previous_host_ = nullptr;
    bool minimised_ = false;
    platform::SettingsStore* settings_store_ = nullptr;
    std::unique_ptr<Fw::D3DInterface> d3d_;
    std::unique_ptr<Fw::AppImageList> image_list_;
};

// A fake host whose window is in the fake window system: frames reach windows.shown_frame.
class WindowedHost : public AppFakes, public FakeHost {
public:
    WindowedHost() {
        window_system_ = &windows;
        clock_ = &clock;
        SetSettingsStore(&store);
    }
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
    void set_update_count(int count) { update_count_ = count; }
    void set_recording_demo(bool recording) { recording_demo_ = recording; }

    RecordingWidgetManager* widgets = nullptr;
    std::function<void()> on_update;
};

}  // namespace fw_test
