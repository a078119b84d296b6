#pragma once
// The quest button of dialog pages ("string_button"): a farm text button shown while its
// conditions hold. A click runs its actions on the game and, unless "can_skip_dialog" is
// false, asks the quest dialog screen to skip the page at the spot's next update. While
// the page fades the spot in or out the live button hides and its picture is drawn with
// the spot's alpha. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "fw_game/named_properties.h"
#include "kolta/fw/dialogs/dialog_interfaces.h"
#include "kolta/fw/dialogs/dialog_page_spot.h"

namespace Fw {
class MemoryImage;
}
namespace kolta::fw {
class Control;
class FwPropertyHolder;
class StringButton;
}  // namespace kolta::fw

namespace kolta::verdane {

class DialogGame;
class QuestDialogRequests;

class DialogPageStringButtonSpot : public fw_game::gui::DialogPageSpot {
public:
    // The button is a child of the control (none without one), styled by
    // "root/button_styles/quest_button".
    DialogPageStringButtonSpot(fw_game::gui::DialogResources* resources, fw::Control* control, const std::string& path,
                               const std::string& manager_id, fw_game::gui::ReadActionsFunction read_actions,
                               DialogGame* game, QuestDialogRequests* screen);
    ~DialogPageStringButtonSpot() override;

    void update(float dt) override;
    void on_draw(Fw::Graphics* g) override;
    uint32_t get_die_on_page() override { return die_on_page_; }
    // Inside the button's rectangle; the right and bottom edges are outside.
    bool inside(const Point& point) override;

    // The button's click.
    void click();

    fw::StringButton& button() const { return *button_; }
    const std::shared_ptr<Fw::MemoryImage>& picture() const { return picture_; }
    const fw_game::gui::DialogActions& actions() const { return actions_; }
    const fw_game::NamedProperties& conditions() const { return conditions_; }

private:
    void set_conditions(const std::string& text);

    fw_game::gui::DialogActions actions_;
    fw_game::NamedProperties conditions_;
    DialogGame* game_;
    QuestDialogRequests* screen_;
    fw_game::gui::ReadActionsFunction read_actions_;
    fw::Control* control_;
    std::unique_ptr<fw::StringButton> button_;
    std::shared_ptr<Fw::MemoryImage> picture_;
    uint32_t die_on_page_ = 1;
    bool skip_requested_ = false;
    std::unique_ptr<fw::FwPropertyHolder> spot_holder_;
    std::unique_ptr<fw::FwPropertyHolder> actions_holder_;
    std::unique_ptr<fw::FwPropertyHolder> conditions_holder_;
};

}  // namespace kolta::verdane
