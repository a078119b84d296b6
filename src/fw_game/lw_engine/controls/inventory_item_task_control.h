#pragma once
// The panel of the inventory-item task: the open entries of its owner over the
// background "interface/inventory_item_task", each as a line of text (the item's name,
// or with counts while more than one is missing) or as the item's inventory picture
// fitted into a square, arranged inside the content rectangle. The entries are made
// again in the first update after each change the owner reports. The opaque pixels of
// the background keep clicks from the scene. Layout under "root/gui/inventory_item_task",
// read once. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/images/color.h"
#include "fw_game/lw_engine/game/owner_link.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"

namespace Fw {
class Image;
class MemoryImage;
}  // namespace Fw
namespace kolta::fw {
class FwPropertyHolder;
class PropertyControlHolder;
}  // namespace kolta::fw
namespace kolta::fw_game {
class ImageRenderable;
}
namespace kolta::fw_game::gui {
class Arranger;
class ArrangerItem;
}  // namespace kolta::fw_game::gui

namespace kolta::fw_game::lw_engine {

class InventoryItemTaskGameObject;

class InventoryItemTaskControl : public fw::Control {
public:
    static constexpr const char* layout_path = "root/gui/inventory_item_task";

    explicit InventoryItemTaskControl(InventoryItemTaskGameObject& owner);
    ~InventoryItemTaskControl() override;

    // Every cursor event.
    fw::VotingResult catch_event(const fw::events::Event& event) override;
    // An unprocessed cursor event over an opaque background pixel: cursor "normal", taken.
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

    // The owner's list or view changed.
    void refresh() { rebuild_needed_ = true; }
    // An item of the list was taken; the name is not needed.
    void on_item_taken(const std::string&) { rebuild_needed_ = true; }

    bool rebuild_needed() const { return rebuild_needed_; }
    // The shown entries by item name.
    const std::map<std::string, std::pair<std::shared_ptr<gui::ArrangerItem>, std::shared_ptr<ImageRenderable>>>&
    entries() const {
        return entries_;
    }
    // The text of an entry with left of total missing: the plain name for one, else the
    // multi-item text with "%item%", "%total%", "%current%" and "%left%".
    static std::wstring entry_text(const std::string& name, uint32_t left, uint32_t total);

private:
    void rebuild();
    std::shared_ptr<Fw::MemoryImage> text_picture(const std::string& name, uint32_t left, uint32_t total) const;
    std::shared_ptr<Fw::MemoryImage> item_picture(const std::string& name) const;

    OwnerLink<InventoryItemTaskGameObject> owner_;
    bool rebuild_needed_ = true;
    std::map<std::string, std::pair<std::shared_ptr<gui::ArrangerItem>, std::shared_ptr<ImageRenderable>>> entries_;
    std::shared_ptr<gui::Arranger> arranger_;
    std::vector<std::shared_ptr<ImageRenderable>> renderables_;
    std::shared_ptr<Fw::Image> background_;
    math::Point2<int> content_position_{0, 0};
    math::Dimensions2<int> content_dimensions_{0, 0};
    math::Vector2<int> items_offset_{0, 0};
    int columns_ = 4;
    int item_image_height_ = 50;
    std::string items_font_;
    Fw::Color items_font_color_{255, 255, 255, 255};
    std::unique_ptr<fw::PropertyControlHolder> control_holder_;
    std::unique_ptr<fw::FwPropertyHolder> language_holder_;
};

}  // namespace kolta::fw_game::lw_engine
