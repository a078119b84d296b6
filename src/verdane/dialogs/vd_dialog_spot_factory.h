#pragma once
// The farm's spot kinds of quest dialogs: string buttons, the buttons balloon, the talking
// person, the speech balloon, the fill rectangle, the 3-D animation and the quest results.
// It lists the kinds and their page commands for the design-mode editor and reads a page
// command's parameters from its node into the command record (floats as text with two
// decimals). Main thread only.
#include <memory>
#include <string>

#include "kolta/fw/dialogs/dialog_interfaces.h"

namespace kolta::verdane {

class DialogGame;
class QuestDialogRequests;

class VDDialogSpotFactory : public fw_game::gui::DialogSpotFactory {
public:
    VDDialogSpotFactory(fw_game::gui::ReadActionsFunction read_actions, DialogGame* game,
                        QuestDialogRequests* screen, std::string quest_name);

    // Empty for a kind that is not exactly one of the seven.
    std::shared_ptr<fw_game::gui::DialogPageSpot> create(const std::string& kind, const std::string& path,
                                                         std::string manager_id,
                                                         fw_game::gui::DialogControl* owner,
                                                         fw_game::gui::DialogResources* resources,
                                                         bool design_mode) override;
    std::string kinds() override;
    std::string action_names(const std::string& kind) override;
    // By the record's name; unknown commands get nothing.
    void read_action_params(fw_game::NamedProperties& action, properties::PropertyHolder& holder) override;

private:
    fw_game::gui::ReadActionsFunction read_actions_;
    DialogGame* game_;
    QuestDialogRequests* screen_;
    std::string quest_name_;
};

}  // namespace kolta::verdane
