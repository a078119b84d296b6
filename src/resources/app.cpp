#include "resources/app.h"

#include <filesystem>

#include "framework/pak_interface.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/config/config.h"
#include "kolta/config/config_value.h"
#include "kolta/file_paths.h"
#include "kolta/log_channels.h"
#include "kolta/profiler.h"
#include "kolta/screens/screen_system.h"
#include "kolta/timer.h"
#include "kolta/xml/xml_node_reader.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "properties/property_manager_selecter.h"
#include "resources/app_paths.h"
#include "resources/fw_media.h"
#include "resources/group_resource_manager.h"
#include "resources/studio_resource_manager.h"

namespace kolta::fw {

namespace {
App* gStudioApp = nullptr;

// The application configuration's values read here.
DemoConfigValueReadOnly<float>& dt_value() {
    static DemoConfigValueReadOnly<float> value("app/@dt", 0.032f);
    return value;
}
DemoConfigValueReadOnly<bool>& dt_fixed_value() {
    static DemoConfigValueReadOnly<bool> value("app/@dt_fixed", false);
    return value;
}
ConfigValueReadOnly<bool>& allow_sleep_value() {
    static ConfigValueReadOnly<bool> value("app/@allow_sleep", true);
    return value;
}
ConfigValueReadOnly<bool>& grm_create_value() {
    static ConfigValueReadOnly<bool> value("app/@grm_create", false);
    return value;
}
ConfigValueReadOnly<bool>& save_window_pos_value() {
    static ConfigValueReadOnly<bool> value("app/@save_window_pos", false);
    return value;
}
ConfigValueReadOnly<bool>& visual_holders_value() {
    static ConfigValueReadOnly<bool> value("app/@use_visual_property_holders", false);
    return value;
}
// Registered with the application configuration before it is resolved.
void register_app_values() {
    dt_value();
    dt_fixed_value();
    allow_sleep_value();
    grm_create_value();
    save_window_pos_value();
    visual_holders_value();
}

std::string module_folder_with_separator() {
    const std::string folder = module_folder();
    return folder.empty() ? folder : folder + "/";
}

bool file_exists_anywhere(const std::string& path) {
    if (PakInterface* paks = GetPakInterface())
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
        screen_system.reset();
    }

    // Once per framework update frame.
    void update() {
        frame_time = uint64_t(int64_t(app->GetCurrentFrameLength()));
        if (screen_system) screen_system->calculate();
        if (app->is_finished()) app->Shutdown();
    }

    App* app;
    std::unique_ptr<screens::ScreenSystem> screen_system;
    ResourceManager* resource_manager = nullptr;
    std::unique_ptr<resources::GroupResourceManager> group_resource_manager;
    PropertyManagerSelecter selecter;
    Timer inactivity_timer;
    uint64_t frame_time = 10;
    bool configuration_loaded = false;
    std::string config_name = "config";
    std::string common_properties_path = "xml/properties.xml";
    std::string lang_properties_path;
    std::string publisher;
    std::string app_config_path, default_user_config_path, user_config_path;
};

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
    register_app_values();
    gStudioApp = this;
}

App::~App() {
    {
        ProfileBlock scope("fw::~App");
        log_message(channels::information(), "fw::~App()\n");
    }
    destroy_screen_system();
    user_config().save(user_config_path());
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
const std::string& App::language() const { return current_language(); }
const std::string& App::publisher() const { return impl_->publisher; }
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
    if (!file_exists_anywhere(path)) {
        create_directories(path);
        reader.save(path);
    }
    if (!reader.load(path)) return;
    if (current_language().empty()) set_current_language(attribute_with_default(reader, "app", "language", "en"));
    if (impl_->publisher.empty()) impl_->publisher = attribute_with_default(reader, "app", "publisher", "koltrane93");
    reader.save(path);
}

void App::load_configuration() {
    read_publisher_file();
    set_path_postfix(company_name_ + "/" + product_name_ + "/" + impl_->publisher);
    if (impl_->configuration_loaded) return;
    impl_->configuration_loaded = true;

    Config& app = app_config();
    if (!app.load(app_config_path())) log_message(channels::information(), "Cannot load application configuration file\n");
    if (app.read_values()) {
        create_directories(app_config_path());
        app.save(app_config_path());
    }
    Config& user = user_config();
    if (!user.load(user_config_path()) && !user.load(default_user_config_path()))
        log_message(channels::information(), "Cannot load user configuration file\n");
    user.read_values();
    create_directories(user_config_path());
    user.save(user_config_path());
    on_configuration_loaded();
}

void App::Init() {
    load_configuration();
    const float dt = dt_value().get();
    impl_->frame_time = uint64_t(int64_t(dt * 1000.0f + 0.5f));
    allow_sleep_ = allow_sleep_value().get();
    // An update period that rounds to nothing would never advance.
    if (impl_->frame_time == 0) impl_->frame_time = 1;
    frame_period_ = int(impl_->frame_time);
    variable_step_ = !dt_fixed_value().get();
    registry_key_ = company_name_ + "\\" + product_name_;

    Fw::FwAppBase::Init();
    if (IsShutDown()) return;

    std::unique_ptr<screens::ScreenSystem> screens(make_screen_system());
    if (screens.get() != impl_->screen_system.get()) impl_->screen_system = std::move(screens);

    for (const auto& [id, path] : {std::pair<const char*, std::string>{common_property_manager_id, impl_->common_properties_path},
                                   std::pair<const char*, std::string>{lang_property_manager_id, impl_->lang_properties_path}}) {
        if (path.empty()) continue;
        try {
            impl_->selecter.register_property_manager(id, path);
        } catch (const std::exception& e) {
            log_message(channels::warning(), "property file ") << path << ": " << e.what() << '\n';
        }
    }
    Fw::InitTriangleFillers();
}

bool App::UpdateApp() {
    ProfileBlock scope("App::UpdateApp()");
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

bool App::DoUpdateFrames() {
    const bool result = Fw::FwAppBase::DoUpdateFrames();
    // Once per update frame, after the widgets: the screens and the finish test.
    impl_->update();
    return result;
}

void App::CreateResourceManager() {
    auto manager = std::make_unique<resources::GroupResourceManager>();
    manager->set_loader_count(4);
    if (grm_create_value().get()) manager->start("data/grm.dat", "", data_version_);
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

}  // namespace kolta::fw
