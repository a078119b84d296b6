#include <climits>
#include <cstdio>
#include <exception>

#include "framework/fw_app_base.h"
#include "framework/image_files/image_lib.h"
#include "framework/images/memory_image.h"
#include "framework/paks/pak_interface.h"
#include "framework/sound/music_interface.h"
#include "kolta/fw/music_player.h"
#include "kolta/fw/sound_facade.h"
#include "framework/widgets/widget_manager.h"
#include "fw_game/flat_xml_reader.h"
#include "fw_game/gui/app.h"
#include "fw_game/gui/game_screen_system.h"
#include "fw_game/lw_engine/registrations.h"
#include "kolta/config/app_config.h"
#include "kolta/config/config_keys.h"
#include "kolta/crash_dump.h"
#include "kolta/data_files.h"
#include "kolta/fw/a3d/registry.h"
#include "kolta/fw/animation_data.h"
#include "kolta/fw/gui/change_screen_effect.h"
#include "kolta/fw/gui/skin_startup.h"
#include "kolta/fw/gui/sys_fonts.h"
#include "kolta/log_channels.h"
#include "kolta/log_levels.h"
#include "platform/threads.h"
#include "properties/property_manager_selecter.h"
#include "resources/app.h"
#include "resources/app_paths.h"
#include "resources/app_version.h"
#include "resources/fw_media.h"
#include "verdane/animation_panel.h"
#include "verdane/buttons_panel.h"
#include "verdane/controls_panel.h"
#include "verdane/dialog_panel.h"
#include "verdane/engine_scenario.h"
#include "verdane/find_task_sample.h"
#include "verdane/mini_game_sample.h"
#include "verdane/path_panel.h"
#include "verdane/game_layer_panel.h"
#include "verdane/media_panels.h"
#include "verdane/panels_screen.h"
#include "verdane/patches_startup.h"
#include "verdane/registrations.h"
#include "verdane/sample_animations.h"
#include "verdane/sample_images.h"
#include "verdane/screens_panel.h"
#include "verdane/script_panel.h"
#include "verdane/design_startup.h"
#include "verdane/scripting_startup.h"
#include "verdane/skin_panel.h"
#include "verdane/dock_panel.h"
#include "verdane/logo_startup.h"
#include "verdane/test_screen.h"
#include "verdane/user_options.h"
#include "verdane/way_walk_game.h"
#include "verdane/widgets_panel.h"
#include "text_panel.h"

namespace {

constexpr const char* kProductName = "Verdane2";

kolta::fw::settings::ConfigKeys& keys() { return kolta::fw::settings::config_keys(); }

// The game's application object until the farm's classes stand on the studio's: the
// configuration, the window and the loop.
class VerdaneApp : public kolta::fw_game::gui::App {
public:
    VerdaneApp() {
        product_name_ = kProductName;
        registry_key_ = "Koltrane93\\Verdane2";
        title_ = L"Verdane 2";
        width_ = 1024;
        height_ = 768;
        variable_step_ = false;
        // The XML data is needed before the framework mounts "main.pak".
        // Without it the XML data is read from the folders beside the game, as the
        // framework does for a missing "main.pak".
        if (!GlobalPakInterface().MountPak(exe_folder_ + "/xml.pak"))
            kolta::channels::warning().stream() << "xml.pak: " << GlobalPakInterface().MountError() << '\n';
    }

    // The game's libraries register their classes and resource loaders once the
    // application's resource manager exists.
    void RegisterResourceLoaders() override {
        kolta::fw::App::RegisterResourceLoaders();
        kolta::fw::a3d::register_a3d(*this);
        add_shutdown_step([] { kolta::fw::sys_fonts().clear(); });
    }

    // Logging was switched off at start-up; the configuration may switch it on again.
    void on_application_configuration_loaded() override {
        if (keys().debug_need_log.get()) kolta::enable_log(7, INT_MAX);
        kolta::channels::information().stream() << "Verdane 2 version " << kolta::fw::app_version() << " build " << kolta::fw::app_build();
        log_publisher_files();
    }

    // The first window opens in the mode of the player's option; the language's layout
    // rectangles are known once the publisher file is read.
    void on_configuration_loaded() override {
        windowed_ = !kolta::verdane::full_screen_option();
        set_lang_properties_path("xml/" + language() + "/properties_" + language() + ".xml");
    }

