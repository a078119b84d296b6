#pragma once
// Asks what to do with a game that has an autosave: start anew (after a yes-or-no
// question, since the autosave is overwritten), continue it, load one of its slots, or go
// back. The session pushes it over the main menu and learns the answer through the
// callback it gave, called exactly once after continue, back (or Escape) or yes to the
// question, and never after no or when the load screen took over. The screen starts
// nothing itself. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "verdane/screens/base/message_screen.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::verdane {

class GameSession;
class LoadGameScreen;
class ScreenBackGroundControl;
class ScreenHost;
class StaticTextSpotPropFarm;
class VDStringButton;

inline constexpr const char* kNewOrContinueGameScreenName = "new_or_continue_game_screen";

class NewOrContinueGameScreen : public VDBasicScreen {
public:
    // 0 new game, 1 continue, 2 back; 3 while there is no answer (never handed over).
    enum Result { new_game = 0, continue_game = 1, back = 2, none = 3 };
    using Callback = std::function<void(int result)>;
    // The load screen of a game's saved slots, made by the screen that provides it; until
    // one is set the load button is hidden. There is no running game to lose here, so the
    // screen it makes loads at the click, without its question.
    using LoadScreenFactory = std::function<std::shared_ptr<LoadGameScreen>(
        GameSession& session, const std::string& game_name, const std::string& challenge_name)>;
    static void set_load_screen_factory(LoadScreenFactory factory);

    // An empty callback is refused with std::invalid_argument before anything is built.
    NewOrContinueGameScreen(std::shared_ptr<ScreenHost> host, GameSession& session, Callback callback,
                            const std::string& game_name, const std::string& challenge_name);
    ~NewOrContinueGameScreen() override;

    void on_focus() override;
    void on_calculate() override;
    void on_escape() override { set_result(back); }

    // The buttons' actions.
    void ask_new_game();
    void set_result(int result);
    void open_load();
    void on_new_game_answer(MessageScreen::ButtonType answer);

    VDStringButton& new_game_button() { return *new_game_; }
    VDStringButton& continue_button() { return *continue_; }
    VDStringButton& load_button() { return *load_; }
    VDStringButton& return_button() { return *return_; }
    // The dialog's frame, in the middle of the window; its parts lie inside it.
    ScreenBackGroundControl& frame() { return *background_; }
    const std::shared_ptr<MessageScreen>& question() const { return question_; }

private:
    void deliver(int result);

    std::shared_ptr<ScreenHost> host_;
    GameSession& session_;
    std::unique_ptr<ScreenBackGroundControl> background_;
    int result_ = none;
    Callback callback_;
    std::unique_ptr<VDStringButton> new_game_;
    std::unique_ptr<VDStringButton> continue_;
    std::unique_ptr<VDStringButton> load_;
    std::unique_ptr<VDStringButton> return_;
    std::string game_name_;
    std::string challenge_name_;
    std::unique_ptr<StaticTextSpotPropFarm> text_;
    std::shared_ptr<MessageScreen> question_;
    bool confirmed_ = false;
    bool delivered_ = false;
    std::shared_ptr<LoadGameScreen> load_screen_;
};

}  // namespace kolta::verdane
