#pragma once
// The screen of a plain mini game: the game's control (the fly-catcher for "flycathcer",
// the kit's debug control with its "Complete" and "Leave" buttons for any other name)
// over the whole window, with a skip button whose charge fills over "skip_time" seconds
// of play (not while the game menu lies over it), told in words beside the button where
// the language's layout places them ("/skip_words"). The running game keeps what has
// charged until the game ends, and saves it: a screen built again for the same game, after
// a load or after the player left it, goes on from there.
// When the game ends solved (or skipped), its "compleat_actions" run once, the profile
// records it (unless skipped) and the screen stays kWonSeconds more, so that the player
// sees the game end, before it removes itself; a left game runs nothing and goes at once.
// Escape opens the game menu over the game, which waits meanwhile; the menu's Exit leaves
// the game unfinished, and the running game keeps it as open, so that a save asks for it
// again. The log gets one line when the game ends.
// Settings and layout live under "root/mini_games/<name>" in the property manager
// "mini_games". Main thread only.
#include <memory>
#include <string>

#include "verdane/quests/action_list.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::fw {
class FwPropertyHolder;
}
namespace kolta::fw::mini_games {
class BaseMiniGameControl;
}

namespace kolta::verdane {

class MiniGameCallback;
class ScreenHost;
class VDStaticTextMarkup;
class VDProgressA3DButtonSpot;
class VDUniversalSpotButton;

inline constexpr const char* kMiniGamesManagerId = "mini_games";
inline constexpr const char* kFlyCatcherName = "flycathcer";

class MiniGameScreen : public VDBasicScreen {
public:
    static constexpr float kDefaultSkipTime = 300.0f;
    // How long a solved game stays on show.
    static constexpr float kWonSeconds = 2.0f;

    MiniGameScreen(std::shared_ptr<ScreenHost> host, const std::string& name);
    ~MiniGameScreen() override;

    // The skip button's click: nothing until the charge is full; then the game ends solved,
    // the game gets the mark "<name>_skipped" and the profile is left as it is.
    void skip();
    // Rebuilds the completion actions from a ";" list of action names.
    void set_compleat_actions(const std::string& value);
    // Ends the game once its callback reports it solved or left.
    void on_calculate() override;
    void on_focus() override;
    void on_unload() override;
    // The game menu over the game (once).
    void on_escape() override;

    const std::string& name() const { return name_; }
    fw::mini_games::BaseMiniGameControl& mini_game() const { return *control_; }
    MiniGameCallback& callback() const { return *callback_; }
    VDUniversalSpotButton& skip_button() const { return *skip_button_; }
    VDProgressA3DButtonSpot& skip_charge() const { return *skip_charge_; }
    bool skip_usable() const;
    bool finished() const { return finished_; }
    // The game menu opened by Escape, while it is open.
    const std::shared_ptr<VDBasicScreen>& game_menu() const { return game_menu_; }
    bool skipped() const { return skipped_; }
    float skip_time() const { return skip_time_; }
    // Seconds the skip has charged, of the seconds it needs (0: usable at once).
    float skip_charged() const { return charged_; }
    float skip_total() const { return skip_total_; }
    // The words on the charge, where the layout places them; else null.
    VDStaticTextMarkup* skip_words() const { return skip_words_.get(); }
    const fw::ActionList& completion_actions() const { return completion_actions_; }

private:
    void unload_group();
    void charge_skip();
    void update_skip_words();

    std::shared_ptr<ScreenHost> host_;
    std::string name_;
    std::unique_ptr<fw::FwPropertyHolder> config_;
    std::unique_ptr<fw::FwPropertyHolder> actions_config_;
    std::shared_ptr<MiniGameCallback> callback_;
    std::shared_ptr<fw::mini_games::BaseMiniGameControl> control_;
    std::unique_ptr<VDUniversalSpotButton> skip_button_;
    std::shared_ptr<VDProgressA3DButtonSpot> skip_charge_;
    fw::ActionList completion_actions_;
    bool finished_ = false;
    // Seconds a solved game is still shown; below 0 until it is solved.
    float won_left_ = -1.0f;
    float skip_time_ = kDefaultSkipTime;
    float skip_total_ = 0.0f;
    float charged_ = 0.0f;
    std::unique_ptr<VDStaticTextMarkup> skip_words_;
    // The whole seconds the words last told; -1 before the first.
    int words_seconds_ = -1;
    bool skipped_ = false;
    bool group_unloaded_ = false;
    std::shared_ptr<VDBasicScreen> game_menu_;
};

// The control a mini game's name gets: the fly-catcher for "flycathcer" exactly, the kit's
// debug control for any other name.
std::shared_ptr<fw::mini_games::BaseMiniGameControl> make_mini_game_control(const std::string& name);

// Makes the running game open plain mini games in a MiniGameScreen (hidden-object games
// keep the registered behaviour of their own screens).
void install_mini_game_screens();

}  // namespace kolta::verdane