    // The test screen stands in the window until the farm's screens arrive; it draws on
    // the screen image the widget manager has.
    void InitHook() override {
        // "main.pak" is mounted: the statistics run begins and patches replace its files.
        kolta::verdane::start_statistics(*this);
        kolta::verdane::mount_game_patches(*this);
        kolta::verdane::apply_user_options(*this);
        // Property files are written only in design mode without patches.
        if (!keys().debug_design_mode.get() || keys().game_use_patches.get())
            if (auto* selecter = kolta::fw::PropertyManagerSelecter::instance()) selecter->set_read_only();
        kolta::verdane::start_design_tools();
        kolta::verdane::start_scripting();
        kolta::fw_game::lw_engine::prepare_scene_engine();
        kolta::verdane::play_engine_scenario();
        kolta::verdane::TestScreenImages images{sample_image("images/test/checker.png"),
                                                sample_image("images/test/sun.png"),
                                                sample_image("images/test/arrow.png")};
        test_screen_ = kolta::verdane::MakeTestScreen(images);
        test_screen_->AddPanel(verdane_app::MakeTextPanel(kolta::verdane::test_screen_text(
            "text_panel", "paragraph", verdane_app::TextPanel::kDefaultParagraph)));
        test_screen_->AddPanel(std::make_unique<kolta::verdane::SoundPanel>());
        test_screen_->AddPanel(std::make_unique<kolta::verdane::VideoPanel>("video/clip.ivf"));
        test_screen_->AddPanel(kolta::verdane::MakeGameLayerPanel(game_layer_images(images)));
        test_screen_->AddPanel(kolta::verdane::MakeAnimationPanel(images.sun));
        test_screen_->AddPanel(std::make_unique<kolta::verdane::ControlsPanel>());
        test_screen_->AddPanel(std::make_unique<kolta::verdane::ScriptPanel>());
        // Designers get the panel's layers as a layered document in their own folder.
        test_screen_->AddPanel(kolta::verdane::MakePathPanel(
            sample_image(kolta::verdane::kPathPicturePath), images.sun,
            keys().debug_design_mode.get() ? kolta::fw::user_file_path("psd_scenes/test_path.psd") : std::string()));
        GetWidgetManager()->MarkAllDirty();
        start_music();
    }

    // The screen mode the player leaves the game in is the one it starts in next time.
    ~VerdaneApp() override {
        kolta::verdane::finish_statistics();
        // The panels screen holds the test screen's widget: it goes first.
        destroy_screen_system();
        kolta::verdane::stop_scripting();
        kolta::verdane::stop_design_tools();
        kolta::verdane::set_full_screen_option(!windowed_);
        // The panels hold skin values: they go before the skins.
        test_screen_.reset();
        kolta::fw::stop_skins(skin_startup_.design_mode);
    }


    // The skins and the find task sample need the property databases, which the studio's initialisation registers
    // after the framework's (and its InitHook).
    void Init() override {
        // Patch file actions left by the last run go before any pak is opened, once the
        // per-user folder is known.
        read_publisher_file();
        kolta::fw::set_path_postfix(company_name() + "/" + GetProductName() + "/" + publisher());
        kolta::verdane::apply_patch_actions();
        kolta::fw_game::gui::App::Init();
        if (IsShutDown()) return;
        skin_startup_ = kolta::fw::skin_startup_from_configuration(language(), width_, height_);
        kolta::fw::start_skins(GetResourceManager(), skin_startup_);
        // The find task's list panel reads the property databases and the skin's texts.
        kolta::verdane::play_find_task_sample();
        kolta::verdane::play_mini_game_sample();
        if (test_screen_) {
            test_screen_->AddPanel(std::make_unique<kolta::verdane::SkinPanel>());
            test_screen_->AddPanel(std::make_unique<kolta::verdane::ButtonsPanel>());
            test_screen_->AddPanel(std::make_unique<kolta::verdane::ScreensPanel>());
            test_screen_->AddPanel(std::make_unique<kolta::verdane::WidgetsPanel>(
                kolta::verdane::WidgetsPanelImages{sample_image(kolta::verdane::kSliderTrackPath),
                                                   sample_image(kolta::verdane::kSliderThumbPath)}));
            kolta::verdane::DialogPanel* dialog_panel = nullptr;
            if (auto dialogs = kolta::verdane::MakeDialogPanel()) {
                dialog_panel = dialogs.get();
                if (!test_screen_->AddPanel(std::move(dialogs))) dialog_panel = nullptr;
            }
            test_screen_->AddPanel(std::make_unique<kolta::verdane::DockPanel>());
            kolta::verdane::start_design_walk(*test_screen_, dialog_panel);
        }
        if (auto* system = dynamic_cast<kolta::fw_game::gui::GameScreenSystem*>(screen_system())) {
            kolta::verdane::start_way_walk_game(*system);
            install_change_screen_effect(*system);
            // The panels stand over the way-walk game's screen, which keeps running below.
            if (test_screen_) system->push_over(std::make_shared<kolta::verdane::PanelsScreen>(*test_screen_, width_, height_));
            if (skin_startup_.show_load_progress) kolta::verdane::push_logo_screen(*system);
        }
        kolta::verdane::report_design_tools();
    }

