#include "verdane/quests/quest_towns.h"

#include "verdane/bouquets/town.h"
#include "verdane/game/state/game.h"

namespace kolta::verdane {
namespace {

QuestTownLookup& town_lookup() {
    static QuestTownLookup lookup;
    return lookup;
}

}  // namespace

void set_quest_town_lookup(QuestTownLookup lookup) { town_lookup() = std::move(lookup); }

std::optional<QuestTown> quest_town(Game& game, const std::string& location) {
    if (const QuestTownLookup& lookup = town_lookup()) return lookup(game, location);
    const bool opened = game.town_enabled(location);
    if (!opened && !game.have_town(location)) return std::nullopt;
    std::shared_ptr<SimpleTown> town = game.town(location);
    if (!town) return std::nullopt;
    QuestTown found;
    found.location = location;
    found.opened = opened;
    found.quests = town->quest_manager();
    found.tasks = town->tasks_manager();
    return found;
}

}  // namespace kolta::verdane
