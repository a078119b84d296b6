#include "verdane/game/app/verdane_app.h"

#include <climits>

#include "framework/crash/crash_report_flow.h"
#include "framework/fw_app_base.h"
#include "framework/image_files/image_lib.h"
#include "framework/images/memory_image.h"
#include "framework/paks/pak_interface.h"
#include "framework/render/d3d_interface.h"
#include "framework/sound/music_interface.h"
#include "framework/widgets/widget_manager.h"
#include "fw_game/animation_sounds.h"
#include "fw_game/flat_xml_reader.h"
#include "fw_game/gui/game_screen_system.h"
#include "fw_game/lw_engine/registrations.h"
#include "fw_game/lw_engine/samples/start_level.h"
#include "kolta/config/app_config.h"
#include "kolta/config/config_keys.h"
#include "kolta/config/config_value.h"
#include "kolta/data_files.h"
#include "kolta/fw/a3d/registry.h"
#include "kolta/fw/animation_data.h"
#include "kolta/fw/gui/screens/change_screen_effect.h"
#include "kolta/fw/gui/skins/skin_startup.h"
#include "kolta/fw/gui/skins/sys_fonts.h"
#include "kolta/fw/music_player.h"
#include "kolta/fw/sound_facade.h"
#include "kolta/fw_helpers/leak_report.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/log_channels.h"
#include "kolta/log_levels.h"
#include "kolta/player_files.h"
#include "kolta/xml/pugi_xml_node_reader.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "resources/app.h"
#include "resources/app_paths.h"
#include "resources/app_version.h"
#include "resources/fw_media.h"
#include "framework/images/graphics.h"
#include "framework/render/d3d_screen_image.h"
#include "framework/widgets/widget_manager.h"
#include "fw_game/gui/game_gui_screens.h"
#include "fw_game/lw_engine/game/engine_app.h"
#include "platform/file_io.h"
#include "platform/window_system.h"
#include "resources/group_resource_manager.h"
#include "verdane/game/startup/background_patches.h"
#include "verdane/game/startup/crash_report_startup.h"
#include "verdane/game/app/cursor_manager.h"
#include "verdane/game/app/farm_screen_system.h"
#include "verdane/game/startup/game_main.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/app/shutdown_callbacks.h"
#include "verdane/game/startup/startup_data.h"
#include "verdane/game/startup/startup_properties.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/screens/menus/main_menu_screen.h"
#include "verdane/screens/menus/survey_screen.h"
#include "verdane/game/startup/debug_keys_walk.h"
#include "verdane/game/startup/design_startup.h"
#include "verdane/game/startup/game_keys.h"
#include "verdane/game/startup/patches_startup.h"
#include "verdane/game/profiles/user_options.h"
#include "verdane/registrations.h"
#include "verdane/samples/test_screen/animation_panel.h"
#include "verdane/samples/test_screen/buttons_panel.h"
#include "verdane/samples/test_screen/controls_panel.h"
#include "verdane/samples/test_screen/control_dialog_panel.h"
#include "verdane/samples/test_screen/dialog_panel.h"
#include "verdane/samples/walks/dialog_sample.h"
#include "verdane/samples/test_screen/dock_panel.h"
#include "verdane/samples/test_screen/farm_panels_page.h"
#include "verdane/samples/test_screen/farm_shop_page.h"
#include "verdane/samples/test_screen/farm_widgets_page.h"
#include "verdane/samples/walks/engine_scenario.h"
#include "verdane/samples/walks/find_task_sample.h"
#include "verdane/samples/test_screen/game_layer_panel.h"
#include "verdane/samples/walks/hidden_object_game.h"
#include "verdane/samples/walks/logo_startup.h"
#include "verdane/samples/test_screen/media_panels.h"
#include "verdane/samples/walks/menu_walk.h"
#include "verdane/samples/walks/mini_game_sample.h"
#include "verdane/samples/test_screen/panels_screen.h"
#include "verdane/samples/test_screen/path_panel.h"
#include "verdane/samples/pictures/sample_animations.h"
#include "verdane/samples/pictures/sample_images.h"
#include "verdane/samples/test_screen/screens_panel.h"
#include "verdane/samples/test_screen/script_panel.h"
#include "verdane/samples/test_screen/skin_panel.h"
#include "verdane/samples/walks/task_pieces_sample.h"
#include "verdane/samples/test_screen/test_screen.h"
#include "verdane/samples/test_screen/text_panel.h"
#include "verdane/samples/test_screen/way_walk_game.h"
#include "verdane/samples/test_screen/widgets_panel.h"
#include "verdane/scripting/game_script_module.h"
#include "verdane/scripting/script_host.h"

