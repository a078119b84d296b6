#include "verdane/dialogs/game_dialog_queries.h"

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/named_properties.h"
#include "verdane/bouquets/town.h"
#include "verdane/game/state/game.h"
#include "verdane/quests/conditions.h"
#include "verdane/quests/properties_quest_manager.h"
#include "verdane/quests/quest_named_action.h"
#include "verdane/quests/quests_info.h"

namespace kolta::verdane {

std::string GameDialogQueries::current_location() const { return game_.current_location(); }
std::string GameDialogQueries::kind() const { return game_.kind_name(); }
std::string GameDialogQueries::champing_name() const { return game_.champing_name(); }
int GameDialogQueries::day() const { return game_.day(); }
int GameDialogQueries::hero_level() const { return game_.hero_level(); }
int GameDialogQueries::tamsel_level() const { return game_.tamsel_level(); }
int GameDialogQueries::money() const { return game_.money(); }
int GameDialogQueries::total_money() const { return game_.total_money(); }

// The clocks are the current town's.
float GameDialogQueries::person_time(const std::string& person) {
    const auto town = game_.current_town();
    return town ? town->person_time(person) : 0.0f;
}

void GameDialogQueries::set_person_time(const std::string& person, float seconds) {
    if (const auto town = game_.current_town()) town->set_person_time(person, seconds);
}

bool GameDialogQueries::try_condition(const fw_game::NamedProperties& record) {
    return utils::try_condition(record, game_);
}

bool GameDialogQueries::try_quest_condition(const fw_game::NamedProperties& record, const std::string& quest_path) {
    return utils::try_condition(record, game_, quest_path);
}

void GameDialogQueries::dispatch(const fw_game::logic::BaseAction& action) { game_.action_dispatcher().dispatch(action); }

void GameDialogQueries::dispatch_quest_action(const fw_game::NamedProperties& record, const std::string& quest_path) {
    const auto town = game_.current_town();
    auto* quests = town ? town->quest_manager() : nullptr;
    auto* quest = quests ? quests->quest_by_path(quest_path) : nullptr;
    if (!quest) return;
    game_.action_dispatcher().dispatch(QuestNamedAction(record, quest));
}

void GameDialogQueries::add_quest_text_params(TextParams& params) {
    QuestsInfo& info = game_.quests_info();
    info.refresh(game_);
    info.set_text_params(params, game_);
}

}  // namespace kolta::verdane
