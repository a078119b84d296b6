#include "verdane/samples/walks/menu_walk.h"

#include <memory>

#include "fw_game/gui/game_screen_system.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/game_menu_screen.h"
#include "fw_game/lw_engine/game/game_screen.h"
#include "fw_game/lw_engine/game/options_screen.h"
#include "fw_game/lw_engine/game/window_button.h"
#include "kolta/fw/gui/controls/edit_controls.h"
#include "kolta/fw/gui/controls/image_buttons.h"
#include "kolta/log_channels.h"
#include "platform/text.h"

namespace kolta::verdane {

namespace {

using fw_game::lw_engine::BrevinorGameScreen;

constexpr int kPatience = 3000;

struct Walk {
    enum class Step { waiting, menu, options, back, done };
    fw_game::gui::GameScreenSystem* system = nullptr;
    Step step = Step::waiting;
    int frames = 0;
};

Walk& walk() {
    static Walk state;
    return state;
}

auto log() { return channels::information().stream(); }

BrevinorGameScreen* game_screen(fw_game::gui::GameScreenSystem& system) {
    return dynamic_cast<BrevinorGameScreen*>(system.game_screen().get());
}

std::string scene_name(fw_game::gui::GameScreenSystem& system) {
    const auto& session = system.session();
    auto* game = session ? dynamic_cast<fw_game::lw_engine::BrevinorGame*>(session->game().get()) : nullptr;
    return game && game->current_scene() ? game->current_scene()->name() : std::string("the game");
}

void finish(const char* line) {
    log() << "Menu walk: " << line << '\n';
    walk().step = Walk::Step::done;
}

}  // namespace

void start_menu_walk(fw_game::gui::GameScreenSystem& system) {
    walk() = Walk{};
    walk().system = &system;
}

void stop_menu_walk() { walk() = Walk{}; }

bool menu_walk_done() { return walk().step == Walk::Step::done; }

void update_menu_walk() {
    Walk& state = walk();
    if (!state.system || state.step == Walk::Step::done) return;
    fw_game::gui::GameScreenSystem& system = *state.system;
    BrevinorGameScreen* screen = game_screen(system);
    const auto top = system.top();
    // Only an engine game has the menu to show: the walk waits for one.
    const auto& session = system.session();
    if (!session || !dynamic_cast<fw_game::lw_engine::BrevinorGame*>(session->game().get())) return;
    if (++state.frames > kPatience) return finish("the game screen never came on top; the walk stops");
    switch (state.step) {
        case Walk::Step::waiting:
            if (!screen || top.get() != screen || screen->is_loading()) return;
            log() << "Menu walk: Escape on the game screen over " << scene_name(system) << '\n';
            screen->press_key(27, false, false);
            state.step = Walk::Step::menu;
            return;
        case Walk::Step::menu: {
            if (!screen || !screen->game_menu() || top != screen->game_menu()) return;
            auto& menu = *screen->game_menu();
            auto entry = log();
            entry << "Game menu: open over " << scene_name(system) << ", the game "
                  << (system.is_paused() ? "paused" : "running") << ", buttons";
            for (const auto& button : menu.buttons()) entry << " \"" << platform::wide_to_utf8(button->text()) << '"';
            entry << '\n';
            menu.on_options();
            state.step = Walk::Step::options;
            return;
        }
        case Walk::Step::options: {
            if (!screen || !screen->options_screen() || top != screen->options_screen()) return;
            auto& options = *screen->options_screen();
            log() << "Options: slide bars for sound effects at " << options.sfx_slider().get_percent()
                  << "% and music at " << options.music_slider().get_percent() << "%, full screen "
                  << (options.full_screen_box().is_checked() ? "on" : "off") << ", game cursors "
                  << (options.custom_cursor_box().is_checked() ? "on" : "off") << "; Cancel\n";
            options.cancel();
            state.step = Walk::Step::back;
            return;
        }
        case Walk::Step::back:
            if (!screen || top.get() != screen) return;
            return finish(system.is_paused() ? "back on the game screen, still paused"
                                             : "back on the game screen, the game runs");
        case Walk::Step::done:
            return;
    }
}

}  // namespace kolta::verdane
