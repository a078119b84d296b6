// The hand-off to mini games: a request waits until the player is in a town or on the
// global map, then opens a plain mini game or a hidden-object game; the scene engine's
// actions during a hidden-object game come back here, and a left game is put away with
// its engine state so that it resumes later.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "fw_game/game_helpers.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "kolta/log.h"
#include "kolta/screens/screen_system.h"
#include "verdane/game/app/cursor_manager.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/state/game_state.h"
#include "verdane/game/state/mini_game_screens.h"
#include "verdane/game/state/named_action.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/app/verdane_app.h"
#include "verdane/mini_games/hidden_mini_game.h"
#include "verdane/mini_games/hidden_mini_game_screens.h"
#include "verdane/mini_games/mini_game_callback.h"
#include "verdane/mini_games/mini_game_screen.h"
#include "verdane/quests/conditions.h"
#include "verdane/screens/base/screen_host.h"

namespace kolta::verdane {

namespace {

MiniGameScreens standard_screens;
MiniGameScreens* registered_screens = nullptr;

bool starts_with(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

GameSession* farm_session(fw_game::logic::BaseGameSession* session) { return dynamic_cast<GameSession*>(session); }

}  // namespace

void MiniGameScreens::push_mini_game(GameSession& session, const std::string& name) {
    screens::ScreenSystem* system = session.screen_system();
    if (!system) return;
    system->push(std::make_shared<MiniGameScreen>(std::make_shared<SessionScreenHost>(session), name));
}

void MiniGameScreens::push_hidden_object_game(GameSession& session, const std::string& name,
                                              std::shared_ptr<CompletionActions>& completion_actions,
                                              std::shared_ptr<fw_game::logic::BaseGame> engine_game) {
    screens::ScreenSystem* system = session.screen_system();
    if (!system) return;
    system->push(std::make_shared<LoadingHiddenMiniGameScreen>(session, name, completion_actions, std::move(engine_game)));
}

MiniGameScreens& mini_game_screens() { return registered_screens ? *registered_screens : standard_screens; }
void set_mini_game_screens(MiniGameScreens* screens) { registered_screens = screens; }

int cursor_class(const std::string& cursor) {
    if (cursor == "normal") return 0;
    if (cursor == "none") return 11;
    if (cursor == "hand") return 1;
    return 12;
}

std::string cursor_text(const std::string& name) {
    // "text(a, b, c)": with at least two pieces, a third one names the cursor.
    if (!starts_with(name, "text")) return name;
    const auto open = name.find('(');
    const auto close = name.find(')', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos) return name;
    std::vector<std::string> pieces;
    std::string inner = name.substr(open + 1, close - open - 1);
    for (std::size_t at = 0;;) {
        const auto comma = inner.find(',', at);
        pieces.push_back(trimmed(inner.substr(at, comma == std::string::npos ? std::string::npos : comma - at)));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return pieces.size() >= 3 ? pieces[2] : name;
}

float Game::mini_game_skip_charge(const std::string& name) const {
    const auto found = mini_game_skip_charges_.find(name);
    return found == mini_game_skip_charges_.end() ? 0.0f : found->second;
}

void Game::set_mini_game_skip_charge(const std::string& name, float seconds) {
    // A damaged or negative value charges nothing.
    mini_game_skip_charges_[name] = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
}

void Game::update_pending_mini_game() {
    if (pending_mini_game_.empty()) return;
    GameSession* session = farm_session(session_);
    screens::ScreenSystem* screens = session ? session->screen_system() : nullptr;
    if (!screens) return;
    const auto top = screens->top();
    const std::string top_name = top ? top->name() : std::string();
    if ((top_name != "town_screen" && top_name != "global_map_screen") || !screens->is_idle()) return;
    std::string base = pending_mini_game_;
    fw_game::remove_number_suffix(base);
    if (!starts_with(base, "hidden_object")) {
        mini_game_screens().push_mini_game(*session, pending_mini_game_);
    } else {
        auto& stored = state_->engine_games;
        const auto found = stored.find(pending_mini_game_);
        std::shared_ptr<fw_game::logic::BaseGame> engine_game = found == stored.end() ? nullptr : found->second;
        mini_game_screens().push_hidden_object_game(*session, pending_mini_game_, completion_actions_, engine_game);
        if (found != stored.end()) stored.erase(found);
        hidden_object_game_ = pending_mini_game_;
    }
    pending_mini_game_.clear();
}

void Game::update_finished_mini_game() {
    if (!mini_game_finished_) return;
    if (session_) {
        state_->engine_games[hidden_object_game_] = session_->game();
        hidden_object_game_.clear();
        pending_mini_game_.clear();
        if (session_->game()) session_->detach_game();
    }
    mini_game_finished_ = false;
}

void Game::attach_to_engine() {
    attached_to_engine_ = true;
    if (!session_) return;
    using namespace fw_game::lw_engine;
    auto& dispatcher = session_->action_dispatcher();
    const fw_game::logic::ActionType types[] = {fw_game::logic::detach_game_action(), scenario_complete_action(),
                                                fw_game::logic::set_cursor_action(), custom_action_action()};
    for (std::size_t i = 0; i < engine_handler_ids_.size(); ++i) {
        if (engine_handler_ids_[i] >= 0) dispatcher.unsubscribe(engine_handler_ids_[i]);
        engine_handler_ids_[i] =
            dispatcher.subscribe(types[i], [this](const fw_game::logic::BaseAction& action) { on_engine_action(action); });
    }
}

void Game::detach_from_engine() {
    if (session_) {
        for (int& id : engine_handler_ids_) {
            if (id >= 0) session_->action_dispatcher().unsubscribe(id);
            id = -1;
        }
    }
    attached_to_engine_ = false;
}

void Game::on_engine_action(const fw_game::logic::BaseAction& action) {
    using namespace fw_game::lw_engine;
    if (action.type == custom_action_action()) {
        const auto& block = static_cast<const CustomAction&>(action).block;
        if (block.name == "exit_to_vd") {
            // Its completion actions are still waiting: the game was left unfinished.
            if (completion_actions_ && !mini_game_finished_) log_mini_game_end(hidden_object_game_, "left");
            mini_game_finished_ = true;
        } else if (block.name == "set_mark_to_vd") {
            if (const std::string* mark = block.find("mark_name")) set_mark(*mark);
        }
    } else if (action.type == scenario_complete_action()) {
        if (!completion_actions_) return;
        const auto* finished = dynamic_cast<const HiddenMiniGameGame*>(
            static_cast<const ScenarioCompleteAction&>(action).game.get());
        const bool skipped = mini_game_skipped_ || (finished && finished->skipped());
        if (!skipped) {
            if (User* player = user()) player->complete_mini_game(hidden_object_game_);
            post_screen_statistics("mini_game_" + hidden_object_game_ + "&action=completed");
        }
        log_mini_game_end(hidden_object_game_, skipped ? "skipped" : "won");
        const auto actions = completion_actions_;
        for (const auto& record : *actions)
            if (utils::try_condition(record, *this)) state_->action_dispatcher.dispatch(NamedAction{record});
        completion_actions_.reset();
    } else if (action.type == fw_game::logic::set_cursor_action()) {
        GameSession* session = farm_session(session_);
        App* app = session ? session->app() : nullptr;
        if (!app) return;
        set_engine_cursor(app->cursor_ctrl(), static_cast<const fw_game::logic::SetCursorAction&>(action).cursor);
    }
}

void set_engine_cursor(CursorManager& cursors, const std::string& name) {
    const std::string text = cursor_text(name);
    switch (cursor_class(text)) {
        case 12:
            if (text == "take") {
                cursors.set_cursor(15);
            } else if (text == "exit") {
                cursors.set_cursor(17);
            } else if (text == "exit_right_top") {
                cursors.set_cursor(18);
            } else {
                cursors.set_cursor(14);
            }
            break;
        case 0:
            if (cursors.kind() != 1) cursors.set_cursor(1);
            break;
        case 11:
            if (cursors.kind() != 0) cursors.set_cursor(0);
            break;
        default:
            break;
    }
}

}  // namespace kolta::verdane
