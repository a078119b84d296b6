#include "resources/app.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <thread>

#include "framework/paks/pak_interface.h"
#include "framework/sound/dsound_manager.h"
#include "framework/widgets/widget.h"
#include "framework/widgets/widget_manager.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/config/config.h"
#include "kolta/config/config_keys.h"
#include "kolta/config/config_value.h"
#include "kolta/file_paths.h"
#include "kolta/log_channels.h"
#include "kolta/player_files.h"
#include "kolta/profiler.h"
#include "kolta/config/app_config.h"
#include "kolta/screens/screen_system.h"
#include "kolta/timer.h"
#include "kolta/xml/xml_node_reader.h"
#include "platform/clock.h"
#include "platform/later_replacements.h"
#include "platform/settings_store.h"
#include "platform/virtual_keys.h"
#include "platform/window_system.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "properties/property_manager_selecter.h"
#include "properties/property_wnd.h"
#include "resources/app_paths.h"
#include "resources/fw_media.h"
#include "resources/group_resource_manager.h"
#include "resources/studio_resource_manager.h"
#include "resources/visual_holders_manager.h"

namespace kolta::fw {

namespace {
App* gStudioApp = nullptr;

// The application configuration's values read here, from the table of keys.
settings::ConfigKeys& keys() { return settings::config_keys(); }

std::string module_folder_with_separator() {
    const std::string folder = module_folder();
    return folder.empty() ? folder : folder + "/";
}

bool file_exists_anywhere(const std::string& path) {
    if (PakInterface* paks = App::shared_pak_interface())
        if (paks->FileExists(path)) return true;
    return platform::path_exists(path);
}

// The attribute of the node at path, or the default, which is then written into the tree.
std::string attribute_with_default(xml::XmlNodeReader& reader, const std::string& path, const std::string& name,
                                   const std::string& fallback) {
    xml::Node::Ptr node = reader.node(path);
    if (node)
        if (const xml::Attribute* attribute = node->find_attribute(name)) return platform::wide_to_ansi(attribute->value);
    if (!node) node = reader.add_node(path);
    node->set_attribute(xml::Attribute(name, platform::ansi_to_wide(fallback)));
    return fallback;
}
}  // namespace

struct App_Impl_ {
    explicit App_Impl_(App* owner) : app(owner) {
        inactivity_timer.restart();
        PropertyManagerSelecter::set_instance(&selecter);
    }
    ~App_Impl_() {
        selecter.unregister_property_manager(common_property_manager_id);
        selecter.unregister_property_manager(lang_property_manager_id);
        PropertyManagerSelecter::set_instance(nullptr);
        if (FwVisualHoldersManager::instance() == &visual_holders) FwVisualHoldersManager::set_instance(nullptr);
        if (dummy_widget) {
            if (Fw::WidgetContainer* parent = dummy_widget->GetParent()) parent->RemoveWidget(dummy_widget.get());
            dummy_widget.reset();
        }
        screen_system.reset();
    }

    // Once per framework update frame.
    void update() {
        ProfileBlock tick("App_Impl_::tick()");
        {
            ProfileBlock fps("fps update");
            kolta::FpsCounter& counter = app->GetFpsCounter();
            counter.frame_end();
            counter.frame_start();
        }
        frame_time = uint64_t(int64_t(app->GetCurrentFrameLength()));
        if (screen_system) screen_system->calculate();
        if (app->is_finished()) app->Shutdown();
    }

    App* app;
    std::unique_ptr<screens::ScreenSystem> screen_system;
    ResourceManager* resource_manager = nullptr;
    std::unique_ptr<resources::GroupResourceManager> group_resource_manager;
    PropertyManagerSelecter selecter;
    FwVisualHoldersManager visual_holders;
    Timer inactivity_timer;
    uint64_t frame_time = 10;
    bool configuration_loaded = false;
    std::string config_name = "config";
    std::string common_properties_path = "xml/properties.xml";
    std::string lang_properties_path;
    std::string publisher;
    std::string app_config_path, default_user_config_path, user_config_path;
    // The framework's procedure that window_proc replaced.
    Fw::WindowProcedure previous_window_proc = nullptr;
    std::unique_ptr<Fw::Widget> dummy_widget;
    std::vector<std::function<void()>> shutdown_steps;
    std::vector<std::function<void()>> reload_steps;
};

namespace {
// The hidden widget through which the widget manager's update frame drives the screens.
class DummyWidget final : public Fw::Widget {
public:
    explicit DummyWidget(App_Impl_* impl) : impl_(impl) {}
    void Update() override { impl_->update(); }

private:
    App_Impl_* impl_;
};
}  // namespace

App* studio_app() { return gStudioApp; }

App::App() : impl_(std::make_unique<App_Impl_>(this)) {
    const std::string folder = module_folder();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::current_path(folder, error);
    }
    auto manager = std::make_unique<ResourceManager>(this);
    impl_->resource_manager = manager.get();
    studio_resource_manager_ = manager.get();
    resource_manager_ = std::move(manager);
    impl_->dummy_widget = std::make_unique<DummyWidget>(impl_.get());
    widget_manager_->AddWidget(impl_->dummy_widget.get());
    gStudioApp = this;
}

