#include "verdane/game/state/game_starters.h"

#include <functional>
#include <map>

#include "kolta/log_channels.h"
#include "kolta/screens/screen_system.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/app/farm_screen_system.h"
#include "verdane/game/profiles/high_scores.h"
#include "verdane/game/state/tutorial_starter.h"
#include "verdane/game/profiles/user.h"
#include "verdane/screens/between_days/global_map_screen.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/screens/menus/select_difficult_screen.h"

namespace kolta::verdane {

namespace {

// The difficulty a new campaign plays on until the difficulty screen asks the player.
constexpr int kDefaultDifficulty = 0;

using StarterCreator = std::function<std::unique_ptr<GameStarter>()>;

const std::map<std::string, StarterCreator>& starter_registry() {
    static const std::map<std::string, StarterCreator> registry = {
        {kAdventureGame, [] { return std::make_unique<AdventureGameStarter>(); }},
        {kChampingGame, [] { return std::make_unique<ChampingGameStarter>(); }},
    };
    return registry;
}

MapScreenOpener& map_screen_opener() {
    static MapScreenOpener opener;
    return opener;
}

void open_global_map(GameSession& session) {
    Game* game = session.game();
    if (!game) return;
    session.record_started_game(game->name());
    if (map_screen_opener()) {
        // A copy: the opener may replace itself.
        const MapScreenOpener opener = map_screen_opener();
        opener(session);
        return;
    }
    // The map of locations stays under the game's screens until the player leaves for the
    // main menu; a game with an auto-start location opens that town from it at once.
    screens::ScreenSystem* system = session.screen_system();
    if (!system) return;
    channels::information().stream() << "Game starter: global map of " << game->name() << " pushed\n";
    system->push(std::make_shared<GlobalMapScreen>(std::make_shared<SessionScreenHost>(session)));
}

}  // namespace

void set_map_screen_opener(MapScreenOpener opener) { map_screen_opener() = std::move(opener); }

std::unique_ptr<GameStarter> create_game_starter(const std::string& name) {
    const auto& registry = starter_registry();
    const auto found = registry.find(name);
    return found == registry.end() ? nullptr : found->second();
}

void AdventureGameStarter::start(GameSession& session, bool is_new) {
    if (!is_new) {
        open_map(session);
        return;
    }
    if (Game* game = session.game()) game->set_difficulty(kDefaultDifficulty);
    if (auto* screens = dynamic_cast<FarmScreenSystem*>(session.screen_system())) {
        auto screen = std::make_shared<SelectDifficultScreen>(std::make_shared<SessionScreenHost>(session), session);
        // The starter may be gone by the choice: the callback holds only the session.
        GameSession* owner = &session;
        screen->set_on_selected([owner] { AdventureGameStarter().on_difficulty_selected(*owner); });
        screens->push_over(screen);
        channels::information().stream() << "Game starter: SelectDifficultScreen pushed over\n";
        return;
    }
    // Without the farm's screens the default difficulty is the choice, and the tutorial
    // is on for a player who never started this game, as the difficulty's box would be.
    channels::information().stream() << "Game starter: the default difficulty is taken\n";
    if (Game* game = session.game()) {
        const auto user = session.user();
        if (user && user->is_new_game(game->name())) {
            game->set_mark(kTutorialEnabledMark);
        } else {
            game->reset_mark(kTutorialEnabledMark);
        }
    }
    on_difficulty_selected(session);
}

void AdventureGameStarter::on_difficulty_selected(GameSession& session) {
    // The table of the game and difficulty exists on disk from now on.
    if (Game* game = session.game()) ensure_high_score_table(game->score_table_name());
    open_map(session);
    session.save();
}

void AdventureGameStarter::open_map(GameSession& session) { open_global_map(session); }

void ChampingGameStarter::start(GameSession& session, bool) { open_global_map(session); }

}  // namespace kolta::verdane
