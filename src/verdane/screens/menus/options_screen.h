#pragma once
// The player's options: music and sound volume on two sliders, full screen, the custom
// cursor and the game warnings on three check buttons, and the ways to the credits and
// the patches list. The settings live in the user configuration; the screen reads them
// when built and writes them whenever it applies, applying them to the running game at
// once. Every way out applies first, except the credits, which replace the screen. A
// slider changes the running volume at once and plays a sample so the player hears it.
// Main thread only.
#include <map>
#include <memory>
#include <string>

#include "verdane/screens/base/push_screen_effects.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace Fw {
class Image;
}
namespace kolta::fw {
class ImageCheckButton;
class PropertyControlHolder;
class Slidebar;
class StaticImage;
}  // namespace kolta::fw

namespace kolta::verdane {

class ScreenBackGroundControl;
class ScreenHost;
class StaticTextSpotPropFarm;
class VDStringButton;

inline constexpr const char* kOptionsScreenName = "options_screen";

class OptionsScreen : public VDBasicScreen {
public:
    static constexpr float kEffectTime = 0.2f;

    explicit OptionsScreen(std::shared_ptr<ScreenHost> host);
    ~OptionsScreen() override;

    // The five settings the controls show go to the user configuration, and the
    // configuration to the game.
    void apply();
    // OK, Escape and Enter: apply and close, while OK is enabled.
    void accept();
    // Pops this screen unapplied and pushes the credits in its place.
    void open_credits();
    void open_patches();
    void on_music_slider(float value);
    void on_sound_slider(float value);

    void on_escape() override { accept(); }
    void on_enter() override { accept(); }
    fw::ScreenEffect* make_open_effect() override { return nullptr; }
    fw::ScreenEffect* make_close_effect() override;

    fw::Slidebar& music_slider() { return *music_slider_; }
    fw::Slidebar& sound_slider() { return *sound_slider_; }
    fw::ImageCheckButton& fullscreen_check() { return *fullscreen_check_; }
    fw::ImageCheckButton& custom_cursor_check() { return *custom_cursor_check_; }
    fw::ImageCheckButton& game_warnings_check() { return *game_warnings_check_; }
    VDStringButton& ok_button() { return *ok_button_; }

private:
    std::shared_ptr<ScreenHost> host_;
    int music_volume_ = 0;
    int sound_volume_ = 0;
    bool full_screen_ = false;
    bool acceleration_ = false;
    bool custom_cursor_ = false;
    bool game_warnings_ = false;
    std::unique_ptr<ScreenBackGroundControl> background_;
    std::unique_ptr<fw::StaticImage> sound_back_image_;
    std::unique_ptr<fw::StaticImage> music_back_image_;
    std::unique_ptr<fw::ImageCheckButton> fullscreen_check_, custom_cursor_check_, game_warnings_check_;
    std::unique_ptr<VDStringButton> ok_button_, credits_button_, patches_button_;
    int slider_music_ = -1;
    int slider_sound_ = -1;
    std::unique_ptr<StaticTextSpotPropFarm> music_label_, sound_label_, fullscreen_label_, custom_cursor_label_,
        game_warnings_label_;
    FaderPushScreenEffect effect_;
    std::unique_ptr<fw::PropertyControlHolder> fullscreen_holder_, custom_cursor_holder_, game_warnings_holder_;
    std::unique_ptr<fw::StaticImage> title_image_;
    std::unique_ptr<StaticTextSpotPropFarm> title_text_;
    std::map<std::string, std::shared_ptr<Fw::Image>> check_images_;
    std::shared_ptr<Fw::Image> thumb_image_;
    std::unique_ptr<fw::Slidebar> music_slider_, sound_slider_;
};

}  // namespace kolta::verdane