App::~App() {
    {
        ProfileBlock scope("fw::~App");
        log_message(channels::information(), "fw::~App()\n");
    }
    destroy_screen_system();
    for (const auto& step : impl_->shutdown_steps) step();
    impl_->shutdown_steps.clear();
    if (impl_->dummy_widget) {
        widget_manager_->RemoveWidget(impl_->dummy_widget.get());
        impl_->dummy_widget.reset();
    }
    if (app_save_window_pos() && property_wnd().is_visible() && windowed_) save_window_position(main_window_);
    destroy_property_wnd();
    if (impl_->previous_window_proc) SetWindowProcedure(impl_->previous_window_proc);
    // Widgets belong to whoever made them: they leave the manager but are not deleted here.
    widget_manager_->RemoveAllWidgets(false, true);
    save_configuration(user_config(), user_config_path());
    // The writer thread's last writes, and what failed of them, before the log closes.
    platform::finish_later_replacements();
    platform::deliver_later_replacement_outcomes();
    if (impl_->group_resource_manager) {
        Fw::SetMediaResourceManager(nullptr);
        impl_->group_resource_manager->log_statistics();
        impl_->group_resource_manager->save_state();
        impl_->group_resource_manager->report_memory();
    }
    {
        ProfileBlock scope("m.reset");
        impl_.reset();
    }
    if (gStudioApp == this) gStudioApp = nullptr;
}

uint64_t App::frame_time() const { return impl_->frame_time; }
screens::ScreenSystem* App::screen_system() const { return impl_->screen_system.get(); }
ResourceManager* App::resource_manager() const { return impl_->resource_manager; }
resources::GroupResourceManager* App::group_resource_manager() const { return impl_->group_resource_manager.get(); }
void App::set_common_properties_path(const std::string& path) { impl_->common_properties_path = path; }
void App::set_lang_properties_path(const std::string& path) { impl_->lang_properties_path = path; }

std::array<std::pair<const char*, std::string>, 2> App::property_databases() const {
    return {{{common_property_manager_id, impl_->common_properties_path},
             {lang_property_manager_id, impl_->lang_properties_path}}};
}

void App::preload_property_databases() {
    std::vector<std::pair<std::string, std::string>> databases;
    for (const auto& [id, path] : property_databases())
        if (!path.empty()) databases.emplace_back(id, path);
    impl_->selecter.preload_property_managers(databases);
}
const std::string& App::language() const { return current_language(); }
const std::string& App::publisher() const { return impl_->publisher; }
PakInterface* App::shared_pak_interface() { return GetPakInterface(); }
void App::set_config_name(const std::string& name) { impl_->config_name = name; }

void App::destroy_screen_system() {
    if (!impl_ || !impl_->screen_system) return;
    impl_->screen_system->pop_all();
    impl_->screen_system.reset();
}

const std::string& App::app_config_path() {
    if (impl_->app_config_path.empty()) {
        const std::string folder = module_folder_with_separator();
        impl_->app_config_path = folder.empty() ? "_kolta.cfg.xml" : folder + "config/" + impl_->config_name + ".cfg.xml";
    }
    return impl_->app_config_path;
}

const std::string& App::default_user_config_path() {
    if (impl_->default_user_config_path.empty()) {
        const std::string folder = module_folder_with_separator();
        impl_->default_user_config_path =
            folder.empty() ? "_kolta.cfg.xml" : folder + "config/" + impl_->config_name + "_user.cfg.xml";
    }
    return impl_->default_user_config_path;
}

const std::string& App::user_config_path() {
    if (impl_->user_config_path.empty())
        impl_->user_config_path = user_file_path("config/" + impl_->config_name + "_user.cfg.xml");
    return impl_->user_config_path;
}

