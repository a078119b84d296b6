#pragma once
// The GUI's screen: an entry of the screen stack that owns its root screen control
// (built from the screen's skin path) and a screen-effect control, loads the screen's
// resources, shows a loading screen while its resource groups load, activates its root
// control when they are ready, and plays its open and close effects. The hooks after
// the stack's are empty here; the game's screens fill them in. Main thread only.
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"
#include "kolta/screens/screen_system.h"

namespace Fw {
class Graphics;
}

namespace kolta::fw {

class GrmLoadingScreen;
class ScreenControl;
class ScreenEffect;
class ScreenEffectControl;
struct BasicScreen_Impl_;

class BasicScreen : public screens::Screen {
public:
    // No skin path: a root control with an empty path, no resources.
    BasicScreen();
    // Loads the path's resource group into the main skin; a failure throws and no screen
    // is built. The system is not kept: the screen learns it when pushed.
    BasicScreen(screens::ScreenSystem* system, const std::string& skin_path);
    // The given control becomes the root control (it may be null: see control()).
    BasicScreen(screens::ScreenSystem* system, const std::string& skin_path, std::unique_ptr<ScreenControl> control);
    ~BasicScreen() override;

    // Collects the resource groups and waits for them, through a loading screen when
    // there are any; then on_resources_ready.
    void on_load() override;
    void on_unload() override;
    void on_pushed() override;
    void on_popped() override;
    void on_activate() override;
    void on_deactivate() override;
    // Cursor 0; the root control centred when the screen was pushed over another.
    void on_focus() override;
    void on_unfocus() override {}
    // Steps the open and close effects.
    void on_calculate() override;

    // Before the screen system adds the root control's widget.
    virtual void before_show() {}
    // After the root control's widget is added: starts the open effect.
    virtual void open();
    // After the root control's widget is removed.
    virtual void after_hide() {}
    // Places the root control; for every screen on the stack when the window is made.
    virtual void place_control();
    virtual void on_resources_ready();
    virtual std::shared_ptr<GrmLoadingScreen> make_loading_screen();
    virtual void collect_resource_groups(std::set<std::string>& groups);
    virtual void on_escape() {}
    virtual void on_enter() {}
    // Any other key pressed while the screen is on top and no control took it.
    virtual void on_key_press(int32_t key) {}
    virtual void on_select_press() {}
    // The same press with its point (a screen that hit-tests it need not trust the last
    // pointer move it saw); by default on_select_press.
    virtual void on_select_press_at(const math::Point2<int>&) { on_select_press(); }
    // After the root control has drawn its background.
    virtual void draw(Fw::Graphics* g) {}
    virtual void on_mouse_move(int x, int y) {}
    // Effects are owned by whoever makes them; the screen keeps them while they run.
    virtual ScreenEffect* make_open_effect() { return nullptr; }
    virtual void on_opened() {}
    virtual ScreenEffect* make_close_effect() { return nullptr; }
    virtual void on_closed() {}

    // Throws "There is no control installed." without a root control.
    ScreenControl& control() const;
    bool has_control() const;
    const std::string& get_skin_path() const;
    screens::ScreenSystem* screen_system() const { return system(); }
    math::Dimensions2<int> control_dimensions() const;
    void set_control_visible(bool visible);
    void hide_control() { set_control_visible(false); }
    // Starts the close effect, which pops the screen when it ends; without one, pops
    // the screen when pop_now is set.
    void close(bool pop_now);
    // Makes the group current at once while the screen is on a stack, else when pushed.
    void set_resource_group(const std::string& name);
    const std::string& resource_group() const;
    bool is_effect_shown() const;
    ScreenEffectControl& effect_control() const;

private:
    void show_effect_control(ScreenEffect* effect);
    void hide_effect_control(ScreenEffect* effect);

    std::unique_ptr<BasicScreen_Impl_> impl_;
};

}  // namespace kolta::fw
