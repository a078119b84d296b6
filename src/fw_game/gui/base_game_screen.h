#pragma once
// The screen on which a game is played: a BasicScreen whose root control carries, from
// the bottom up, an input control that forwards cursor input to the game's input
// handlers, render layer 0, the controls layer that holds the controls the game attaches,
// and render layers 1 and 2. The game reaches it only through session actions
// ("add_renderable", "attach_control", "attach_input_handler", "detach_input_handler"),
// which it answers while attached. Main thread only: actions of the scene engine's
// loading thread are posted and arrive on the main thread.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/gui/render_layer_control.h"
#include "kolta/fw/gui/screens/basic_screen.h"
#include "kolta/fw/gui/controls/control.h"

namespace kolta::fw_game::logic {
class ActionSubscriptions;
class BaseInputHandler;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::gui {

class GameScreenSystem;

class BaseGameScreen : public fw::BasicScreen {
public:
    // Forwards cursor moves, presses and releases to the input handlers while the
    // session's game runs; it never handles an event, so every other control gets it too.
    class InputHandler : public fw::Control {
    public:
        explicit InputHandler(BaseGameScreen& screen) : screen_(&screen) {}
        fw::VotingResult catch_event(const fw::events::Event& event) override;
        fw::HandlingResult process_event(const fw::events::Event& event) override;

        math::Point2<int> cursor() const { return {cursor_x_, cursor_y_}; }
        std::vector<logic::BaseInputHandler*>& handlers() { return handlers_; }

    private:
        void move_all(bool processed);

        BaseGameScreen* screen_;
        int cursor_x_ = 0;
        int cursor_y_ = 0;
        std::vector<logic::BaseInputHandler*> handlers_;
    };

    explicit BaseGameScreen(GameScreenSystem& system);
    // A screen with a skin path: the common skin's settings at the path apply (its grey
    // look while another screen covers it).
    BaseGameScreen(GameScreenSystem& system, const std::string& skin_path);
    ~BaseGameScreen() override;

    // After the screen system pushed the screen: the five controls go onto the root
    // control, sized to the window, and the screen subscribes to the session's actions.
    virtual void attach(GameScreenSystem& system);
    // Unsubscribes and takes the five controls off the root control.
    virtual void detach();
    bool is_attached() const { return subscriptions_ != nullptr; }

    // The open and close effects; then, unless the game is paused, the frame time for
    // the layers (layers 0 and 1 only while enabled).
    void on_calculate() override;

    // Layer 0 into render layer 0, 1 the controls layer, any other value render layer 1;
    // the target's children with an order value are kept sorted by it.
    void attach_control(fw::Control& control, int layer, int order);
    void set_layer_min_deep_level(int render_control, int layer, int level);

    GameScreenSystem* game_screen_system() const { return creator_; }
    InputHandler& input_control() { return *input_control_; }
    // 0, 1 or 2; anything else gives none.
    RenderLayerControl* render_layer(int index);
    fw::Control& controls_layer() { return controls_layer_; }

private:
    void on_action(const logic::BaseAction& action);
    void reorder(fw::Control& target);

    GameScreenSystem* creator_;
    std::shared_ptr<InputHandler> input_control_;
    RenderLayerControl render_layer_0_;
    fw::Control controls_layer_;
    RenderLayerControl render_layer_1_;
    RenderLayerControl render_layer_2_;
    std::map<fw::Control*, std::map<fw::Control*, int>> control_order_;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions_;
};

}  // namespace kolta::fw_game::gui
