#pragma once
// The screen on which the engine's game is played: the game screen of the game layer
// plus the game's keyboard commands (the menu on Escape, the developer keys), the pause
// while a newly attached scene's resources load (a loader thread walks them, a progress
// renderable shows how far the group resource manager is, the heads-up layer is hidden),
// show and freeze counters of the control layers, the game menu and options screens, and
// the camera effect that lets the heads-up control rise from a taken object.
//
// Threads: everything runs on the main thread except the loader thread of a loading
// pause, which shares with it only the scene's resources object and an atomic stop flag;
// it is joined when the pause ends and when the screen goes.
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "fw_game/gui/base_game_screen.h"
#include "fw_game/logic/action_dispatcher.h"
#include "kolta/fw/gui/controls/control.h"

namespace kolta::fw_game::logic {
class ActionSubscriptions;
class BaseGame;
class BaseGameSession;
class BaseScene;
class BaseSceneObject;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class CreateInputMaskControl;
class GameMenuScreen;
class LoadingProgressRenderable;
class OptionsScreen;
class RenderablesHolder;
class SceneResourcesObject;

// The action that asks the game screen for its game menu (as the Escape key does).
const logic::ActionType& want_game_menu_action();

// The game's heads-up control (a control, so its lifetime can be watched): it learns its
// game through set_game.
class BaseInterfaceControl : public fw::Control {
public:
    BaseInterfaceControl() = default;
    void set_game(logic::BaseGame* game) {
        game_ = game;
        on_game_set();
    }
    logic::BaseGame* game() const { return game_; }

protected:
    virtual void on_game_set() = 0;

private:
    logic::BaseGame* game_ = nullptr;
};

class BrevinorGameScreen : public gui::BaseGameScreen {
public:
    // Takes every key press and runs the game's key table on it.
    class InputHandler : public fw::Control {
    public:
        explicit InputHandler(BrevinorGameScreen& screen) : screen_(&screen) {}
        fw::VotingResult catch_event(const fw::events::Event& event) override;
        fw::HandlingResult process_event(const fw::events::Event& event) override;

    private:
        BrevinorGameScreen* screen_;
    };

    // The screen's layout and skin path: the whole window; the common skin may give it a
    // grey look while covered.
    static constexpr const char* skin_path = "root/engine_game_screen";

    explicit BrevinorGameScreen(gui::GameScreenSystem& system);
    // Ends a running loading pause (its thread is joined).
    ~BrevinorGameScreen() override;

    void attach(gui::GameScreenSystem& system) override;
    void detach() override;
    void on_calculate() override;
    // Back on top (the screens pushed over it do not deactivate it): reads the result
    // of the game menu that was open (options or save and exit).
    void on_focus() override;
    std::shared_ptr<fw::GrmLoadingScreen> make_loading_screen() override;

    // None until the engine has its heads-up control.
    virtual std::shared_ptr<BaseInterfaceControl> create_interface_control(logic::BaseGame& game);
    virtual void open_game_menu();

    // A key press with its modifiers, as the input handler hands it on; false when the
    // key did nothing.
    bool press_key(int key, bool ctrl, bool alt);

    bool is_loading() const { return loading_renderable_ != nullptr; }
    // Missing entries count 0.
    int layer_show_count(int layer) const;
    int layer_freeze_count(int layer) const;
    // The control of a control layer: 0 the lower render layer, 1 the controls layer
    // (the heads-up layer), 2 the upper render layer; none for others.
    fw::Control* layer_control(int layer);
    const std::shared_ptr<GameMenuScreen>& game_menu() const { return game_menu_; }
    const std::shared_ptr<OptionsScreen>& options_screen() const { return options_screen_; }
    const std::shared_ptr<BaseInterfaceControl>& interface_control() const { return interface_control_; }
    const std::shared_ptr<LoadingProgressRenderable>& loading_renderable() const { return loading_renderable_; }
    bool menu_requested() const { return menu_requested_; }
    InputHandler& key_handler() { return *input_handler_; }
    // Design mode: the click-mask editor "create_input_mask" opened, until it is done.
    const std::shared_ptr<CreateInputMaskControl>& input_mask_editor() const { return input_mask_editor_; }

protected:
    logic::BaseGameSession* session() const;

private:
    struct Loader {
        std::shared_ptr<SceneResourcesObject> resources;
        std::atomic<bool> stop{false};
    };

    void on_action(const logic::BaseAction& action);
    void dispatch(const logic::BaseAction& action);
    void start_loading(const std::shared_ptr<logic::BaseScene>& scene);
    void finish_loading();
    void take_camera(const std::shared_ptr<logic::BaseSceneObject>& object);
    void change_layer_count(std::map<int, int>& counts, int layer, int step, bool freeze);
    void add_interface_control(logic::BaseGame& game);
    void drop_interface_control();
    void push_menu();

    std::shared_ptr<InputHandler> input_handler_;
    std::shared_ptr<BaseInterfaceControl> interface_control_;
    std::shared_ptr<SceneResourcesObject> loading_resources_;
    std::shared_ptr<LoadingProgressRenderable> loading_renderable_;
    std::map<int, int> layer_show_counts_;
    std::map<int, int> layer_freeze_counts_;
    std::shared_ptr<GameMenuScreen> game_menu_;
    std::shared_ptr<OptionsScreen> options_screen_;
    bool menu_requested_ = false;
    std::shared_ptr<Loader> loader_;
    std::thread loader_thread_;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions_;
    std::unique_ptr<RenderablesHolder> renderables_;
    std::shared_ptr<CreateInputMaskControl> input_mask_editor_;
};

// The Quillmere3 variant also starts the session's "game" music at the first frame
// without a loading pause.
class Quillmere3GameScreen : public BrevinorGameScreen {
public:
    using BrevinorGameScreen::BrevinorGameScreen;

    void on_calculate() override;
    // The interface panel with its background and its sliding show and hide.
    std::shared_ptr<BaseInterfaceControl> create_interface_control(logic::BaseGame& game) override;
    virtual bool wants_music() const { return true; }
    virtual bool may_start_music() const { return !is_loading(); }
    bool music_pending() const { return music_pending_; }

private:
    bool music_pending_ = true;
};

}  // namespace kolta::fw_game::lw_engine
