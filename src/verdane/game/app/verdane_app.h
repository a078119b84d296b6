#pragma once
// The farm game's application object: the engine's Quillmere3 application with the
// game's names, configuration, window and loop, its libraries, skins and music, the farm
// screen system with its drawn cursor, the callbacks run at shut-down and the close rule
// of survey mode. A plain start opens the main menu after the logos; the engine's sample
// scene ("debug/@start_level") and showcases ("debug/@play_samples") open the test
// screen and the engine's games instead. Main thread only.
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "fw_game/lw_engine/game/engine_app.h"
#include "kolta/fw/gui/skins/skin_startup.h"
#include "verdane/game/app/farm_host.h"

namespace Fw {
class CrashReportFlow;
class Image;
}
namespace kolta::fw {
class MusicPlayer;
class ScreenSystem;
}  // namespace kolta::fw

namespace kolta::verdane {

class CursorManager;
class FarmScreenSystem;
class ShutdownCallbacks;
class TestScreen;
struct GameLayerPanelImages;
struct TestScreenImages;

inline constexpr const char* kProductName = "Verdane2";
// The common database's file and the farm's keys merged over it as it is read.
inline constexpr const char* common_properties_file = "xml/properties.xml";
inline constexpr const char* farm_properties_file = "xml/farm_properties.xml";

class App : public fw_game::lw_engine::Quillmere3App, public FarmHost {
public:
    App();
    // The screen mode the player leaves the game in is the one it starts in next time.
    ~App() override;

    CursorManager& cursor_ctrl() { return *cursors_; }
    // The showcase's test screen; null outside the showcase.
    TestScreen* test_screen() const { return test_screen_.get(); }
    fw::MusicPlayer* music_player() override { return music_player_.get(); }
    FarmScreenSystem* farm_screen_system() const override;
    void set_focus_lost(bool lost) override { focus_lost_ = lost; }
    bool focus_lost() const override { return focus_lost_; }
    // Run at shut-down in ascending id order; an empty callback is refused.
    int add_shutdown_callback(std::function<void()> callback) override;
    void remove_shutdown_callback(int id) override;
    int drawing_width() const override { return GetWidth(); }
    int drawing_height() const override { return GetHeight(); }
    bool windowed() const override { return IsActuallyWindowed(); }
    void set_music_volume(float volume) override { SetMusicVolume(volume); }
    void set_sound_volume(float volume) override { SetSfxVolume(volume); }
    // The user configuration, with "options/@custom_cursor" to the cursor manager.
    void apply_user_options() override;
    void store_user_options() override;
    int frame_length() const override { return GetCurrentFrameLength(); }
    // "options/@custom_cursor" to the cursor manager.
    void apply_custom_cursor_option();
    // The engine's sample scene or showcases run in place of the main menu.
    bool engine_showcase() const { return engine_showcase_; }

    // The focus flag only: the game screen turns it into its pause.
    void LostFocus() override;
    // The cursor over everything drawn, then the frame.
    void Redraw() override;
    void DrawOwnPointer(Fw::Graphics& g, int x, int y) override;
    std::uint64_t OwnPointerKey() override;
    // Survey mode: the first close shows the survey alone, the next one ends it.
    bool can_close() override;
    bool HoldCloseRequest() override { return false; }
    // Once no screen is left and no screen command waits.
    bool is_finished() override;
    fw_game::gui::GameScreenSystem* create_game_screen_system() override;
    void ApplyCursor() override;

    void RegisterResourceLoaders() override;
    void on_application_configuration_loaded() override;
    void on_configuration_loaded() override;
    void InitHook() override;
    void Init() override;
    void ShutdownHook() override;
    void UpdateFrames() override;
    bool UpdateApp() override;

private:
    void start_music();
    void start_menu_music();
    void set_window_icon();
    static void log_publisher_files();
    static void install_change_screen_effect(fw::ScreenSystem& system);
    static GameLayerPanelImages game_layer_images(const TestScreenImages& images);
    static std::shared_ptr<Fw::Image> sample_image(const std::string& path);

    class CursorPort;
    std::unique_ptr<CursorPort> cursor_port_;
    std::unique_ptr<CursorManager> cursors_;
    bool focus_lost_ = false;
    bool survey_shown_ = false;
    bool engine_showcase_ = false;
    // The locations of "xml/init_locations.xml", whose property files the start registers.
    std::set<std::string> startup_locations_;
    bool system_cursor_hidden_ = false;
    std::unique_ptr<ShutdownCallbacks> shutdown_callbacks_;
    std::unique_ptr<TestScreen> test_screen_;
    fw::SkinStartup skin_startup_;
    std::unique_ptr<fw::MusicPlayer> music_player_;
    // The last crash's report while it is offered.
    std::unique_ptr<Fw::CrashReportFlow> crash_report_;
    // Why "xml.pak" did not mount (the constructor runs before the log is open).
    std::string xml_pak_error_;
};

}  // namespace kolta::verdane
