#include "kolta/fw/dialogs/dialog_actions.h"

namespace kolta::fw::dialogs {

const fw_game::logic::ActionType& dialogs_control_action_type() {
    static const fw_game::logic::ActionType type("kp_dialogs_control_action");
    return type;
}

const fw_game::logic::ActionType& dialogs_page_action_type() {
    static const fw_game::logic::ActionType type("kp_dialogs_page_action");
    return type;
}

const fw_game::logic::ActionType& dialogs_object_action_type() {
    static const fw_game::logic::ActionType type("kp_dialogs_object_action");
    return type;
}

const fw_game::logic::ActionType& dialogs_controller_action_type() {
    static const fw_game::logic::ActionType type("kp_dialogs_controller_action");
    return type;
}

}  // namespace kolta::fw::dialogs
