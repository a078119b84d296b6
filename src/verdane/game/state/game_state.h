#pragma once
// Everything one game keeps besides the game object's own members: the farms, towns and
// money per location, the name sets, the wanted bug items, the game-wide inventory, the
// item creator, the quests, the tutorial manager, the action bus and the lists of delayed
// actions, scripts and combos. It lives exactly as long as its game.
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/named_properties.h"
#include "verdane/dialogs/tutorial_manager.h"
#include "verdane/farm/bonus.h"
#include "verdane/farm/rain.h"
#include "verdane/game/progress/change_value_effect.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/game/items/inventory_manager.h"
#include "verdane/game/items/item_creator.h"
#include "verdane/quests/quests_info.h"
#include "verdane/quests/set_mark_by_day.h"
#include "verdane/scripting/script.h"

namespace kolta::fw {
class FwPropertyHolder;
}
namespace kolta::fw::properties_quests {
class PropertiesBaseQuest;
}
namespace kolta::fw_game::logic {
class BaseGame;
}

namespace kolta::verdane {

class GlobalMoneyHolderControl;
class SimpleTown;

// Where the player is: the current location and whether on its farm, in its town or in
// the farm shop.
struct PlaceRecord {
    std::string location;
    bool in_shop = false;
    bool on_farm = false;
    bool in_town = false;
};

// An action waiting for its delay: dispatched on the game's bus once it has run out.
struct DelayedAction {
    fw_game::NamedProperties record;
    float delay = 0.0f;
    fw_game::logic::ActionType type;
    std::int32_t tag = 0;
    // For a quest's record: the quest, not kept alive by the queue.
    bool for_quest = false;
    std::weak_ptr<fw::properties_quests::PropertiesBaseQuest> quest;
};

class GameState {
public:
    explicit GameState(Game* game);
    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    ItemCreator item_creator;
    std::map<std::int32_t, std::int32_t> perks_table;
    std::map<std::string, std::int32_t> money;
    std::map<std::string, std::shared_ptr<SimpleTown>> towns;
    std::map<std::string, std::shared_ptr<Farm>> farms;
    std::set<std::string> enabled_towns;
    std::set<std::string> enabled_farms;
    std::map<std::string, std::int32_t> bug_items_left;
    std::map<std::string, std::int32_t> bug_items_total;
    std::set<std::string> spare_names;
    std::set<std::string> marks;
    std::set<std::string> tutorial_keys;
    std::list<DelayedAction> delayed_actions;
    std::map<std::string, std::shared_ptr<fw_game::logic::BaseGame>> engine_games;
    ScriptList scripts;
    ComboTable combos;
    InventoryManager inventory;
    BonusFactory bonus_kinds;
    GameFeedback feedback;
    PlaceRecord place;
    SetMarkByDay marks_by_day;
    QuestsInfo quests_info;
    VDTutorialManager tutorial_manager;
    WeatherCoefficients weather_factors;
    GameBonuses bonuses;
    ChangeValueEffect exp_effect;
    ChangeValueEffect money_effect;
    std::shared_ptr<fw::FwPropertyHolder> combo_set;
    // Made on first use (global_money_holder).
    std::unique_ptr<GlobalMoneyHolderControl> global_money_holder;
    // Declared last, so that the game's subscriptions go before the bus they are on.
    fw_game::logic::ActionDispatcher action_dispatcher;
    fw_game::logic::ActionSubscriptions action_subscriptions{action_dispatcher};
};

}  // namespace kolta::verdane
