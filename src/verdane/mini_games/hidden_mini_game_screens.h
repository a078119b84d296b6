#pragma once
// The two screens of the farm's hidden-object mini game.
//
// LoadingHiddenMiniGameScreen opens when the farm starts (or resumes) a hidden-object mini
// game: it reads the settings at "root/mini_games/<name>" (common properties), fills the
// farm game's finish actions from "compleat_actions" (manager "mini_games"), and loads the
// game resources, the scenario "root/brevinor/scenario" and the start scene on a worker
// thread. Once the worker has ended and "deny_skip_anim" seconds have passed it closes;
// when it has left the stack it hands the game to the session, which shows the game on a
// HiddenMiniGameScreen. A game whose start scene cannot be prepared is logged and dropped:
// the farm's screen is back with nothing attached.
//
// Threads: the worker owns the new game and a resources object nobody else sees until it
// has been joined; the session's resources are installed on the main thread, after the
// join. The screen's destructor joins the worker.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "fw_game/lw_engine/game/game_screen.h"
#include "verdane/game/state/mini_game_screens.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::fw {
class FwPropertyHolder;
}
namespace kolta::fw::a3d {
class AnimationRender;
}
namespace kolta::fw_game {
class GameResources;
}

namespace kolta::verdane {

class GameSession;
class HiddenMiniGameGame;

inline constexpr const char* kLoadingHiddenMiniGameScreenName = "loading_hidden_mini_game_screen";
inline constexpr const char* kHiddenMiniGameScreenName = "hidden_mini_game_screen";

class LoadingHiddenMiniGameScreen : public VDBasicScreen {
public:
    // The stored game resumes where it was left; none starts the mini game afresh.
    LoadingHiddenMiniGameScreen(GameSession& session, const std::string& name,
                                std::shared_ptr<CompletionActions>& completion_actions,
                                std::shared_ptr<fw_game::logic::BaseGame> stored_game);
    // Waits for the worker.
    ~LoadingHiddenMiniGameScreen() override;

    // Counts the time, waits 10 ms for the worker, and closes once it has ended and the
    // minimum time has passed.
    void on_calculate() override;
    // Off the stack after closing itself: the game goes to the session (once).
    void on_popped() override;
    // The loading animation over the screen.
    void draw(Fw::Graphics* g) override;

    // Rebuilds the farm game's finish actions from a ";" list of action ids.
    void set_compleat_actions(const std::string& value);

    const std::string& name() const { return name_; }
    const std::string& start_scene() const { return start_scene_; }
    float deny_skip_anim() const { return deny_skip_anim_; }
    float elapsed() const { return elapsed_; }
    bool restored() const { return restored_; }
    bool load_failed() const { return load_failed_.load(); }
    // The worker has ended (and was joined).
    bool loaded() const { return !worker_.joinable() && worker_done_.load(); }
    bool handed_over() const { return handed_over_; }
    const std::shared_ptr<fw_game::logic::BaseGame>& game() const { return game_; }

    // Called by the worker; tests may replace the load (the default is load_game).
    using Loader = std::function<bool(LoadingHiddenMiniGameScreen& screen)>;
    static void set_loader_for_tests(Loader loader);
    // The worker's load: resources, then (not restored) scenario and start scene.
    bool load_game();

private:
    void hand_over();

    GameSession& session_;
    std::shared_ptr<CompletionActions>& completion_actions_;
    std::unique_ptr<fw::FwPropertyHolder> settings_;
    std::unique_ptr<fw::FwPropertyHolder> actions_;
    std::shared_ptr<fw_game::logic::BaseGame> game_;
    std::shared_ptr<fw_game::GameResources> resources_;
    bool install_resources_ = false;
    std::string name_;
    std::string start_scene_;
    std::atomic<bool> load_failed_{false};
    std::atomic<bool> worker_done_{false};
    bool restored_ = false;
    bool closing_ = false;
    bool handed_over_ = false;
    float deny_skip_anim_ = 0.0f;
    float elapsed_ = 0.0f;
    std::unique_ptr<fw::a3d::AnimationRender> animation_;
    std::thread worker_;
};

class HiddenMiniGameScreen : public fw_game::lw_engine::Quillmere3GameScreen {
public:
    explicit HiddenMiniGameScreen(fw_game::gui::GameScreenSystem& system);
    ~HiddenMiniGameScreen() override;

    // The resources loaded while the screen loads belong to "hidden_mg_" + the scene.
    void on_load() override;
    void on_unload() override;
    // The farm's game menu over the game.
    void open_game_menu() override;
    // The farm's interface panel (HiddenMiniGameInterfaceControl) for the game.
    std::shared_ptr<fw_game::lw_engine::BaseInterfaceControl> create_interface_control(
        fw_game::logic::BaseGame& game) override;

    // "hidden_mg_" and the current scene's name ("hidden_mg_" alone without a scene).
    std::string scene_group() const;

private:
    bool group_pushed_ = false;
};

// The engine's action kinds and loader of the farm's two custom actions, registered once
// for the process ("set_mark_to_vd" reads "mark_name"; "exit_to_vd" needs nothing).
void register_hidden_mini_game_actions();

}  // namespace kolta::verdane
