#include "fw_game/lw_engine/mini_games/mini_game_creation.h"

#include "fw_game/lw_engine/mini_games/bee_rondo_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/default_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/find_differencies_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/inventory_item_lock_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/monolith_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/move_blocks_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/pipes_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/shoot_bats_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/shyup_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/star_sky_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/swap_blocks_mini_game_scene_object.h"

namespace kolta::fw_game::lw_engine {

const std::vector<std::string>& mini_game_type_words() {
    static const std::vector<std::string> words = {
        "find_differencies", "pipes",    "monolith_plate", "star_sky",    "shoot_bats",
        "shyup",             "bee_rondo", "swap_blocks",   "move_blocks", "inventory_item_lock"};
    return words;
}

namespace {

using Maker = std::shared_ptr<logic::BaseSceneObject> (*)(const std::string& name);

template <class T>
std::shared_ptr<logic::BaseSceneObject> make(const std::string& name) {
    return std::make_shared<T>(name);
}

// The games in the program, by their type word; a new game adds its line here.
struct Game {
    const char* word;
    Maker maker;
};

const Game games[] = {
    {"find_differencies", make<FindDifferenciesMiniGameSceneObject>},
    {"pipes", make<PipesMiniGameSceneObject>},
    {"monolith_plate", make<MonolithMiniGameSceneObject>},
    {"star_sky", make<StarSkyMiniGameSceneObject>},
    {"shoot_bats", make<ShootBatsMiniGameSceneObject>},
    {"shyup", make<ShyupMiniGameSceneObject>},
    {"bee_rondo", make<BeeRondoMiniGameSceneObject>},
    {"swap_blocks", make<SwapBlocksMiniGameSceneObject>},
    {"move_blocks", make<MoveBlocksMiniGameSceneObject>},
    {"inventory_item_lock", make<InventoryItemLockMiniGameSceneObject>},
};

}  // namespace

std::shared_ptr<logic::BaseSceneObject> create_mini_game(const std::string& type, const std::string& name) {
    if (name.empty()) return nullptr;
    for (const Game& game : games)
        if (type == game.word) return game.maker(name);
    // Any other word, and a game not in the program yet, plays as the placeholder.
    return std::make_shared<DefaultMiniGameSceneObject>(name);
}

int MiniGamePropertyValueSelecter::item_count() const { return int(mini_game_type_words().size()); }

const char* MiniGamePropertyValueSelecter::item(int index) const {
    const auto& words = mini_game_type_words();
    return index >= 0 && size_t(index) < words.size() ? words[size_t(index)].c_str() : nullptr;
}

std::shared_ptr<MiniGamePropertyValueSelecter> mini_game_type_selecter() {
    static const auto selecter = std::make_shared<MiniGamePropertyValueSelecter>();
    return selecter;
}

}  // namespace kolta::fw_game::lw_engine
