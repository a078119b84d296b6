#include "fw_game/lw_engine/actions/debug_flags.h"

#include "fw_game/lw_engine/game/common.h"
#include "kolta/config/config_keys.h"

namespace kolta::fw_game::lw_engine {

namespace {
kolta::fw::settings::ConfigKeys& keys() { return kolta::fw::settings::config_keys(); }

constexpr int vk_f1 = 0x70;
constexpr int vk_f10 = 0x79;
constexpr int vk_f11 = 0x7A;

DesignerKey post(const char* action) {
    DesignerKey key;
    key.command = DesignerKey::Command::post_action;
    key.action = action;
    return key;
}

DesignerKey post_with_flag(const char* action, bool flag) {
    DesignerKey key = post(action);
    key.has_flag = true;
    key.flag = flag;
    return key;
}

DesignerKey run(DesignerKey::Command command) {
    DesignerKey key;
    key.command = command;
    return key;
}
}  // namespace

bool is_cheat_enabled() { return keys().demo_debug_cheat_enabled.get(); }
bool is_pause_on_lost_focus() { return keys().demo_debug_pause_on_lost_focus.get(); }
bool is_collect_whole_group() { return keys().demo_debug_collect_whole_group.get(); }
bool is_show_all_diary_records() { return keys().demo_debug_show_all_diary_records.get(); }
bool is_unlimit_hint() { return keys().demo_debug_unlimit_hint.get(); }
bool is_always_blink() { return keys().debug_always_blink.get(); }

DesignerKeyState current_designer_key_state(bool windowed, bool actions_debugger) {
    DesignerKeyState state;
    state.design_mode = is_design_mode();
    state.cheat = is_cheat_enabled();
    state.saved_game_mailer = keys().debug_saved_game_mailer.get();
    state.windowed = windowed;
    state.actions_debugger = actions_debugger;
    return state;
}

DesignerKey designer_key_action(int key, bool ctrl, bool alt, const DesignerKeyState& state) {
    using Command = DesignerKey::Command;
    if (key == vk_f10) return state.actions_debugger ? run(Command::toggle_actions_debugger) : DesignerKey{};
    if (key == vk_f1) return state.saved_game_mailer && state.windowed ? run(Command::mail_debug_save) : DesignerKey{};
    if (key == 'U') return state.design_mode ? post("user_defined") : DesignerKey{};
    if (!state.cheat) return {};
    switch (key) {
        case 'K':
            return state.design_mode ? post("draw_marks") : DesignerKey{};
        case 'M':
            return state.design_mode ? post("reread_layer_positions") : DesignerKey{};
        case 'I':
            return post(ctrl ? "draw_deep_level_map" : "draw_input_masks");
        case 'P':
            return ctrl ? post_with_flag("glue_scene_objects", alt) : post("make_psd_from_scene");
        case 'N':
            return post("make_scene_objects_name_html");
        case 'R':
            return post_with_flag("restart_current_scene", ctrl);
        case 'S':
            return post("save_game");
        case 'L':
            return post("load_game");
        case vk_f11:
            return post("cheat_start_next_scene");
        case 'F':
            return run(Command::write_profile);
        case 'G':
            return run(Command::lua_full_gc);
        default:
            return {};
    }
}

}  // namespace kolta::fw_game::lw_engine
