#pragma once
// The interface panel of the engine's game screen: the interface's background picture,
// the menu button a variant makes (create_menu_button; none here), whose click asks the
// game screen for its game menu, and the scripted "show_interface" and "hide_interface",
// which slide the whole interface layer out of view and back (or switch it at once). A
// change that comes while another slides completes the running one first. Main thread
// only.
#include <cstdint>
#include <memory>
#include <string>

#include "fw_game/lw_engine/game/game_screen.h"
#include "kolta/fw/gui/controls/control_visibility_change_effect.h"
#include "kolta/math/point2.h"

namespace Fw {
class Image;
}

namespace kolta::fw {
class BasicButton;
class FwPropertyHolder;
}  // namespace kolta::fw

namespace kolta::fw_game::logic {
class ActionDispatcher;
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

// Slides a picture of the controlled layer: a show rises from `distance` pixels below its
// place, a hide sinks by `distance`, both at `speed` pixels per second. A speed or a
// distance of 0 or less completes the change at once.
class ShowHideInterfaceEffect : public fw::ControlVisibilityChangeEffect {
public:
    ShowHideInterfaceEffect(float speed, float distance) : speed_(speed), distance_(distance) {}

    void draw(Fw::Graphics* g) override;
    void update(float seconds) override;
    bool is_finished() override;
    // Captures the layer once per change.
    void on_started() override;

    float offset() const { return offset_; }
    float speed() const { return speed_; }
    float distance() const { return distance_; }
    // Where the picture is drawn now: distance - offset for a show, offset for a hide.
    int drawn_y() const;

private:
    std::shared_ptr<Fw::Image> picture_;
    float speed_;
    float distance_;
    float offset_ = 0;
};

class InterfaceControl : public BaseInterfaceControl {
public:
    static constexpr const char* settings_path = "root/gui/interface";

    InterfaceControl();
    ~InterfaceControl() override;

    void on_draw(Fw::Graphics* g) override;
    virtual std::shared_ptr<fw::ControlVisibilityChangeEffect> create_show_hide_effect();

    // Shows or hides the interface layer (this panel's parent).
    void show_interface(bool show, bool instantly);
    // Builds the panel's contents, each time the panel is given a game (or none): with a
    // game, the menu button from create_menu_button, a child of the panel, whose click
    // dispatches "want_game_menu"; without one, no menu button.
    virtual void build();
    // The menu button of a variant; none here.
    virtual std::shared_ptr<fw::BasicButton> create_menu_button();
    const std::shared_ptr<fw::BasicButton>& menu_button() const { return menu_button_; }
    const std::string& background_name() const { return background_name_; }
    math::Point2<int> background_offset() const { return background_offset_; }

protected:
    // The game was set or cleared: the background is reloaded from its resources, the
    // actions are followed on its dispatcher, its saved interface state is replayed and
    // the panel is built.
    void on_game_set() override;

private:
    void handle_action(const logic::BaseAction& action);
    logic::ActionDispatcher* dispatcher() const;

    std::shared_ptr<Fw::Image> background_;
    std::string background_name_;
    math::Point2<int> background_offset_{0, 0};
    std::unique_ptr<fw::FwPropertyHolder> holder_;
    std::shared_ptr<logic::ActionSubscriptions> subscriptions_;
    std::shared_ptr<fw::BasicButton> menu_button_;
};

}  // namespace kolta::fw_game::lw_engine
