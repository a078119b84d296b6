#pragma once
// The inventory panel of hidden-object play: the inventory's entries from its first
// visible index, one per slot; a click on an item runs its click actions, hands it to a
// circles object that wants it, or uses the item in hand on it; entering the panel sets
// the normal cursor, leaving it deactivates the inventory at once or after a delay.
// Layout, slots and the delay come from the common configuration. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kolta/fw/gui/spots/basic_spot.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"

namespace Fw {
class Image;
}
namespace kolta::fw {
class FwPropertyHolder;
class PropertyControlHolder;
class PropertySpotHolder;
}  // namespace kolta::fw

namespace kolta::fw_game::lw_engine {

class InventoryGameObject;
class InventorySlotGameObject;
class InventorySlotRenderable;

class InventoryControl : public fw::Control {
public:
    struct SlotData : fw::BasicSpot {
        std::shared_ptr<fw::PropertySpotHolder> holder;
    };

    static constexpr const char* default_settings_path = "root/gui/interface/inventory";

    // Laid out at the settings path, with "_wide" on a wide screen; the leave delay is read
    // at the settings path itself.
    explicit InventoryControl(InventoryGameObject* owner, std::string settings_path = default_settings_path);
    ~InventoryControl() override;

    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

    virtual int32_t slots_count() const { return int32_t(slots_.size()); }
    // With no slots: (0, 0) and 50 x 50; a negative index counts as 0.
    virtual math::Point2<int> slot_position(int32_t index) const;
    virtual math::Point2<int> target_slot_position(int32_t index) const { return slot_position(index); }
    virtual math::Dimensions2<int> slot_dimensions(int32_t index) const;
    virtual bool is_cursor_over() const;
    virtual void on_hovered_item_changed(std::weak_ptr<InventorySlotGameObject> item) {}
    virtual void reset_item_renderables() { item_renderables_.clear(); }
    // First visible index + the first slot holding the point (relative to the control); -1.
    virtual int32_t slot_index_at(math::Point2<int> point) const;

    // The slot an entry index is drawn in: index - first visible, clamped to the slots.
    int32_t visible_slot_of(int32_t entry_index) const;
    // Drawing of an entry: the renderable shown for the item, null when it is not visible.
    virtual std::shared_ptr<InventorySlotRenderable> item_renderable(const InventorySlotGameObject* item) const;
    float deactivate_delay() const { return deactivate_delay_; }
    float leave_countdown() const { return leave_countdown_; }
    bool cursor_inside() const { return cursor_inside_; }
    const std::set<std::string>& multi_slot_names() const { return multi_slot_names_; }
    InventoryGameObject* owner() const { return owner_; }
    const std::string& settings_path() const { return settings_path_; }
    // The settings path, with "_wide" on a wide screen.
    std::string layout_path() const;

protected:
    // A new renderable by the item's kind (global item, stacking item, item); null for
    // other kinds.
    std::shared_ptr<InventorySlotRenderable> make_item_renderable(const std::shared_ptr<InventorySlotGameObject>& item) const;
    // The item is in the hand or flying back to its slot, so its slot shows nothing.
    bool held_by_hand(const InventorySlotGameObject& item) const;

private:
    void rebuild_slots(int32_t count);
    void set_multi_slot_names(const std::string& names);
    void handle_move(math::Point2<int> position);
    void handle_press(math::Point2<int> position);
    void dispatch(const std::string& type);
    bool give_to_circles(InventorySlotGameObject& item);


    InventoryGameObject* owner_;
    std::string settings_path_;
    float deactivate_delay_ = 0;
    float leave_countdown_ = 0;
    bool slot_names_changed_ = false;
    std::shared_ptr<fw::PropertyControlHolder> layout_holder_;
    std::shared_ptr<fw::FwPropertyHolder> settings_holder_;
    std::shared_ptr<Fw::Image> background_;
    bool background_tried_ = false;
    std::vector<std::shared_ptr<SlotData>> slots_;
    std::map<std::weak_ptr<InventorySlotGameObject>, std::shared_ptr<InventorySlotRenderable>,
             std::owner_less<std::weak_ptr<InventorySlotGameObject>>>
        item_renderables_;
    bool cursor_inside_ = false;
    int32_t hovered_index_ = -1;
    math::Point2<int> cursor_position_{0, 0};
    std::set<std::string> multi_slot_names_;
    std::shared_ptr<fw::FwPropertyHolder> multi_slot_holder_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// "root/gui/interface/inventory", with "_wide" on a wide screen.
std::string inventory_layout_path();
// The path with "_wide" appended on a wide screen.
std::string wide_screen_path(const std::string& path);

}  // namespace kolta::fw_game::lw_engine