    void ShutdownHook() override {
        destroy_screen_system();
        // The animated cursor holds its animation resource, which must go before the
        // resources stop.
        SetCursorDrawer(kolta::fw_game::gui::cursor_number(kolta::verdane::kSampleCursorName), nullptr);
        music_player_.reset();
    }

    // The music player follows its play list once per update; a design-mode walk waits
    // for the dialog text it selects.
    void UpdateFrames() override {
        kolta::fw_game::gui::App::UpdateFrames();
        if (music_player_) music_player_->update();
        kolta::verdane::update_design_walk();
    }

    bool UpdateApp() override {
        const bool running = kolta::fw::App::UpdateApp();
        kolta::verdane::update_statistics();
        return running;
    }

private:
    // The play list plays in order, each track fading in and out, through the music player.
    void start_music() {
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
    static void log_publisher_files() {
        const std::string folder = kolta::fw::xml::FlatXmlReader("publisher/publisher.xml").get("path/@folder");
        const std::string language = kolta::fw::xml::FlatXmlReader("publisher/language_id.xml").get("language/@lang");
        kolta::channels::information().stream() << "Publisher folder \"" << folder << "\", language id \"" << language
                                                 << "\"\n";
    }

    // Installed and switched off, as the game's screen changes play without it.
    static void install_change_screen_effect(kolta::fw::ScreenSystem& system) {
        constexpr const char* path = "data/change_screen_effect/animation.a3d";
        if (!kolta::data_files().exists(path)) return;
        auto effect = std::make_shared<kolta::fw::ChangeScreenEffect>(system, path);
        effect->set_color(Fw::Color(0, 0, 0, 255), false);
        system.set_screen_change_effect(effect);
        effect->set_enabled(false);
    }

    static kolta::verdane::GameLayerPanelImages game_layer_images(const kolta::verdane::TestScreenImages& images) {
        kolta::verdane::GameLayerPanelImages panel{images.sun, images.arrow, sample_image(kolta::verdane::kFlamePath),
                                                   nullptr};
        auto frames = std::make_shared<kolta::fw::AnimationOptimizedData>();
        if (frames->load(kolta::verdane::kFlameAnimationPath)) panel.flame_frames = frames;
        return panel;
    }

    // From the packed data; drawn here when the pak lacks it.
    static std::shared_ptr<Fw::Image> sample_image(const std::string& path) {
        if (auto image = Fw::load_shared_image(path)) return image;
        auto drawn = kolta::verdane::make_sample_image(path);
        if (!drawn) return nullptr;
        auto image = std::make_shared<Fw::MemoryImage>();
        image->SetBits(drawn->bits.data(), drawn->width, drawn->height, true);
        return image;
    }

    std::unique_ptr<kolta::verdane::TestScreen> test_screen_;
    kolta::fw::SkinStartup skin_startup_;
    std::unique_ptr<kolta::fw::MusicPlayer> music_player_;
};

}  // namespace

int main(int argc, char** argv) {
    // A close asked for during start-up waits until the window can take it.
    platform::hold_termination_signals();
    std::printf("Verdane 2 version %s build %s\n", kolta::fw::app_version(), kolta::fw::app_build());
    std::fflush(stdout);
    Fw::SetProcessCommandLine(argc, argv);
    // Before anything is written: a second start must leave the running game's logs,
    // publisher file and settings alone.
    if (!Fw::FwAppBase::ClaimSingleInstance(kProductName)) {
        Fw::FwAppBase::TellSecondInstance("Verdane 2");
        return Fw::kSecondInstanceExitCode;
    }
    kolta::verdane::register_libraries();
    // One update step of 10 ms unless the configuration says otherwise.
    kolta::fw::set_app_dt_default(0.01f);
    // Every channel is off until the configuration says "debug/@need_log".
    kolta::disable_log(7, INT_MIN + 1);
    Fw::SetModuleProductVersion(kolta::fw::app_version());
    // A crash leaves a report next to the game, named after it, the version and a serial.
    kolta::prepare_crash_dump(kolta::fw::app_version());
    kolta::install_dump_filter();
    try {
        GlobalPakInterface();
        VerdaneApp app;
        app.Init();
        platform::release_termination_signals();
        app.Start();
    } catch (const Fw::ProcessExit& exit) {
        return exit.code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Verdane 2 stopped: %s\n", e.what());
        return 1;
    }
    return 0;
}
