#pragma once
// The game's application object: the engine's Quillmere3 application with the game's
// configuration, window and loop, its libraries, skins, samples and music, and the test
// screen that stands in the window until the farm's screens arrive. Main thread only.
#include <memory>
#include <string>

#include "fw_game/lw_engine/game/engine_app.h"
#include "kolta/fw/gui/skin_startup.h"

namespace Fw {
class CrashReportFlow;
class Image;
}
namespace kolta::fw {
class MusicPlayer;
class ScreenSystem;
}  // namespace kolta::fw

namespace kolta::verdane {

class TestScreen;
struct GameLayerPanelImages;
struct TestScreenImages;

inline constexpr const char* kProductName = "Verdane2";

class VerdaneApp : public fw_game::lw_engine::Quillmere3App {
public:
    VerdaneApp();
    // The screen mode the player leaves the game in is the one it starts in next time.
    ~VerdaneApp() override;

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
    static void log_publisher_files();
    static void install_change_screen_effect(fw::ScreenSystem& system);
    static GameLayerPanelImages game_layer_images(const TestScreenImages& images);
    static std::shared_ptr<Fw::Image> sample_image(const std::string& path);

    std::unique_ptr<TestScreen> test_screen_;
    fw::SkinStartup skin_startup_;
    std::unique_ptr<fw::MusicPlayer> music_player_;
    // The last crash's report while it is offered.
    std::unique_ptr<Fw::CrashReportFlow> crash_report_;
    // Why "xml.pak" did not mount (the constructor runs before the log is open).
    std::string xml_pak_error_;
};

}  // namespace kolta::verdane
