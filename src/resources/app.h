#pragma once
// The studio's application class over the framework's application object: configuration
// files, the publisher file, the main loop's timing and inactivity rule, the screen system
// driven once per update frame, the group resource manager with its state file, and an
// orderly shut-down that saves what must survive the run.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "framework/fw_app_base.h"

class PakInterface;

namespace kolta::screens {
class ScreenSystem;
}
namespace kolta::resources {
class GroupResourceManager;
}

namespace kolta::fw {

class ResourceManager;
class FwVisualHoldersManager;
struct App_Impl_;

class App : public Fw::FwAppBase {
public:
    App();
    ~App() override;

    // Called by load_configuration once the application configuration is read, before
    // the user configuration is (the game switches its log on here, so that what goes
    // wrong with the user's file is logged).
    virtual void on_application_configuration_loaded() {}
    // Called at the end of load_configuration; the game sets its per-user settings here.
    virtual void on_configuration_loaded() {}
    // True ends the run after the current pass of the loop.
    virtual bool is_finished() { return false; }
    // The screen system the application drives; none by default.
    virtual screens::ScreenSystem* make_screen_system() { return nullptr; }
    // Asked when the user closes the window.
    virtual bool can_close() { return true; }

    // Milliseconds of the current update frame.
    uint64_t frame_time() const;
    screens::ScreenSystem* screen_system() const;
    ResourceManager* resource_manager() const;
    resources::GroupResourceManager* group_resource_manager() const;
    void set_common_properties_path(const std::string& path);
    void set_lang_properties_path(const std::string& path);
    // The common and language databases start loading on threads of their own; Init
    // registers them when they are read. Called once the paks they may come from are
    // mounted, by a start-up with other work before the registration.
    void preload_property_databases();
    const std::string& language() const;
    void destroy_screen_system();
    const std::string& publisher() const;
    // The process-wide pak interface, or none.
    static PakInterface* shared_pak_interface();
    const std::string& company_name() const { return company_name_; }

    const std::string& app_config_path();
    const std::string& default_user_config_path();
    const std::string& user_config_path();
    void load_configuration();
    void read_publisher_file();

    void Init() override;
    // Reads the update step once the demo's values are known.
    void PreWindowHook() override;
    bool UpdateApp() override;
    // Until the group resource manager has settled: nothing queued or loading, urgently or
    // in the background (at most half a minute). Each update of a recorded or played demo
    // starts so.
    void wait_for_queued_loads();
    void CreateResourceManager() override;
    void RegisterResourceLoaders() override;
    // Shared images through the group resource manager ("fw::image"), so resource
    // groups and skins load the same image objects.
    std::shared_ptr<Fw::Image> GetSharedImage(const std::string& path, const std::string& variant = {}) override;

    // The main window: placed on the desktop, its position kept in the settings store,
    // its procedure replaced by window_proc.
    void CreateMainWindow() override;
    using Fw::FwAppBase::SwitchScreenMode;
    void SwitchScreenMode(bool windowed, bool is_3d, bool force) override;
    // Vetoes a close, answers the design keys and hands every message to the screens.
    static std::int64_t window_proc(platform::WindowHandle window, std::uint32_t message, std::uint64_t wparam,
                                    std::int64_t lparam);
    // "Software\Koltrane93\CommonParam\AppPos\widescreen" or "...\3x4", by the
    // application's aspect ratio.
    std::string window_position_key() const;
    void restore_window_position(platform::WindowHandle window);
    void save_window_position(platform::WindowHandle window);
    void center_in_work_area();
    FwVisualHoldersManager& visual_holders() const;
    // Ctrl+H: shows or hides the design overlay when the configuration asks for it, and
    // logs its state; false when there is no overlay.
    bool toggle_design_overlay();
    // Run by the destructor, in the order added, while the framework's application base
    // (and so the Direct3D interface) still lives: libraries above this one free their
    // process-wide images and caches here.
    void add_shutdown_step(std::function<void()> step);
    // Run, in the order added, when the designer asks for changed data to be reloaded
    // (Ctrl+R), after the resources: libraries above this one check their own files here.
    void add_reload_step(std::function<void()> step);

    // The data version handed to the group resource manager's start.
    int32_t data_version_ = 0;

protected:
    // Base name of the configuration files ("config"); set before Init.
    void set_config_name(const std::string& name);

    std::string company_name_ = "Koltrane93";

private:
    friend struct App_Impl_;
    void design_key(int key);
    void toggle_property_window();
    // The ids and files of the common and language databases.
    std::array<std::pair<const char*, std::string>, 2> property_databases() const;

    std::unique_ptr<App_Impl_> impl_;
};

// The process's studio application, or null.
App* studio_app();

}  // namespace kolta::fw
