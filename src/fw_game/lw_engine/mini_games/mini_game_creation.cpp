#include "fw_game/lw_engine/mini_games/mini_game_creation.h"

#include "fw_game/lw_engine/mini_games/default_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/inventory_item_lock_mini_game_scene_object.h"

namespace kolta::fw_game::lw_engine {

const std::vector<std::string>& mini_game_type_words() {
    static const std::vector<std::string> words = {
        "find_differencies", "pipes",    "monolith_plate", "star_sky",    "shoot_bats",
        "shyup",             "bee_rondo", "swap_blocks",   "move_blocks", "inventory_item_lock"};
    return words;
}

std::shared_ptr<logic::BaseSceneObject> create_mini_game(const std::string& type, const std::string& name) {
    if (name.empty()) return nullptr;
    if (type == "inventory_item_lock") return std::make_shared<InventoryItemLockMiniGameSceneObject>(name);
    // The other games are not in the program yet: they play as the placeholder.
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
