#include "fw_game/lw_engine/game_objects/macos_like_inventory_control.h"

#include <set>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "fw_game/game_resources.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_slot_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_slot_renderables.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/controls/macos_like_panel.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

namespace {

GameResources* resources_of(const InventoryGameObject* owner) {
    return owner ? game_resources_of_game(owner->game()) : nullptr;
}

}  // namespace

MacOSLikeInventoryControl::MacOSLikeInventoryControl(InventoryGameObject* owner, std::string settings_path)
    : InventoryControl(owner, std::move(settings_path)) {
    const std::string panel_path = layout_path() + "/mac_os_like_panel";
    if (has_property_manager(fw::common_property_manager_id)) {
        panel_ = std::make_shared<fw::MacOSLikePanel>(panel_path, fw::common_property_manager_id);
        fw::FwPropertyHolder layout(layout_path(), fw::common_property_manager_id);
        inside_by_rect_ = layout.bool_value("inside_by_rect", false);
        fw::FwPropertyHolder panel_settings(panel_path, fw::common_property_manager_id);
        back_image_offset_y_ = panel_settings.int_value("back_image_offset_y", 0);
    } else {
        panel_ = std::make_shared<fw::MacOSLikePanel>();
    }
    add_child(*panel_);
    if (GameResources* resources = resources_of(owner)) slot_back_ = resources->get_image("interface/inventory_slot_back");
}

MacOSLikeInventoryControl::~MacOSLikeInventoryControl() = default;

void MacOSLikeInventoryControl::on_update(float seconds) {
    InventoryControl::on_update(seconds);
    if (!background_ && !background_tried_) {
        background_tried_ = true;
        if (GameResources* resources = resources_of(owner())) background_ = resources->get_image("interface/inventory");
    }
    const size_t entries = owner() ? owner()->items_count() : 0;
    if (entries == shown_count_) return;
    panel_->clear_controls();
    for (const auto& placeholder : placeholders_) placeholder->detach();
    placeholders_.clear();
    for (size_t i = 0; i < entries; ++i) {
        auto placeholder = std::make_shared<fw::Control>();
        placeholders_.push_back(placeholder);
        panel_->add_control(*placeholder);
    }
    shown_count_ = entries;
}

fw::HandlingResult MacOSLikeInventoryControl::process_event(const fw::events::Event& event) {
    const fw::HandlingResult result = InventoryControl::process_event(event);
    if (const auto* move = dynamic_cast<const fw::PositionEvent*>(&event)) {
        last_cursor_ = move->get_position();
        const bool now_inside = inside(last_cursor_);
        if (!cursor_in_rect_ && now_inside && owner() && owner()->game() && owner()->game()->session())
            owner()->game()->action_dispatcher().dispatch(logic::BaseAction(activate_inventory_action()));
        cursor_in_rect_ = now_inside;
    }
    return result;
}

bool MacOSLikeInventoryControl::is_cursor_over() const {
    if (!inside(last_cursor_)) return false;
    if (inside_by_rect_) return true;
    const math::Point2<int> origin = get_absolute_position();
    return slot_index_at({last_cursor_.x - origin.x, last_cursor_.y - origin.y}) != -1;
}

int32_t MacOSLikeInventoryControl::slot_index_at(math::Point2<int> point) const {
    const math::Point2<int> origin = get_absolute_position();
    const math::Point2<int> screen{point.x + origin.x, point.y + origin.y};
    for (size_t i = 0; i < placeholders_.size(); ++i)
        if (placeholders_[i]->inside(screen)) return int32_t(i);
    return -1;
}

