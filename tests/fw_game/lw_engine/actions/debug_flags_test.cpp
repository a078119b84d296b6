#include "fw_game/lw_engine/actions/debug_flags.h"

#include <gtest/gtest.h>

using namespace kolta::fw_game::lw_engine;

namespace {

std::string describe(const DesignerKey& key) {
    using Command = DesignerKey::Command;
    switch (key.command) {
        case Command::none:
            return "-";
        case Command::post_action:
            return key.action + (key.has_flag ? (key.flag ? "(1)" : "(0)") : "");
        case Command::toggle_actions_debugger:
            return "debugger";
        case Command::mail_debug_save:
            return "mail";
        case Command::write_profile:
            return "profile";
        case Command::lua_full_gc:
            return "gc";
    }
    return "?";
}

TEST(DesignerKeys, TableFollowsTheSwitches) {
    DesignerKeyState off;
    DesignerKeyState cheat;
    cheat.cheat = true;
    DesignerKeyState design = cheat;
    design.design_mode = true;
    design.actions_debugger = true;
    DesignerKeyState mailer;
    mailer.saved_game_mailer = true;
    struct Case {
        int key;
        bool ctrl, alt;
        const DesignerKeyState& state;
        const char* expected;
    };
    const Case cases[] = {
        {0x79, false, false, cheat, "-"},  // F10 without the debugger link
        {0x79, false, false, design, "debugger"},
        {0x70, false, false, mailer, "-"},  // F1 in full screen
        {'U', false, false, cheat, "-"},
        {'U', false, false, design, "user_defined"},
        {'K', false, false, cheat, "-"},
        {'K', false, false, design, "draw_marks"},
        {'M', false, false, cheat, "-"},
        {'I', true, false, cheat, "draw_deep_level_map"},
        {'I', false, false, cheat, "draw_input_masks"},
        {'P', true, true, cheat, "glue_scene_objects(1)"},
        {'P', false, false, cheat, "make_psd_from_scene"},
        {'R', true, false, cheat, "restart_current_scene(1)"},
        {'S', false, false, cheat, "save_game"},
        {'L', false, false, off, "-"},
        {0x7A, false, false, cheat, "cheat_start_next_scene"},
        {'F', false, false, cheat, "profile"},
        {'G', false, false, cheat, "gc"},
        {'Q', false, false, design, "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(designer_key_action(c.key, c.ctrl, c.alt, c.state)), c.expected) << char(c.key);
    mailer.windowed = true;
    EXPECT_EQ(describe(designer_key_action(0x70, false, false, mailer)), "mail");
}

}  // namespace
