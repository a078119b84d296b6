#pragma once
// The choice of which of a town character's quests to talk about, when the character has
// several under way: one button per quest, labelled with the quest's header, in a framed,
// scrollable window, and a cancel button. A choice or cancel closes the screen at once;
// the chosen quest is selected (its select actions run) only when the screen is
// destroyed, that is after it has left the stack and its opener let it go. Main thread
// only.
#include <memory>
#include <string>
#include <vector>

#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::fw {
class Control;
class FwPropertyHolder;
class PropertyControlHolder;
class ScrollablePanel;
class StaticImage;
namespace properties_quests {
class PropertiesBaseQuest;
}
}  // namespace kolta::fw

namespace kolta::verdane {

class ScreenBackGroundControl;
class ScreenHost;
class StaticTextSpotPropFarm;
class VDStringButton;

inline constexpr const char* kSelectQuestScreenName = "select_quest_screen";

class SelectQuestScreen : public VDBasicScreen {
public:
    using Quest = fw::properties_quests::PropertiesBaseQuest;

    // The quests are the town's, in its order; they must outlive the screen. location is
    // the town's location name, which places the quests' header texts.
    SelectQuestScreen(std::shared_ptr<ScreenHost> host, std::vector<Quest*> quests, std::string location);
    // Selects the chosen quest, if any.
    ~SelectQuestScreen() override;

    // Closes the screen; nothing is chosen by it.
    void on_escape() override;
    // Remembers the quest at the index and closes the screen.
    void choose_quest(int index);

    int chosen_index() const { return chosen_; }
    std::size_t button_count() const { return buttons_.size(); }
    VDStringButton& quest_button(std::size_t index) { return *buttons_.at(index); }
    VDStringButton& cancel_button() { return *cancel_; }
    fw::Control& button_column() { return *column_; }
    fw::ScrollablePanel& scroll_panel() { return *panel_; }

    // The skin path of the quest's header: its own when it has its own title, else its
    // top-level quest's.
    static std::string header_path(const std::string& location, const Quest& quest);

private:
    std::shared_ptr<ScreenHost> host_;
    std::string location_;
    std::vector<Quest*> quests_;
    int chosen_ = -1;
    std::unique_ptr<ScreenBackGroundControl> window_;
    std::unique_ptr<fw::StaticImage> title_plate_;
    std::unique_ptr<StaticTextSpotPropFarm> title_text_;
    std::unique_ptr<fw::FwPropertyHolder> layout_;
    std::unique_ptr<fw::Control> column_;
    std::unique_ptr<fw::ScrollablePanel> panel_;
    std::unique_ptr<fw::PropertyControlHolder> panel_holder_;
    std::vector<std::shared_ptr<VDStringButton>> buttons_;
    std::shared_ptr<VDStringButton> cancel_;
};

// Lets the town screen open this screen for a character's quests.
void register_select_quest_screen();

}  // namespace kolta::verdane
