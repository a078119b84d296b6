#pragma once
// The inventory items the player has to bring, such as two ropes and a lamp: the
// catalogue action "inventory_item_task" ("item_names", a ";"-list in which a name may
// repeat, and "view_type") sets the list, and every item entering the inventory lowers
// the missing count of each entry of its slot name. Its panel lists the open entries as
// names or pictures. The list lives with the game and is saved with it. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/logic/game_objects.h"
#include "fw_game/lw_engine/game/owner_link.h"
#include "fw_game/named_properties.h"

namespace kolta::fw_game::logic {
class ActionDispatcher;
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class InventoryItemTaskControl;

struct ItemTaskRecord {
    std::string name;
    uint32_t remaining = 0;
    uint32_t total = 0;
    bool operator==(const ItemTaskRecord&) const = default;
};

class InventoryItemTaskGameObject : public logic::BaseGameObject {
public:
    static constexpr uint32_t version = 0;
    // View types: the panel lists names, or shows the items' pictures.
    static constexpr uint32_t names_view = 0;
    static constexpr uint32_t images_view = 1;

    InventoryItemTaskGameObject();
    ~InventoryItemTaskGameObject() override;

    // u32 0, the view type, the records, the panel-hidden byte.
    void save(io::OStream& s) const override;
    // A newer version or a count beyond the bytes left fails the stream and keeps the list.
    void load(io::IStream& s) override;

    // Subscribes "take_inventory_item" and "custom_action", makes the panel and attaches
    // it unless hidden.
    void activate() override;
    // Drops the panel, then the subscriptions.
    void deactivate() override;

    // "attach_control" with the panel on the interface layer, depth -2.
    virtual void attach_control(logic::ActionDispatcher& dispatcher);

    size_t records_count() const { return entries_.size(); }
    // Throws std::out_of_range past the end.
    const ItemTaskRecord& entry(size_t index) const { return entries_.at(index); }
    bool is_done(size_t index) const { return entry(index).remaining == 0; }
    uint32_t total(size_t index) const { return entry(index).total; }
    uint32_t remaining(size_t index) const { return entry(index).remaining; }
    uint32_t view_type() const { return view_type_; }
    bool control_hidden() const { return control_hidden_; }
    const std::shared_ptr<InventoryItemTaskControl>& control() const { return control_; }

    void handle_action(const logic::BaseAction& action);
    // An item of the slot name entered the inventory.
    void item_taken(const std::string& slot_name);
    // "inventory_item_task"; nothing unless both parameters are there.
    void set_task(const NamedProperties& block);

    // The link the panel holds; cut on deactivation.
    OwnerLink<InventoryItemTaskGameObject> link() { return links_.link(); }

private:
    logic::ActionDispatcher* dispatcher() const;
    void refresh_control();

    uint32_t view_type_ = names_view;
    std::vector<ItemTaskRecord> entries_;
    std::shared_ptr<InventoryItemTaskControl> control_;
    bool control_hidden_;
    std::shared_ptr<logic::ActionSubscriptions> subscriptions_;
    OwnerLinks<InventoryItemTaskGameObject> links_{this};
};

// The first inventory-item task of the game; null without one.
std::shared_ptr<InventoryItemTaskGameObject> find_inventory_item_task(const logic::BaseGame* game);

}  // namespace kolta::fw_game::lw_engine
