#pragma once
// The engine's debug switches of the "debug" section (fixed for the run; a demo replays
// the values it recorded) and the game screen's designer keys. is_design_mode is in
// common.h.
#include <string>

namespace kolta::fw_game::lw_engine {

bool is_cheat_enabled();
bool is_pause_on_lost_focus();
bool is_collect_whole_group();
bool is_show_all_diary_records();
bool is_unlimit_hint();
bool is_always_blink();

// What a designer key press asks the game screen to do.
struct DesignerKey {
    enum class Command { none, post_action, toggle_actions_debugger, mail_debug_save, write_profile, lua_full_gc };
    Command command = Command::none;
    // The engine action to post, for post_action.
    std::string action;
    // The action carries a flag ("glue_scene_objects": trim only; "restart_current_scene").
    bool has_flag = false;
    bool flag = false;
};

// The switches the key table depends on.
struct DesignerKeyState {
    bool design_mode = false;
    bool cheat = false;
    bool saved_game_mailer = false;
    bool windowed = false;
    // The actions-debugger link exists.
    bool actions_debugger = false;
};

// The command of a virtual-key code pressed with the given modifiers.
DesignerKey designer_key_action(int key, bool ctrl, bool alt, const DesignerKeyState& state);
// The state from the configuration ("debug/@saved_game_mailer", design mode, cheat).
DesignerKeyState current_designer_key_state(bool windowed, bool actions_debugger);

}  // namespace kolta::fw_game::lw_engine