namespace kolta::verdane {

namespace {

kolta::fw::settings::ConfigKeys& keys() { return kolta::fw::settings::config_keys(); }

}  // namespace

// The cursor manager's view of this application.
class App::CursorPort : public CursorHost {
public:
    explicit CursorPort(App& app) : app_(app) {}
    int framework_cursor() const override { return app_.GetCursor(); }
    void set_framework_cursor(int number) override { app_.SetCursor(number); }
    bool left_button_down() const override {
        const Fw::WidgetManager* widgets = app_.GetWidgetManager();
        return widgets && widgets->IsLeftButtonDown();
    }
    void push_group(const std::string& name) override {
        if (auto* groups = app_.group_resource_manager()) groups->push_current_group(name);
    }
    void pop_group() override {
        if (auto* groups = app_.group_resource_manager()) groups->pop_current_group();
    }
    void unload_group(const std::string& name) override {
        if (auto* groups = app_.group_resource_manager()) groups->unload_group(name);
    }
    bool frames_seen() const override {
        const Fw::D3DInterface* d3d = app_.GetD3DInterface();
        return d3d == nullptr || d3d->IsCursorAnimated();
    }

private:
    App& app_;
};

App::App()
    : cursor_port_(std::make_unique<CursorPort>(*this)),
      cursors_(std::make_unique<CursorManager>(*cursor_port_, *VDResourceManager::instance())),
      shutdown_callbacks_(std::make_unique<ShutdownCallbacks>()) {
    product_name_ = kProductName;
    registry_key_ = "Koltrane93\\Verdane2";
    title_ = L"Verdane 2";
    width_ = 1024;
    height_ = 768;
    variable_step_ = false;
    // The XML data is needed before the framework mounts "main.pak".
    // Without it the XML data is read from the folders beside the game, as the
    // framework does for a missing "main.pak".
    // The log is not open yet: the failure is logged once it is.
    if (!GlobalPakInterface().MountPak(exe_folder_ + "/xml.pak")) xml_pak_error_ = GlobalPakInterface().MountError();
}

// The game's libraries register their classes and resource loaders once the
// application's resource manager exists.
void App::RegisterResourceLoaders() {
    // The digest's library opens on a thread from here, once SDL's video has started: the
    // system's loader takes one library at a time, and SDL's waited for it.
    prepare_statistics();
    fw_game::lw_engine::Quillmere3App::RegisterResourceLoaders();
    kolta::fw::a3d::register_a3d(*this);
    add_shutdown_step([] { kolta::fw::sys_fonts().clear(); });
    // The animations' sounds play through the facade, whose playing sounds belong to this
    // application's sound manager.
    kolta::fw::a3d::set_sound_backend(&fw_game::facade_animation_sounds());
    add_shutdown_step([] {
        kolta::fw::a3d::set_sound_backend(nullptr);
        kolta::fw::reset_sound_facade();
    });
}

// The start-up kept the log to errors, warnings and the start's summary; the debug switch
// opens it all, with the leak report at exit and the debugger output (the scripts' lines,
// the main loop's statistics) on the standard error.
void App::on_application_configuration_loaded() {
    if (keys().debug_need_log.get()) {
        kolta::enable_log(7, INT_MAX);
        Fw::StartLeakTracking();
        platform::show_debugger_output(true);
    }
    kolta::channels::summary().stream() << "Verdane 2 version " << kolta::fw::app_version() << " build "
                                          << kolta::fw::app_build();
    if (!xml_pak_error_.empty()) kolta::channels::warning().stream() << "xml.pak: " << xml_pak_error_ << '\n';
    log_publisher_files();
    // Patch file actions left by the last run go before any patch pak is mounted, once the
    // per-user folder is known and the log takes what a damaged list says.
    apply_patch_actions();
}

// The first window opens in the mode of the player's option; the language's layout
// rectangles are known once the publisher file is read.
// The farm's own keys (its ridges, the tank's and barn's levels, the plants, the bug
// waves, the decorations and bouquets) lie in "xml/farm_properties.xml" beside the
// common file: they are merged over it when the common database is read, the first of
// its overlays, so that a patch still has the last word.
void App::on_configuration_loaded() {
    windowed_ = !full_screen_option();
    kolta::fw::xml::PugiXmlNodeReader::register_overlay(common_properties_file, farm_properties_file);
    set_lang_properties_path("xml/" + language() + "/properties_" + language() + ".xml");
}

// The test screen stands in the window until the farm's screens arrive; it draws on
// the screen image the widget manager has.
void App::InitHook() {
    engine_showcase_ = play_samples() || !fw_game::lw_engine::start_level().empty();
    // "main.pak" is mounted: the statistics run begins and patches replace its files.
    start_statistics(*this);
    mount_game_patches(*this);
    // The custom cursors follow once the skins, which load their animations, are built.
    verdane::apply_user_options(*this, {});
    // Property files are written only in design mode without patches.
    if (!keys().debug_design_mode.get() || keys().game_use_patches.get())
        if (auto* selecter = kolta::fw::PropertyManagerSelecter::instance()) selecter->set_read_only();
    // The property databases are read meanwhile: the patches that may replace them are in.
    preload_property_databases();
    if (!engine_showcase_) {
        startup_locations_ = init_locations();
        preload_startup_property_files(startup_locations_, language_id(), keys().debug_design_mode.get());
    }
    start_design_tools();
    install_game_script_module();
    start_scripting();
    kolta::fw_game::lw_engine::prepare_scene_engine(engine_showcase_);
    // The run's loading animation is picked and queued before the first screen.
    VDResourceManager::instance()->random_loading_animation();
    if (!engine_showcase_) {
        start_menu_music();
        return;
    }
    TestScreenImages images{sample_image("images/test/checker.png"), sample_image("images/test/sun.png"),
                            sample_image("images/test/arrow.png")};
    test_screen_ = MakeTestScreen(images);
    test_screen_->AddPanel(MakeTextPanel(test_screen_text("text_panel", "paragraph", TextPanel::kDefaultParagraph)));
    test_screen_->AddPanel(std::make_unique<SoundPanel>());
    test_screen_->AddPanel(std::make_unique<VideoPanel>("video/clip.ivf"));
    test_screen_->AddPanel(MakeGameLayerPanel(game_layer_images(images)));
    test_screen_->AddPanel(MakeAnimationPanel(images.sun));
    test_screen_->AddPanel(std::make_unique<ControlsPanel>());
    test_screen_->AddPanel(std::make_unique<ScriptPanel>());
    // Designers get the panel's layers as a layered document in their own folder.
    test_screen_->AddPanel(MakePathPanel(
        sample_image(kPathPicturePath), images.sun,
        keys().debug_design_mode.get() ? kolta::fw::user_file_path("psd_scenes/test_path.psd") : std::string()));
    GetWidgetManager()->MarkAllDirty();
    start_music();
}

App::~App() {
    // A backstop when shut-down did not run: the updater uses the application's data.
    stop_background_patch_updates();
    stop_menu_walk();
    finish_statistics();
    // The panels screen holds the test screen's widget: it goes first.
    destroy_screen_system();
    stop_scripting();
    stop_design_tools();
    set_full_screen_option(!windowed_);
    // The panels hold skin values: they go before the skins.
    test_screen_.reset();
    kolta::fw::stop_skins(skin_startup_.design_mode);
}

// The skins and the find task sample need the property databases, which the studio's
// initialisation registers after the framework's (and its InitHook).
void App::Init() {
    // The crash report needs the per-user folder.
    read_publisher_file();
    kolta::fw::set_path_postfix(company_name() + "/" + GetProductName() + "/" + publisher());
    arm_crash_report(*this);
    fw_game::lw_engine::Quillmere3App::Init();
    // The temporary files of saves a killed run cut short go before the profiles and saved
    // games are read, once the configuration has turned the log on, which names each.
    kolta::remove_unfinished_writes(kolta::fw::user_file_path(""));
    if (IsShutDown()) return;
    skin_startup_ = kolta::fw::skin_startup_from_configuration(language(), width_, height_);
    kolta::fw::start_skins(GetResourceManager(), skin_startup_);
    set_window_icon();
    // The window takes the skin's title once the skins are built.
    SetTitle(game_title());
    apply_custom_cursor_option();
    // The showcases' walks play only when the debug setting asks: a plain start shows
    // the game and nothing plays itself. The inventory panel, the hint indicator and the
    // close-ups of the engine scenario, and the find task's list panel, read the property
    // databases and the skin's texts.
    const bool samples = play_samples();
    if (samples) {
        // Played headless until their loading threads are done, the walks draw as many
        // numbers as those threads make them wait: a demo of the showcase and its replay
        // then drew alike only by luck (the 3-D panel's fire parted from its recording).
        const Fw::KeptRandState kept;
        play_engine_scenario();
        play_find_task_sample();
        play_dialog_sample();
        play_mini_game_sample();
        play_hidden_object_walk();
        play_task_pieces_sample();
    }
    if (test_screen_) {
        test_screen_->AddPanel(std::make_unique<SkinPanel>());
        test_screen_->AddPanel(std::make_unique<ButtonsPanel>());
        test_screen_->AddPanel(std::make_unique<ScreensPanel>());
        test_screen_->AddPanel(std::make_unique<WidgetsPanel>(
            WidgetsPanelImages{sample_image(kSliderTrackPath), sample_image(kSliderThumbPath)}));
        DialogPanel* dialog_panel = nullptr;
        if (auto dialogs = MakeDialogPanel()) {
            dialog_panel = dialogs.get();
            if (!test_screen_->AddPanel(std::move(dialogs))) dialog_panel = nullptr;
        }
        test_screen_->AddPanel(std::make_unique<DockPanel>(samples));
        AddFarmWidgetsPage(*test_screen_);
        AddFarmPanelsPage(*test_screen_);
        AddFarmShopPage(*test_screen_);
        if (auto control_dialog = MakeControlDialogPanel()) test_screen_->AddPanel(std::move(control_dialog));
        if (samples) start_design_walk(*test_screen_, dialog_panel);
    }
    if (auto* system = game_screen_system(); system && !engine_showcase_) {
        // The farm's property files, read-only like the rest unless design mode without patches.
        // Read once for the preload at the start-up hook.
        if (startup_locations_.empty()) startup_locations_ = init_locations();
        register_startup_property_files(startup_locations_, language_id(), keys().debug_design_mode.get());
        install_change_screen_effect(*system);
        system->push(std::make_shared<MainMenuScreen>(dynamic_cast<GameSession*>(system->session().get()), width_,
                                                      height_));
        if (skin_startup_.show_load_progress) show_main_menu_loading_screen(*system);
        kolta::channels::summary().stream() << "Main menu: pushed\n";
    } else if (system) {
        // A start level opens the game on that scene; otherwise the way-walk game runs
        // under the test screen's panels.
        const std::string level = fw_game::lw_engine::start_level();
        const bool on_level = !level.empty() && system->session() &&
                              fw_game::lw_engine::attach_start_level(*system->session(), level, true, std::string(), true);
        if (!on_level) start_way_walk_game(*system);
        install_change_screen_effect(*system);
        // The panels stand over the way-walk game's screen, which keeps running below.
        if (test_screen_ && !on_level)
            system->push_over(std::make_shared<PanelsScreen>(*test_screen_, width_, height_));
        if (skin_startup_.show_load_progress) push_logo_screen(*system);
        if (samples) start_menu_walk(*system);
    }
    // The developer keys, live from the start when the configuration asks for them.
    if (keys().debug_debug_keys.get()) {
        debug_keys_ = true;
        kolta::channels::information().stream() << "Debug keys: on (debug/@debug_keys)\n";
        start_debug_keys_walk(*this);
    }
    // The first screen is built: the background patch updates start (once per process)
    // and stop at shut-down, before the screens and the application's data go.
    if (start_background_patch_updates(*this)) add_shutdown_callback([] { stop_background_patch_updates(); });
    report_design_tools();
    crash_report_ = offer_crash_report(*this);
}

void App::ShutdownHook() {
    // What must be kept of the screens' state goes first, while they still stand.
    shutdown_callbacks_->run();
    stop_menu_walk();
    stop_debug_keys_walk();
    destroy_screen_system();
    // The animated cursor holds its animation resource, which must go before the
    // resources stop.
    SetCursorDrawer(kolta::fw_game::gui::cursor_number(kSampleCursorName), nullptr);
    music_player_.reset();
    // The cursors' pictures and animations go with the resources.
    cursors_->set_enabled(false);
}

// The music player follows its play list once per update; a design-mode walk waits
// for the dialog text it selects.
void App::UpdateFrames() {
    fw_game::lw_engine::Quillmere3App::UpdateFrames();
    if (music_player_) music_player_->update();
    update_design_walk();
    update_menu_walk();
    update_debug_keys_walk();
}

bool App::UpdateApp() {
    main_loop_beat();
    cursors_->update(static_cast<float>(GetCurrentFrameLength()) / 1000.0f);
    const bool running = fw_game::lw_engine::Quillmere3App::UpdateApp();
    update_statistics();
    // What the patch update thread has to say becomes a dialog here, on the main thread.
    show_patch_messages(*this);
    if (crash_report_) crash_report_->KeepOnTop();
    return running;
}

FarmScreenSystem* App::farm_screen_system() const { return dynamic_cast<FarmScreenSystem*>(game_screen_system()); }

int App::add_shutdown_callback(std::function<void()> callback) { return shutdown_callbacks_->add(std::move(callback)); }

void App::remove_shutdown_callback(int id) { shutdown_callbacks_->remove(id); }

void App::apply_user_options() {
    verdane::apply_user_options(*this, [this](bool) { apply_custom_cursor_option(); });
}

void App::store_user_options() { kolta::fw::save_configuration_later(kolta::fw::user_config(), user_config_path()); }

void App::apply_custom_cursor_option() {
    cursors_->set_enabled(custom_cursor_option());
    int animated = 0, pictures = 0;
    for (const auto& [name, data] : cursors_->table()) {
        animated += data->animation ? 1 : 0;
        pictures += data->image ? 1 : 0;
    }
    kolta::channels::information().stream() << "Cursors: custom " << (cursors_->enabled() ? "on" : "off") << ", "
                                              << cursors_->table().size() << " loaded, " << animated << " animated, "
                                              << pictures << " pictures\n";
}

void App::LostFocus() { focus_lost_ = true; }

void App::Redraw() {
    Fw::Image* screen = GetScreenImage();
    if (screen && !PointerShownAsPicture()) {
        Fw::Graphics g(screen);
        cursors_->draw_cursor(g);
    }
    fw_game::lw_engine::Quillmere3App::Redraw();
}

void App::DrawOwnPointer(Fw::Graphics& g, int x, int y) {
    fw_game::lw_engine::Quillmere3App::DrawOwnPointer(g, x, y);
    cursors_->draw_pointer_picture(g, {x, y});
}

std::uint64_t App::OwnPointerKey() {
    const std::uint64_t base = fw_game::lw_engine::Quillmere3App::OwnPointerKey();
    return base == 0 ? 0 : cursors_->picture_key();
}

bool App::is_finished() {
    screens::ScreenSystem* system = screen_system();
    return !system || (system->is_empty() && system->is_idle());
}

bool App::can_close() {
    // The engine's sample scene keeps the engine's close: its running game is saved.
    if (engine_showcase_) return fw_game::lw_engine::Quillmere3App::can_close();
    if (!keys().survey_mode_survey_mode_enabled.get()) return true;
    screens::ScreenSystem* system = screen_system();
    if (!system) return true;
    const auto top = system->top();
    if (top && top->name() != kSurveyScreenName && !survey_shown_) {
        // Once per run: every screen goes and the farewell screen stays alone.
        system->pop_all();
        system->push(std::make_shared<SurveyScreen>(system, this));
        survey_shown_ = true;
        return false;
    }
    if (top && top->name() == "survey_screen") {
        system->pop_all();
        return false;
    }
    return system->is_empty() && system->is_idle();
}

fw_game::gui::GameScreenSystem* App::create_game_screen_system() {
    SystemCursorPort port;
    port.show_cursor = [this](bool shown) {
        system_cursor_hidden_ = !shown;
        ApplyCursor();
    };
    return new FarmScreenSystem(this, *cursors_, std::move(port));
}

void App::ApplyCursor() {
    fw_game::lw_engine::Quillmere3App::ApplyCursor();
    if (system_cursor_hidden_)
        if (platform::WindowSystem* windows = GetWindowSystem()) windows->set_cursor(platform::SystemCursor::None);
}

// The menu's play list, its tracks fading at the steps of "root/common/music_player".
void App::start_menu_music() {
    music_player_ = std::make_unique<kolta::fw::MusicPlayer>();
    if (!music_player_->load_play_list(kMenuPlayListPath)) {
        kolta::channels::warning().stream() << "Music: no play list " << kMenuPlayListPath << '\n';
        return;
    }
    float fade_in = 0.002f, fade_out = 0.002f;
    if (auto* selecter = kolta::fw::PropertyManagerSelecter::instance();
        selecter && selecter->manager("common_property_manager_id")) {
        kolta::fw::FwPropertyHolder holder("root/common/music_player", true);
        fade_in = holder.float_value("fade_in_speed", fade_in);
        fade_out = holder.float_value("fade_out_speed", fade_out);
    }
    music_player_->set_fade_in_step(fade_in);
    music_player_->set_fade_out_step(fade_out);
    music_player_->play();
    kolta::channels::information().stream() << "Music: menu play list " << kMenuPlayListPath << ", "
                                              << music_player_->get_tracks().size() << " tracks\n";
}

// Icon 102 of the game: a picture of the data set on the main window.
void App::set_window_icon() {
    auto picture = ImageLib::LoadImageFile(kWindowIconPath, false);
    if (!picture) {
        kolta::channels::warning().stream() << "Window icon: " << kWindowIconPath << " does not load\n";
        return;
    }
    const int width = picture->width, height = picture->height;
    const bool shown = SetWindowIcon(std::move(picture->bits), width, height);
    kolta::channels::information().stream() << "Window icon: " << kWindowIconPath << ' ' << width << 'x' << height
                                              << (shown ? "" : " (not shown by the window system)") << '\n';
}

// The play list plays in order, each track fading in and out, through the music player.
void App::start_music() {
    music_player_ = std::make_unique<kolta::fw::MusicPlayer>();
    if (!music_player_->load_play_list("music/playlist.txt") || music_player_->get_tracks().empty()) {
        kolta::channels::warning().stream() << "Music: nothing to play from music/playlist.txt\n";
        return;
    }
    music_player_->play();
    const int index = music_player_->get_current_index();
    if (music_player_->get_current_music_id() == -1 || index < 0) {
        kolta::channels::warning().stream() << "Music: the play list's first track does not load\n";
        return;
    }
    kolta::channels::information().stream() << "Music: playing " << music_player_->get_tracks()[index] << " of "
                                              << music_player_->get_tracks().size() << " tracks\n";
    // A sound from the facade greets the player: one of the variants of the cue.
    const int handle = kolta::fw::play_random_sound("anims/test/whoosh", false);
    kolta::channels::information().stream() << "Sound: cue " << (handle != 0 ? "playing" : "not playing") << '\n';
}

// The publisher files, each read by a reader of its own as the flat table they are.
void App::log_publisher_files() {
    const std::string folder = kolta::fw::xml::FlatXmlReader("publisher/publisher.xml").get("path/@folder");
    const std::string language = kolta::fw::xml::FlatXmlReader("publisher/language_id.xml").get("language/@lang");
    kolta::channels::summary().stream() << "Publisher folder \"" << folder << "\", language id \"" << language
                                          << "\"\n";
}

// Installed and switched off, as the game's screen changes play without it.
void App::install_change_screen_effect(kolta::fw::ScreenSystem& system) {
    constexpr const char* path = "data/change_screen_effect/animation.a3d";
    if (!kolta::data_files().exists(path)) return;
    auto effect = std::make_shared<kolta::fw::ChangeScreenEffect>(system, path);
    effect->set_color(Fw::Color(0, 0, 0, 255), false);
    system.set_screen_change_effect(effect);
    effect->set_enabled(false);
}

GameLayerPanelImages App::game_layer_images(const TestScreenImages& images) {
    GameLayerPanelImages panel{images.sun, images.arrow, sample_image(kFlamePath), nullptr};
    auto frames = std::make_shared<kolta::fw::AnimationOptimizedData>();
    if (frames->load(kFlameAnimationPath)) panel.flame_frames = frames;
    return panel;
}

// From the packed data; drawn here when the pak lacks it.
std::shared_ptr<Fw::Image> App::sample_image(const std::string& path) {
    if (auto image = Fw::load_shared_image(path)) return image;
    auto drawn = make_sample_image(path);
    if (!drawn) return nullptr;
    auto image = std::make_shared<Fw::MemoryImage>();
    image->SetBits(drawn->bits.data(), drawn->width, drawn->height, true);
    return image;
}

}  // namespace kolta::verdane
