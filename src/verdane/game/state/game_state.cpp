#include "verdane/game/state/game_state.h"

#include "fw_game/logic/base_game.h"
#include "verdane/bouquets/town.h"
#include "verdane/farm/farm.h"
#include "verdane/widgets/global_money_holder.h"

namespace kolta::verdane {

GameState::GameState(Game* game)
    : inventory(game), tutorial_manager(game), exp_effect(game, "exp", 0), money_effect(game, "money", 0) {}

// The towns go before the bus: their quest managers are subscribed on it.
GameState::~GameState() { towns.clear(); }

}  // namespace kolta::verdane