void App::read_publisher_file() {
    if (!current_language().empty() && !impl_->publisher.empty()) return;
    const std::string path = "./publisher/app.xml";
    xml::XmlNodeReader reader;
    // A first start writes the file once, with its defaults, rather than empty first and
    // then again, the second time replacing it with a flush to disk.
    const bool missing = !file_exists_anywhere(path);
    if (missing) create_directories(path);
    else if (!reader.load(path)) return;
    // A file that names both is left as it is: the installed one may not be writable.
    const xml::Node::Ptr app = reader.node("app");
    const bool whole = app && app->find_attribute("language") && app->find_attribute("publisher");
    const bool language_unset = current_language().empty(), publisher_unset = impl_->publisher.empty();
    const std::string language = language_unset ? attribute_with_default(reader, "app", "language", "en") : "";
    const std::string publisher =
        publisher_unset ? attribute_with_default(reader, "app", "publisher", "koltrane93") : "";
    if (!whole && !reader.save(path)) {
        log_message(channels::error(), "Cannot save ") << path << '\n';
        // Where no file could be made, none was read either.
        if (missing) return;
    }
    if (language_unset) set_current_language(language);
    if (publisher_unset) impl_->publisher = publisher;
}

void App::load_configuration() {
    read_publisher_file();
    set_path_postfix(company_name_ + "/" + product_name_ + "/" + impl_->publisher);
    if (impl_->configuration_loaded) return;
    impl_->configuration_loaded = true;

    // The table of keys is registered before its values are read.
    settings::register_config_keys();
    // A write-back of the file that a killed start cut short left its temporary file: it
    // goes before the file is queued again, and is named once the configuration has turned
    // the log on.
    const bool leftover =
        !kolta::player_files_kept(app_config_path()) && platform::remove_leftover_temporary(app_config_path());
    // Written back on the writer thread, which starts once threads may work
    // (platform/threads.h).
    load_application_configuration(app_config_path());
    on_application_configuration_loaded();
    if (leftover) kolta::log_leftover_removed(app_config_path() + ".tmp");
    load_user_configuration(user_config_path(), default_user_config_path());
    on_configuration_loaded();
}

void App::Init() {
    // The key names the player's folders, which a demo's recording keeps and its replay
    // starts from: both come before the configuration, the first of the player's files read.
    registry_key_ = company_name_ + "\\" + product_name_;
    PrepareDemoMode();
    load_configuration();
    allow_sleep_ = app_allow_sleep();

    Fw::FwAppBase::Init();
    if (IsShutDown()) return;
    if (auto* sounds = dynamic_cast<Fw::DSoundManager*>(GetSoundManager())) sounds->SetCacheFolder(user_file_path("cached"));

    screens::ScreenSystem* made = make_screen_system();
    if (made != impl_->screen_system.get()) impl_->screen_system.reset(made);
    FwVisualHoldersManager::set_instance(app_use_visual_property_holders() ? &impl_->visual_holders : nullptr);

    for (const auto& [id, path] : property_databases()) {
        if (path.empty()) continue;
        try {
            impl_->selecter.register_property_manager(id, path);
        } catch (const std::exception& e) {
            log_message(channels::warning(), "property file ") << path << ": " << e.what() << '\n';
        }
    }
    Fw::InitTriangleFillers();
    log_message(channels::information(), "Triangle rasterizer: blended textured rows ")
        << Fw::BlendedRowPixelsAtATime() << " pixels at a time\n";
}

void App::wait_for_queued_loads() {
    resources::GroupResourceManager* manager = group_resource_manager();
    if (!manager) return;
    // On the wall clock, only so that a load that never ends stops nothing for good.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    manager->wait_settled(deadline);
}

bool App::UpdateApp() {
    ProfileBlock scope("App::UpdateApp()");
    // A demo replays its input update by update: what the loader threads were asked for,
    // in the background too, lands before the same update in the recording and in its
    // playback, whatever their pace (a loading screen, a picture a click hits, a scene that
    // waits for its pictures, the logos that a click skips once the menu's pictures are in).
    if (IsRecordingDemo() || IsPlayingDemo()) wait_for_queued_loads();
    {
        ProfileBlock base("Base::UpdateApp()");
        Fw::FwAppBase::UpdateApp();
    }
    if (HasFocus()) {
        if (!impl_->inactivity_timer.paused()) impl_->inactivity_timer.pause();
        return true;
    }
    if (impl_->inactivity_timer.paused()) {
        impl_->inactivity_timer.restart();
        impl_->inactivity_timer.resume();
    }
    // Long inactive: hand the processor back between passes.
    if (impl_->inactivity_timer.elapsed_ms() > 5000) {
        ProfileBlock sleep("sleep");
        GetClock().sleep(10);
    }
    return true;
}

