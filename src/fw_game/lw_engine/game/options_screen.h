#pragma once
// The engine's options dialog: sound-effects and music volume slide bars and a custom-
// cursor check box that act at once, full-screen and wide-screen check boxes that act on
// OK, an OK and a Cancel button. OK (or Enter) stores what changed and applies the
// display and cursor options; Cancel (or Escape) takes back the live volume and cursor
// changes. Either closes the screen. The options live in the user configuration
// ("options/@full_screen", "@wide_screen", "@custom_cursor", "@sfx_volume",
// "@music_volume"). Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/lw_engine/game/game_menu_screen.h"

namespace kolta::fw {
class FwPropertyHolder;
class ImageCheckButton;
class PropertyControlHolder;
class Slidebar;
}  // namespace kolta::fw

namespace kolta::fw_game::lw_engine {

class OptionsScreen : public EngineWindowScreen {
public:
    // What the screen does to the application; tests replace it.
    struct Display {
        std::function<bool()> windowed;
        std::function<void(bool windowed)> switch_mode;
        std::function<void(bool enabled)> set_custom_cursors;
        std::function<void(int percent)> set_sfx_volume;
        std::function<void(int percent)> set_music_volume;
    };
    // The application's, or nothing without one.
    static Display application_display();

    explicit OptionsScreen(gui::GameScreenSystem& system, Display display = application_display());
    ~OptionsScreen() override;

    void on_escape() override { cancel(); }
    void on_enter() override { apply(); }

    void on_sfx_slider(int percent);
    void on_music_slider(int percent);
    void on_custom_cursor(bool enabled);
    bool is_changed() const;
    void apply();
    void cancel();

    fw::Slidebar& sfx_slider() const { return *sliders_[0]; }
    fw::Slidebar& music_slider() const { return *sliders_[1]; }
    fw::ImageCheckButton& full_screen_box() const { return *boxes_[0]; }
    fw::ImageCheckButton& wide_screen_box() const { return *boxes_[1]; }
    fw::ImageCheckButton& custom_cursor_box() const { return *boxes_[2]; }
    const std::vector<std::shared_ptr<WindowButton>>& buttons() const { return buttons_; }

private:
    void make_check_boxes();
    void make_sliders();

    Display display_;
    std::vector<std::shared_ptr<fw::ImageCheckButton>> boxes_;
    std::vector<std::unique_ptr<fw::PropertyControlHolder>> box_holders_;
    std::vector<std::unique_ptr<fw::Slidebar>> sliders_;
    std::vector<std::unique_ptr<fw::FwPropertyHolder>> slider_holders_;
    std::vector<std::shared_ptr<WindowButton>> buttons_;
};

}  // namespace kolta::fw_game::lw_engine
