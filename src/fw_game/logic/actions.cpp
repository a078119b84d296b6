#include "fw_game/logic/actions.h"

namespace kolta::fw_game::logic {

#define FW_GAME_ACTION_TYPE(accessor, name)    \
    const ActionType& accessor() {             \
        static const ActionType type(name);    \
        return type;                           \
    }

FW_GAME_ACTION_TYPE(attach_game_action, "attach_game")
FW_GAME_ACTION_TYPE(detach_game_action, "detach_game")
FW_GAME_ACTION_TYPE(attach_input_handler_action, "attach_input_handler")
FW_GAME_ACTION_TYPE(detach_input_handler_action, "detach_input_handler")
FW_GAME_ACTION_TYPE(add_renderable_action, "add_renderable")
FW_GAME_ACTION_TYPE(attach_control_action, "attach_control")
FW_GAME_ACTION_TYPE(set_cursor_action, "set_cursor")
FW_GAME_ACTION_TYPE(pause_action, "pause")
FW_GAME_ACTION_TYPE(resume_action, "resume")
FW_GAME_ACTION_TYPE(make_app_window_action, "make_app_window")
FW_GAME_ACTION_TYPE(app_got_focus_action, "app_got_focus")
FW_GAME_ACTION_TYPE(app_lost_focus_action, "app_lost_focus")

#undef FW_GAME_ACTION_TYPE

}  // namespace kolta::fw_game::logic