void App::CreateResourceManager() {
    auto manager = std::make_unique<resources::GroupResourceManager>();
    manager->set_loader_count(4);
    if (keys().app_grm_create.get()) manager->start("data/grm.dat", "", data_version_);
    else manager->start(user_file_path("grm.dat"), "data/grm.dat", data_version_);
    impl_->group_resource_manager = std::move(manager);
}

void App::RegisterResourceLoaders() {
    if (!current_language().empty())
        impl_->group_resource_manager->set_path_localizer(new PathLocalizer(current_language()));
    // Shared images and image fonts come through the group resource manager.
    Fw::RegisterMediaLoaders(*impl_->group_resource_manager);
    Fw::SetMediaResourceManager(impl_->group_resource_manager.get());
    Fw::FwAppBase::RegisterResourceLoaders();
}

std::shared_ptr<Fw::Image> App::GetSharedImage(const std::string& path, const std::string&) {
    return Fw::load_shared_image(path);
}

FwVisualHoldersManager& App::visual_holders() const { return impl_->visual_holders; }

void App::add_shutdown_step(std::function<void()> step) { impl_->shutdown_steps.push_back(std::move(step)); }
void App::add_reload_step(std::function<void()> step) { impl_->reload_steps.push_back(std::move(step)); }

void App::PreWindowHook() {
    // dt and dt_fixed are demo-stable: read once the framework has filled the demo's
    // values, so that a played-back demo runs at its recorded step.
    const float dt = app_dt();
    impl_->frame_time = uint64_t(int64_t(dt * 1000.0f + 0.5f));
    // An update period that rounds to nothing would never advance.
    if (impl_->frame_time == 0) impl_->frame_time = 1;
    frame_period_ = int(impl_->frame_time);
    variable_step_ = !app_dt_fixed();
    Fw::FwAppBase::PreWindowHook();
}

void App::CreateMainWindow() {
    Fw::FwAppBase::CreateMainWindow();
    // Shutting down: the window could not be made.
    if (shut_down_) return;
    if (impl_->screen_system) impl_->screen_system->window_created();
    const Fw::WindowProcedure previous = SetWindowProcedure(&App::window_proc);
    if (previous != &App::window_proc) impl_->previous_window_proc = previous;
    if (window_system_ && main_window_ != 0) window_system_->track_mouse(main_window_, -1);
    if (windowed_) {
        if (app_save_window_pos() && property_wnd().is_visible()) restore_window_position(main_window_);
        else center_in_work_area();
    }
}

void App::SwitchScreenMode(bool windowed, bool is_3d, bool force) {
    if (app_save_window_pos() && windowed_ && property_wnd().is_visible()) save_window_position(main_window_);
    Fw::FwAppBase::SwitchScreenMode(windowed, is_3d, force);
}

std::int64_t App::window_proc(platform::WindowHandle window, std::uint32_t message, std::uint64_t wparam,
                              std::int64_t lparam) {
    App* app = dynamic_cast<App*>(Fw::FwAppBase::FromWindow(window));
    if (!app || !app->impl_ || !app->impl_->previous_window_proc) {
        return app ? app->DefaultWindowProc(platform::Message{window, message, wparam, lparam}) : 0;
    }
    // A close that the game refuses never reaches the framework.
    if (message == platform::WM_CLOSE && wparam == 0 && !app->can_close()) return 0;
    const std::int64_t result = app->impl_->previous_window_proc(window, message, wparam, lparam);
    if (message == platform::WM_KEYDOWN) app->design_key(static_cast<int>(wparam));
    if (app->impl_->screen_system) app->impl_->screen_system->window_message(message, wparam, lparam);
    return result;
}

void App::design_key(int key) {
    // The framework has seen the key first, so its Ctrl state includes this message.
    const bool control = control_held_;
    switch (key) {
        case platform::VK_F9:
            toggle_property_window();
            break;
        case 'P':
            if (!control) break;
            profile_report(1.0f);
            profile_reset();
            log_message(channels::information(), "profile.log updated\n");
            break;
        case 'H':
            if (control) toggle_design_overlay();
            break;
        case 'M':
            if (!control || !impl_->group_resource_manager) break;
            {
                const auto usage = impl_->group_resource_manager->memory_usage();
                log_message(channels::information(), "Total resources memory: ") << usage.total << '\n';
                log_message(channels::information(), "Using resources memory: ") << usage.in_use << '\n';
            }
            break;
        case 'R':
            if (!control) break;
            if (impl_->group_resource_manager) impl_->group_resource_manager->check_and_reload();
            for (const auto& step : impl_->reload_steps) step();
            break;
        case platform::VK_ADD:
        case platform::VK_SUBTRACT:
            if (!control) break;
            update_speed_ *= key == platform::VK_ADD ? 2.0 : 0.5;
            log_message(channels::information(), "App: update speed ") << update_speed_ << '\n';
            break;
        default:
            break;
    }
}

