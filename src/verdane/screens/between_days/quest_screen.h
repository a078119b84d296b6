#pragma once
// The quest journal: a framed window listing the player's quests and tasks with their
// progress, opened from the menus and the HUD and pushed over them. Opening it refreshes
// the game's quest information and clears its news mark; OK or Escape closes it at once.
// With no quest at all it says so.
// Main thread only.
#include <memory>

#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::fw {
class PropertyControlHolder;
class ScrollablePanel;
class StaticImage;
}  // namespace kolta::fw

namespace kolta::verdane {

class Game;
class QuestScreenControl;
class ScreenBackGroundControl;
class ScreenHost;
class StaticTextSpotPropFarm;
class VDStringButton;

inline constexpr const char* kQuestScreenName = "quest_screen";

class QuestScreen : public VDBasicScreen {
public:
    QuestScreen(std::shared_ptr<ScreenHost> host, Game& game);
    ~QuestScreen() override;

    // Pops the screen at once (it has no close effect).
    void on_escape() override { close(true); }

    QuestScreenControl& quest_list() { return *quest_list_; }
    VDStringButton& ok_button() { return *ok_button_; }
    fw::ScrollablePanel& scroll_panel() { return *scroll_panel_; }
    ScreenBackGroundControl& window() { return *window_; }
    fw::StaticImage& title_plate() { return *title_plate_; }
    // The words an empty journal shows in place of the list; none while it lists anything.
    StaticTextSpotPropFarm* no_quests_text() { return no_quests_text_.get(); }

private:
    std::shared_ptr<ScreenHost> host_;
    Game& game_;
    std::unique_ptr<ScreenBackGroundControl> window_;
    std::unique_ptr<fw::StaticImage> title_plate_;
    std::unique_ptr<StaticTextSpotPropFarm> title_text_;
    std::unique_ptr<QuestScreenControl> quest_list_;
    std::unique_ptr<VDStringButton> ok_button_;
    std::unique_ptr<fw::ScrollablePanel> scroll_panel_;
    std::unique_ptr<fw::PropertyControlHolder> scroll_holder_;
    std::unique_ptr<StaticTextSpotPropFarm> no_quests_text_;
};

// The farm's scroll-bar pictures ("data/scroll_bar/up_normal" and the rest of that family)
// on the panel's arrows and thumbs; generated ones where a picture is missing.
void init_scroll_panel(fw::ScrollablePanel& panel);

}  // namespace kolta::verdane
