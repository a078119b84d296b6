#pragma once
// The Quillmere 3 inventory: the engine's inventory shown in the dock-like panel with a
// title over it, attached on the interface layer in front of the plain panels' order.
// Taken items whirl into the dock's slot as in the plain inventory. Saved as u32 0, then
// the inventory. Main thread only.
#include <cstdint>
#include <memory>

#include "fw_game/lw_engine/inventory_game_object.h"

namespace kolta::fw_game::gui {
class StaticSpotsPanel;
}

namespace kolta::fw_game::lw_engine {

class Quillmere3InventoryGameObject : public InventoryGameObject {
public:
    Quillmere3InventoryGameObject();
    ~Quillmere3InventoryGameObject() override;

    void save(io::OStream& s) const override;
    // Any version value; the inventory's block follows.
    void load(io::IStream& s) override;

    // The dock, with the title configured at its layout path + "/title".
    std::shared_ptr<InventoryControl> create_control() override;
    void attach_control(logic::ActionDispatcher& dispatcher, InventoryControl& control) override;

    const std::shared_ptr<gui::StaticSpotsPanel>& title_panel() const { return title_panel_; }

private:
    std::shared_ptr<gui::StaticSpotsPanel> title_panel_;
};

}  // namespace kolta::fw_game::lw_engine