bool App::toggle_design_overlay() {
    if (!FwVisualHoldersManager::instance()) return false;
    if (impl_->visual_holders.active()) {
        impl_->visual_holders.deactivate();
    } else {
        impl_->visual_holders.activate();
    }
    log_message(channels::information(), "Design overlay: ")
        << (impl_->visual_holders.active() ? "on, " : "off, ") << impl_->visual_holders.holders().size()
        << " rectangles\n";
    return true;
}

void App::toggle_property_window() {
    PropertyWnd& window = property_wnd();
    const bool save_position = app_save_window_pos();
    if (window.is_visible()) {
        window.hide();
        if (save_position && windowed_) {
            save_window_position(main_window_);
            center_in_work_area();
        }
        if (properties::PropertyManager* common = common_property_manager()) common->save();
        if (properties::PropertyManager* lang = lang_property_manager()) lang->save();
        return;
    }
    if (!windowed_) SwitchScreenMode(true, true, false);
    if (save_position) restore_window_position(main_window_);
    window.show();
}

std::string App::window_position_key() const {
    const int divisor = std::gcd(width_, height_);
    const bool four_by_three = divisor != 0 && width_ / divisor == 4 && height_ / divisor == 3;
    return std::string("Software\\Koltrane93\\CommonParam\\AppPos") + (four_by_three ? "\\3x4" : "\\widescreen");
}

void App::save_window_position(platform::WindowHandle window) {
    platform::Rect outer;
    if (!window_system_ || !settings_store_ || !window_system_->window_rect(window, outer)) return;
    const std::string text = std::to_string(outer.left) + "; " + std::to_string(outer.top);
    settings_store_->write(window_position_key(), "", platform::SettingValue{platform::REG_SZ, text});
}

namespace {
// An integer after optional blanks; false when there are no digits.
bool parse_int(const char*& p, int& out) {
    while (*p == ' ' || *p == '\t') ++p;
    char* end = nullptr;
    const long value = std::strtol(p, &end, 10);
    if (end == p || value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int>(value);
    p = end;
    return true;
}
}  // namespace

void App::restore_window_position(platform::WindowHandle window) {
    if (!window_system_ || !settings_store_) return;
    const auto value = settings_store_->read(window_position_key(), "");
    // The value, with its terminating zero, has to fit the 255-byte buffer it was read into.
    if (!value || value->data.size() >= 255) return;
    platform::Rect outer;
    if (!window_system_->window_rect(window, outer)) return;
    const std::string text = value->data.c_str();
    const char* p = text.c_str();
    int x = 0, y = 0;
    // A value that does not parse leaves the window where it is.
    if (!parse_int(p, x) || *p == '\0') return;
    ++p;
    if (!parse_int(p, y)) return;
    window_system_->place_window(window, x, y, outer.width(), outer.height());
}

void App::center_in_work_area() {
    if (!window_system_ || main_window_ == 0) return;
    platform::Rect outer;
    int client_w = 0, client_h = 0;
    if (!window_system_->window_rect(main_window_, outer) ||
        !window_system_->client_size(main_window_, client_w, client_h)) {
        return;
    }
    const platform::Rect area = window_system_->work_area();
    const int area_w = area.width(), area_h = area.height();
    int width = outer.width(), height = outer.height();
    const int frame_w = width - client_w, frame_h = height - client_h;
    // Shrinking keeps the client area's aspect ratio; a window without a client area keeps its size.
    if (client_w > 0 && client_h > 0) {
        if (width > area_w) {
            width = area_w;
            height = static_cast<int>(static_cast<int64_t>(area_w - frame_w) * client_h / client_w) + frame_h;
        }
        if (height > area_h) {
            height = area_h;
            width = static_cast<int>(static_cast<int64_t>(area_h - frame_h) * client_w / client_h) + frame_w;
        }
    }
    window_system_->place_window(main_window_, (area_w - width) / 2 + area.left, (area_h - height) / 2 + area.top,
                                 width, height);
}

}  // namespace kolta::fw