math::Point2<int> MacOSLikeInventoryControl::slot_position(int32_t index) const {
    const math::Point2<int> panel = panel_->get_position();
    if (index >= 0 && size_t(index) < placeholders_.size()) {
        const math::Point2<int> at = placeholders_[size_t(index)]->get_position();
        return {panel.x + at.x, panel.y + at.y};
    }
    const math::Dimensions2<int> size = slot_dimensions(index);
    if (placeholders_.empty()) {
        const math::Dimensions2<int> area = panel_->get_dimensions();
        const int y = panel_->is_centered() ? panel.y + (area.height - size.height) / 2 : panel.y + area.height - size.height;
        return {panel.x + (area.width - size.width) / 2, y};
    }
    const math::Point2<int> last = placeholders_.back()->get_position();
    const int spacing = int(panel_->get_control_offset() + 0.5f);
    return {panel.x + last.x + (spacing + size.width) / 2, panel.y + last.y};
}

math::Dimensions2<int> MacOSLikeInventoryControl::slot_dimensions(int32_t index) const {
    if (index >= 0 && size_t(index) < placeholders_.size()) return placeholders_[size_t(index)]->get_dimensions();
    if (placeholders_.empty()) {
        const int side = int(panel_->get_start_scale() * float(panel_->get_dimensions().height));
        return {side, side};
    }
    return placeholders_.back()->get_dimensions();
}

void MacOSLikeInventoryControl::dispatch_cursor(const std::string& name) const {
    if (owner() && owner()->game() && owner()->game()->session())
        owner()->game()->action_dispatcher().dispatch(logic::SetCursorAction(name));
}

void MacOSLikeInventoryControl::on_hovered_item_changed(std::weak_ptr<InventorySlotGameObject> item) {
    if (const auto hovered = item.lock())
        dispatch_cursor("text(inventory, " + hovered->name() + ", normal)");
    else
        dispatch_cursor("normal");
}

void MacOSLikeInventoryControl::reset_item_renderables() {
    InventoryControl::reset_item_renderables();
    renderable_cache_.clear();
}

std::shared_ptr<InventorySlotRenderable> MacOSLikeInventoryControl::item_renderable(
    const InventorySlotGameObject* item) const {
    for (const auto& [key, states] : renderable_cache_) {
        const auto live = key.lock();
        if (live.get() != item || !live) continue;
        const auto found = states.find(live->state());
        return found == states.end() ? nullptr : found->second;
    }
    return nullptr;
}

void MacOSLikeInventoryControl::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("MacOSLikeInventoryControl::on_draw");
    drawn_icons_ = 0;
    if (!g || !owner()) return;
    if (background_) g->DrawImage(background_, 0, back_image_offset_y_);
    if (placeholders_.empty()) return;
    std::set<const InventorySlotGameObject*> seen;
    const math::Point2<int> panel = panel_->get_position();
    const fw::MacOSLikePanel::Size content = panel_->get_content_offset();
    // Entries added since the last update have no placeholder yet: they wait for it.
    const size_t count = std::min(owner()->items_count(), placeholders_.size());
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<InventorySlotGameObject> item = owner()->item(i).lock();
        if (!item) continue;
        seen.insert(item.get());
        if (held_by_hand(*item)) continue;
        States& states = renderable_cache_[item];
        std::shared_ptr<InventorySlotRenderable> renderable;
        if (const auto found = states.find(item->state()); found != states.end()) renderable = found->second;
        if (!renderable) {
            // The renderables of other states are dropped with the state change.
            states.clear();
            renderable = make_item_renderable(item);
            states[item->state()] = renderable;
        }
        if (!renderable) continue;
        const fw::MacOSLikePanel::Rect rect = panel_->get_control_rect(*placeholders_[i]);
        const float x = rect.x + content.width + float(panel.x);
        const float y = rect.y + content.height + float(panel.y);
        renderable->set_position(x, y);
        renderable->set_dimensions(rect.width, rect.height);
        if (slot_back_)
            g->DrawImageStretched(slot_back_.get(), int(x), int(y), int(rect.width), int(rect.height));
        renderable->draw(*g);
        ++drawn_icons_;
    }
    for (auto entry = renderable_cache_.begin(); entry != renderable_cache_.end();) {
        const auto live = entry->first.lock();
        if (!live || !seen.count(live.get()))
            entry = renderable_cache_.erase(entry);
        else
            ++entry;
    }
}

}  // namespace kolta::fw_game::lw_engine
