#pragma once
// Plays one quest dialog over the town: the pages of talking characters, speech balloons
// and answers that a quest's dialog node describes, through the farm's dialog manager
// and spots. The first update on top starts the dialog; a page that a click moves on
// shows the skip cursor and, after five seconds on top, a help text; in skip-dialog mode
// a dialog runs on by itself to the first page whose answer balloon offers a single
// automatic answer and gives that answer. Once the dialog has ended the screen pops
// itself, and when covered by that pop it reports itself finished so that the town
// drops it. Escape does nothing here. Main thread only.
#include <deque>
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/control.h"
#include "verdane/dialogs/dialog_game.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace Fw {
class MemoryImage;
}
namespace kolta::fw_game::gui {
class DialogControl;
}

namespace kolta::verdane {

class Game;
class GameDialogQueries;
class ScreenHost;
class VDDialogManager;
class VDDialogSpotFactory;
class VDStaticTextMarkup;

inline constexpr const char* kQuestDialogScreenName = "dialog_quest_screen";

class QuestDialogScreen : public VDBasicScreen, public QuestDialogRequests {
public:
    // The wait on a skippable page before the help text shows; -1 keeps it off.
    static constexpr float kHelpDelay = 5.0f;
    static constexpr float kHelpOff = -1.0f;
    static constexpr float kHelpFadeTime = 0.2f;

    // Takes Escape (leaving it to the screen, which ignores it) and, with
    // "debug/@can_restart_dialog" set, R, which starts the running dialog again: from its
    // first page with Ctrl held, else back at the page it had reached.
    class InputHolder : public fw::Control {
    public:
        explicit InputHolder(QuestDialogScreen& screen);
        fw::VotingResult catch_event(const fw::events::Event& event) override;
        fw::HandlingResult process_event(const fw::events::Event& event) override;

    private:
        QuestDialogScreen& screen_;
    };

    // dialog_name is the dialog's node path in the quests' database of the game's place;
    // quest_path names the quest the dialog belongs to (its answers' quest commands go
    // to it). The game must outlive the screen.
    QuestDialogScreen(std::shared_ptr<ScreenHost> host, std::string dialog_name, Game& game, std::string quest_path);
    ~QuestDialogScreen() override;

    // Answers and result pages ask for the next page; the screen moves on at its next
    // update. A skip request does the same.
    void request_next_page(bool next) override;
    void request_skip() override;
    // Set once the screen popped itself and was covered by that pop.
    bool is_finished() const { return finished_; }
    VDDialogManager& dialog_manager() { return *manager_; }

    // Pops itself while the session is leaving; shows its dialog again; the town forgets
    // its finished dialog screens.
    void on_focus() override;
    // Hides the dialog; finished when it popped itself.
    void on_unfocus() override;
    void on_calculate() override;
    void on_escape() override {}
    // The dialog's snapshot, while on top.
    void draw(Fw::Graphics* g) override;

    // A picture of the dialog control as it is now, drawn while the screen is on top.
    void take_snapshot();
    // Plays the running dialog to its end and starts it again, from its first page or
    // back at the page it had reached.
    void restart_dialog(bool from_first_page);

    bool dialog_started() const { return dialog_started_; }
    bool popped() const { return popped_; }
    bool skippable_page() const { return skippable_; }
    float help_timer() const { return help_timer_; }
    VDStaticTextMarkup& help_text() { return *help_text_; }
    InputHolder& input_holder() { return *input_holder_; }
    const std::shared_ptr<Fw::MemoryImage>& snapshot() const { return snapshot_; }
    // The dialog's property database: the location's quests in the adventure, else the
    // challenge's.
    std::string dialog_manager_id() const;

private:
    void on_dialog_started();
    void on_page_complete();
    void read_page_skippable();
    void start_dialog(const std::string& name);
    void skip_to_single_answer();
    void update_cursor();
    void update_help(float seconds);
    std::shared_ptr<fw_game::gui::DialogControl> dialog_control() const { return dialog_control_.lock(); }

    std::shared_ptr<ScreenHost> host_;
    Game& game_;
    std::unique_ptr<GameDialogQueries> queries_;
    int page_subscription_ = -1;
    std::weak_ptr<fw_game::gui::DialogControl> dialog_control_;
    float frame_seconds_ = 0.0f;
    bool dialog_started_ = false;
    // A dialog was asked for and the manager could not start it.
    bool dialog_refused_ = false;
    bool next_page_requested_ = false;
    // A page was left: its successor's skippability is read once the page has moved on.
    bool page_completed_ = false;
    std::string dialog_name_;
    std::string quest_path_;
    bool popped_ = false;
    bool finished_ = false;
    bool skippable_ = false;
    float help_timer_ = kHelpDelay;
    std::unique_ptr<VDDialogManager> manager_;
    std::shared_ptr<InputHolder> input_holder_;
    std::deque<std::string> pending_;
    std::shared_ptr<VDDialogSpotFactory> spot_factory_;
    std::shared_ptr<Fw::MemoryImage> snapshot_;
    std::shared_ptr<VDStaticTextMarkup> help_text_;
};

// Lets the towns open quest dialogs on this screen and learn when one has finished.
void register_quest_dialog_screen();

}  // namespace kolta::verdane
