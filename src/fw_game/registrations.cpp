#include "fw_game/registrations.h"

#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_scene.h"
#include "kolta/factory.h"

namespace kolta::fw_game {

void register_fw_game() {
    static Factory<logic::BaseGame, 2> game("class kolta::fw_game::logic::BaseGame");
    static Factory<logic::BaseScene, 2> scene("class kolta::fw_game::logic::BaseScene");
}

}  // namespace kolta::fw_game
