#pragma once
// The screen that shows the running game: three render-layer controls and an interface
// control, put over the application's widgets in the order below-interface layer,
// interface, above-interface layer, top layer. The game puts its controls on the first
// three (the control layers, chosen by index 0, 1 and any other value) through the
// session's "attach_control" action, and shows, hides, freezes and thaws each as a whole.
// Main thread only.
#include <cstdint>
#include <memory>

#include "framework/widgets/widget.h"
#include "fw_game/gui/render_layer_control.h"
#include "kolta/screens/screen_system.h"

namespace kolta::fw_game::logic {
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::gui {

class GameScreenSystem;

class BaseGameScreen : public screens::Screen {
public:
    explicit BaseGameScreen(GameScreenSystem& system);
    ~BaseGameScreen() override;

    // After the screen system pushed the screen: the controls go over the application's
    // widgets and the screen answers the session's "attach_control".
    virtual void attach(GameScreenSystem& system);
    // Before the screen system pops the screen.
    virtual void detach();
    bool is_attached() const { return attached_; }

    // The system on whose stack the screen was pushed; none before the first push.
    GameScreenSystem* screen_system() const;
    void show_control_layer(int32_t index, bool shown);
    void freeze_control_layer(int32_t index, bool frozen);
    // 0 below the interface, 1 the interface, any other value above it.
    Fw::Widget& control_layer(int32_t index);

    RenderLayerControl& below_interface() { return below_; }
    Fw::Widget& interface_control() { return interface_; }
    RenderLayerControl& above_interface() { return above_; }
    RenderLayerControl& top_layer() { return top_; }

    // Time for the layers, unless the game is paused.
    void on_calculate() override;

private:
    void on_session_action(const logic::BaseAction& action);

    GameScreenSystem* creator_;
    RenderLayerControl below_;
    Fw::Widget interface_;
    RenderLayerControl above_;
    RenderLayerControl top_;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions_;
    bool attached_ = false;
};

}  // namespace kolta::fw_game::gui
