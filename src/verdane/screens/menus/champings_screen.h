#pragma once
// The challenges: one button per challenge of the list, in a scrolling panel; a locked
// challenge carries a lock. A click selects (at the next update): an unlocked challenge
// shows its high-score table, a locked one what is still missing, in red and green.
// Play (on an unlocked selection) closes the screen and hands the challenge to the
// session while the pop is applied; back and Escape only close. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "verdane/screens/menus/champing_list.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace Fw {
class Image;
}
namespace kolta::fw {
class Control;
class PropertyControlHolder;
class ScrollablePanel;
class StaticImage;
}  // namespace kolta::fw

namespace kolta::verdane {

class GameSession;
class HighScoresScreenControl;
class ScreenBackGroundControl;
class ScreenHost;
class StaticTextSpotPropFarm;
class VDStaticTextMarkup;
class VDStringButton;

inline constexpr const char* kChampingsScreenName = "champings_screen";

class ChampingsScreen : public VDBasicScreen {
public:
    // The list from the data's challenge file.
    ChampingsScreen(std::shared_ptr<ScreenHost> host, GameSession& session);
    // The list given (tests).
    ChampingsScreen(std::shared_ptr<ScreenHost> host, GameSession& session, std::vector<InfoChamping> challenges);
    ~ChampingsScreen() override;

    void on_focus() override;
    void on_unfocus() override;
    void on_calculate() override;
    void on_escape() override;

    virtual void play_selected();
    void select(int index);
    bool unlocked(const InfoChamping& challenge) const;
    // The locked text with its colour marks.
    std::wstring locked_text(const InfoChamping& challenge) const;

    const std::vector<InfoChamping>& challenges() const { return challenges_; }
    int selected() const { return selected_; }
    VDStringButton& play_button() { return *play_button_; }
    VDStringButton& back_button() { return *back_button_; }
    // The dialog's frame, in the middle of the window; its parts lie inside it.
    ScreenBackGroundControl& frame() { return *background_; }
    fw::StaticImage& title_plate() { return *title_image_; }
    VDStringButton& slot(int index) { return *slots_.at(static_cast<std::size_t>(index)); }
    bool shows_high_scores() const { return high_scores_ != nullptr; }
    const HighScoresScreenControl* high_scores() const { return high_scores_.get(); }
    bool shows_block_text() const { return block_text_ != nullptr; }
    // The words beside the list: what a challenge is, or what a locked one still asks.
    const VDStaticTextMarkup* block_text() const { return block_text_.get(); }
    const std::string& chosen_name() const { return chosen_name_; }

private:
    void build();
    void rebuild_list();
    std::shared_ptr<VDStringButton> make_button(int index, const std::string& path);

    std::shared_ptr<ScreenHost> host_;
    GameSession& session_;
    std::unique_ptr<ScreenBackGroundControl> background_;
    std::unique_ptr<fw::Control> slots_content_;
    std::unique_ptr<fw::ScrollablePanel> slots_panel_;
    std::unique_ptr<fw::PropertyControlHolder> slots_properties_;
    std::vector<std::shared_ptr<VDStringButton>> slots_;
    std::unique_ptr<fw::StaticImage> title_image_;
    std::unique_ptr<StaticTextSpotPropFarm> title_text_;
    int slots_offset_y_ = 0;
    int selected_ = -1;
    int pending_ = -1;
    std::unique_ptr<VDStringButton> back_button_;
    std::unique_ptr<VDStringButton> play_button_;
    std::vector<InfoChamping> challenges_;
    std::shared_ptr<Fw::Image> lock_image_;
    std::unique_ptr<HighScoresScreenControl> high_scores_;
    std::unique_ptr<VDStaticTextMarkup> block_text_;
    std::string chosen_name_;
    bool handed_over_ = false;
};

}  // namespace kolta::verdane
