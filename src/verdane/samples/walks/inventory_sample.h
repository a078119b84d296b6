#pragma once
// The sample garden's inventory and hint, played once at start-up inside the engine
// scenario: a hint asked for while the key lies in the garden, the key flying into its
// slot while the panel slides into the view, the panel drawn and sliding out of the view
// again, the key used on the chest, and a hint asked for again. Each step goes to the
// log. Main thread only.
#include <string>

#include <memory>

namespace kolta::fw_game::lw_engine {
class BrevinorGame;
class BrevinorScene;
class InventoryItemSceneObject;
}

namespace kolta::verdane {

struct InventorySampleReport {
    std::string hint_before;
    std::string hint_after;
    int slots = 0;
    int entries_after_take = 0;
    // Where the panel stood before it opened, once open, and once closed again.
    int panel_closed_y = 0;
    int panel_open_y = 0;
    int panel_closed_again_y = 0;
    int entries_after_use = 0;
    bool hand_empty_after_use = false;
};

// The garden's key: its first inventory item; null without one.
std::shared_ptr<fw_game::lw_engine::InventoryItemSceneObject> garden_key(const fw_game::lw_engine::BrevinorScene& scene);
// The garden is current and its key is shown (its pictures are loaded).
bool inventory_sample_ready(const fw_game::lw_engine::BrevinorGame& game);
// False (logged) when the garden, its key or chest, the inventory or the hint object is missing.
bool play_inventory_sample(fw_game::lw_engine::BrevinorGame& game, InventorySampleReport& report);

}  // namespace kolta::verdane
