#pragma once
// The root control of every screen. It draws the screen's background (a 3-D animation
// or an image from the skins), ends input handling for its screen (it votes for every
// event; on the top screen it passes a select press, Enter and Escape that no control
// handled to the screen's hooks), dims the screens below an overlay, posts heat-map
// points of clicks to the usage statistics, and keeps an optional inactive-screen drawer.
#include <functional>
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/control.h"

namespace kolta::fw {

class BasicScreen;

class ScreenControl : public Control {
public:
    // Binds "position" and "dimensions" at the screen's skin path.
    ScreenControl(const std::string& path, BasicScreen* screen);
    ~ScreenControl() override;

    VotingResult catch_event(const events::Event& event) override;
    HandlingResult process_event(const events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;
    // Activates the children, then loads the background again.
    void on_activate() override;
    void on_mouse_move(int x, int y) override;

    const std::string& get_path() const;
    BasicScreen* screen() const;
    std::shared_ptr<Fw::Image>& background_image();
    std::shared_ptr<a3d::AnimationRender>& background_animation();
    // Stores the path and loads the background.
    void set_path(const std::string& path);
    void load_background();
    void set_background_image(std::shared_ptr<Fw::Image> image);
    // An empty location turns heat-map posts off.
    void set_heatmap(const std::string& group, const std::string& location);
    // True centres the control on the screen dimensions.
    void set_centered(bool centered);
    bool is_centered() const;
    void set_dims_lower_screens(bool dims);
    bool dims_lower_screens() const;
    void disable_dims_lower_screens() { set_dims_lower_screens(false); }
    void show_inactive_drawer();
    void hide_inactive_drawer();
    const std::shared_ptr<Control>& inactive_drawer() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

// Makes the grey drawer of a covered screen, or none when the common skin does not ask
// for one at the screen's path; none until the inactive-screen drawer is installed.
using InactiveDrawerFactory = std::function<std::shared_ptr<Control>(ScreenControl& control)>;
void set_inactive_drawer_factory(InactiveDrawerFactory factory);

}  // namespace kolta::fw
