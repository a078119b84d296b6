#pragma once
// The Quillmere 3 inventory: the engine's inventory shown in the dock-like panel with a
// title over it, attached on the interface layer in front of the plain panels' order.
// The dock has a layout of its own, "root/gui/interface/dock_inventory" ("_wide" on a
// wide screen), so that it can wait below the view while the plain panel hangs above
// it; it rises by its "opened_offset" whatever it holds. A taken item whirls straight to
// the place its slot will have in the opened dock, even while the dock is still closed.
// Saved as u32 0, then the inventory. Main thread only.
#include <cstdint>
#include <memory>

#include "fw_game/lw_engine/game_objects/inventory_game_object.h"

namespace kolta::fw_game::gui {
class StaticSpotsPanel;
}

namespace kolta::fw_game::lw_engine {

class Quillmere3InventoryGameObject : public InventoryGameObject {
public:
    static constexpr const char* dock_settings_path = "root/gui/interface/dock_inventory";

    Quillmere3InventoryGameObject();
    ~Quillmere3InventoryGameObject() override;

    void save(io::OStream& s) const override;
    // Any version value; the inventory's block follows.
    void load(io::IStream& s) override;

    // The dock, with the title configured at its layout path + "/title".
    std::shared_ptr<InventoryControl> create_control() override;
    void attach_control(logic::ActionDispatcher& dispatcher, InventoryControl& control) override;
    // Opens by the dock's fixed offset.
    std::shared_ptr<LWInventoryShowController> create_show_controller(
        const std::shared_ptr<InventoryControl>& control) override;
    // The whirl into the slot's place in the dock opened for one slot, the picture fitted
    // into the slot and centred there.
    std::shared_ptr<TakeItemByNameRenderable> create_fly_to_slot_renderable(
        const std::shared_ptr<Fw::MemoryImage>& image, math::Point2<int> start,
        const std::shared_ptr<InventoryControl>& control, int32_t slot) override;

    const std::shared_ptr<gui::StaticSpotsPanel>& title_panel() const { return title_panel_; }

private:
    std::shared_ptr<gui::StaticSpotsPanel> title_panel_;
};

}  // namespace kolta::fw_game::lw_engine
