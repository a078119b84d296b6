#pragma once
// The dock-like inventory panel: every entry of the inventory in one row of icons that
// grow near the cursor, each drawn over a slot backing picture, with the behaviour of the
// plain panel (clicks, item actions, circles, leaving). Entering the panel activates the
// inventory, and the hovered item's name is shown beside the cursor. Only entries that
// this frame's placeholders stand for are drawn; an entry added later waits for the next
// update. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/lw_engine/game_objects/inventory_control.h"

namespace kolta::fw {
class MacOSLikePanel;
}

namespace kolta::fw_game::lw_engine {

class MacOSLikeInventoryControl : public InventoryControl {
public:
    explicit MacOSLikeInventoryControl(InventoryGameObject* owner, std::string settings_path = default_settings_path);
    ~MacOSLikeInventoryControl() override;

    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

    // Always one more than the items: room for the next one.
    int32_t slots_count() const override { return int32_t(placeholders_.size()) + 1; }
    math::Point2<int> slot_position(int32_t index) const override;
    math::Dimensions2<int> slot_dimensions(int32_t index) const override;
    bool is_cursor_over() const override;
    void on_hovered_item_changed(std::weak_ptr<InventorySlotGameObject> item) override;
    void reset_item_renderables() override;
    int32_t slot_index_at(math::Point2<int> point) const override;
    std::shared_ptr<InventorySlotRenderable> item_renderable(const InventorySlotGameObject* item) const override;

    fw::MacOSLikePanel& panel() { return *panel_; }
    size_t placeholders_count() const { return placeholders_.size(); }
    int back_image_offset_y() const { return back_image_offset_y_; }
    bool inside_by_rect() const { return inside_by_rect_; }
    // Icons drawn by the last on_draw.
    int drawn_icons() const { return drawn_icons_; }

private:
    using States = std::map<std::string, std::shared_ptr<InventorySlotRenderable>>;
    std::shared_ptr<InventorySlotRenderable> make_renderable(const std::shared_ptr<InventorySlotGameObject>& item) const;
    void dispatch_cursor(const std::string& name) const;

    std::shared_ptr<fw::MacOSLikePanel> panel_;
    std::vector<std::shared_ptr<fw::Control>> placeholders_;
    std::shared_ptr<Fw::Image> background_;
    bool background_tried_ = false;
    std::map<std::weak_ptr<InventorySlotGameObject>, States, std::owner_less<std::weak_ptr<InventorySlotGameObject>>>
        renderable_cache_;
    int back_image_offset_y_ = 0;
    size_t shown_count_ = 0;
    bool cursor_in_rect_ = false;
    math::Point2<int> last_cursor_{0, 0};
    std::shared_ptr<Fw::Image> slot_back_;
    bool inside_by_rect_ = false;
    int drawn_icons_ = 0;
};

}  // namespace kolta::fw_game::lw_engine
