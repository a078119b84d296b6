#include "verdane/quests/quest_towns.h"

#include "fw_game/named_properties.h"

namespace kolta::verdane {
namespace {

QuestTownLookup& town_lookup() {
    static QuestTownLookup lookup;
    return lookup;
}

GameConditionTest& condition_test() {
    static GameConditionTest test;
    return test;
}

}  // namespace

void set_quest_town_lookup(QuestTownLookup lookup) { town_lookup() = std::move(lookup); }

std::optional<QuestTown> quest_town(Game& game, const std::string& location) {
    const QuestTownLookup& lookup = town_lookup();
    if (!lookup) return std::nullopt;
    return lookup(game, location);
}

void set_game_condition_test(GameConditionTest test) { condition_test() = std::move(test); }

bool test_game_conditions(const fw_game::NamedProperties& record, Game& game) {
    const GameConditionTest& test = condition_test();
    if (test) return test(record, game);
    const std::string* list = record.find("conditions");
    return !list || list->find_first_not_of(" \t;") == std::string::npos;
}

}  // namespace kolta::verdane
