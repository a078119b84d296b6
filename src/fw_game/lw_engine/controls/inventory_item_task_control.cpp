#include "fw_game/lw_engine/controls/inventory_item_task_control.h"

#include <algorithm>

#include "framework/fonts/font.h"
#include "framework/images/geometry.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/gui/arrangers.h"
#include "fw_game/image_renderable.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/game_objects/inventory_item_task.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/text_params.h"
#include "platform/text.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

namespace {

GameResources* resources_of(const OwnerLink<InventoryItemTaskGameObject>& owner) {
    const InventoryItemTaskGameObject* task = owner.get();
    return task ? game_resources_of_game(task->game()) : nullptr;
}

}  // namespace

InventoryItemTaskControl::InventoryItemTaskControl(InventoryItemTaskGameObject& owner) : owner_(owner.link()) {
    if (has_property_manager(fw::common_property_manager_id)) {
        control_holder_ =
            std::make_unique<fw::PropertyControlHolder>(*this, layout_path, fw::common_property_manager_id);
        content_position_ = control_holder_->point_value("content_pos", {0, 0});
        content_dimensions_ = control_holder_->dimensions_value("content_dim", {0, 0});
        items_offset_ = control_holder_->vector_value("items_offset", {0, 0});
        columns_ = control_holder_->int_value("columns", 4);
        item_image_height_ = control_holder_->int_value("item_image_height", 50);
    }
    if (has_property_manager(fw::lang_property_manager_id)) {
        language_holder_ = std::make_unique<fw::FwPropertyHolder>(layout_path, fw::lang_property_manager_id);
        items_font_ = language_holder_->value("items_font", "");
        items_font_color_ = language_holder_->color_value<Fw::Color>("items_font_color", items_font_color_);
    }
    if (GameResources* resources = resources_of(owner_)) background_ = resources->get_image("interface/inventory_item_task");
    // The designer's rectangle of the panel is its picture.
    if (is_design_mode() && background_ && control_holder_)
        control_holder_->set_dimensions({background_->GetWidth(), background_->GetHeight()});
}

InventoryItemTaskControl::~InventoryItemTaskControl() = default;

std::wstring InventoryItemTaskControl::entry_text(const std::string& name, uint32_t left, uint32_t total) {
    fw::Skin* skin = fw::skin();
    const std::wstring item =
        skin ? skin->get_text("root/inventory_item_task/@" + name) : ::platform::utf8_to_wide(name);
    if (left <= 1) return item;
    TextParams params;
    params.set(L"%item%", item);
    params.set(L"%total%", total);
    params.set(L"%current%", total - left);
    params.set(L"%left%", left);
    if (!skin) return item;
    return skin->get_text_replaced("root/inventory_item_task/@multi_item_slot", params);
}

std::shared_ptr<Fw::MemoryImage> InventoryItemTaskControl::text_picture(const std::string& name, uint32_t left,
                                                                        uint32_t total) const {
    GameResources* resources = resources_of(owner_);
    const auto font = resources && !items_font_.empty() ? resources->get_font(items_font_) : nullptr;
    if (!font) return nullptr;
    const std::wstring text = entry_text(name, left, total);
    const int width = font->StringWidth(text), height = font->GetHeight();
    if (width <= 0 || height <= 0) return nullptr;
    auto picture = std::make_shared<Fw::MemoryImage>();
    picture->Create(width, height);
    picture->ClearBits();
    Fw::Graphics g(picture.get());
    font->DrawString(&g, 0, font->GetAscent(), text, items_font_color_,
                     Fw::Rect{0, 0, std::max(width, application_width()), std::max(height, application_height())});
    return picture;
}

std::shared_ptr<Fw::MemoryImage> InventoryItemTaskControl::item_picture(const std::string& name) const {
    GameResources* resources = resources_of(owner_);
    const auto image = resources ? resources->get_image("inventory/" + name) : nullptr;
    const int side = item_image_height_;
    if (!image || side <= 0 || image->GetWidth() <= 0 || image->GetHeight() <= 0) return nullptr;
    auto picture = std::make_shared<Fw::MemoryImage>();
    picture->Create(side, side);
    picture->ClearBits();
    // The largest size that fits the square with the picture's proportions, centred.
    const double scale = std::min(double(side) / image->GetWidth(), double(side) / image->GetHeight());
    const int width = std::max(1, int(image->GetWidth() * scale + 0.5));
    const int height = std::max(1, int(image->GetHeight() * scale + 0.5));
    Fw::Graphics g(picture.get());
    g.DrawImageStretched(image.get(), (side - width) / 2, (side - height) / 2, width, height);
    return picture;
}

void InventoryItemTaskControl::rebuild() {
    rebuild_needed_ = false;
    arranger_.reset();
    entries_.clear();
    renderables_.clear();
    const InventoryItemTaskGameObject* owner = owner_.get();
    if (!owner) return;
    const Fw::Rect area{content_position_.x, content_position_.y, content_dimensions_.width,
                        content_dimensions_.height};
    const gui::ArrangerSpacing spacing{items_offset_.x, items_offset_.y};
    const bool images = owner->view_type() == InventoryItemTaskGameObject::images_view;
    if (images) {
        auto arranger = std::make_shared<gui::RectangleArranger>();
        arranger->set(area, spacing, true, 2);
        arranger_ = arranger;
    } else {
        auto arranger = std::make_shared<gui::ColumnArranger>();
        arranger->set(area, spacing, unsigned(std::max(columns_, 1)), true, 1);
        arranger_ = arranger;
    }
    for (size_t i = 0; i < owner->records_count(); ++i) {
        if (owner->is_done(i)) continue;
        const ItemTaskRecord& record = owner->entry(i);
        auto renderable = std::make_shared<ImageRenderable>(nullptr, 0);
        std::weak_ptr<ImageRenderable> weak = renderable;
        auto item = std::make_shared<gui::SimpleArrangerItem>(
            [weak](const math::Point2<int>& position) {
                if (auto shown = weak.lock()) shown->set_position(position);
            },
            [weak] {
                const auto shown = weak.lock();
                return shown ? shown->position() : math::Point2<int>{0, 0};
            },
            [weak] {
                const auto shown = weak.lock();
                const math::Point2<int> size = shown ? shown->image_size() : math::Point2<int>{0, 0};
                return math::Dimensions2<int>{size.x, size.y};
            });
        renderable->set_image(images ? item_picture(record.name)
                                     : text_picture(record.name, record.remaining, record.total));
        entries_[record.name] = std::make_pair(std::shared_ptr<gui::ArrangerItem>(item), renderable);
        arranger_->add(item);
        renderables_.push_back(renderable);
    }
    arranger_->arrange();
}

void InventoryItemTaskControl::on_update(float seconds) {
    if (rebuild_needed_) rebuild();
    if (arranger_) arranger_->update(seconds);
    for (const auto& renderable : renderables_) renderable->update(seconds);
}

void InventoryItemTaskControl::on_draw(Fw::Graphics* g) {
    if (!g || !owner_.get()) return;
    if (background_) g->DrawImage(background_, 0, 0);
    for (const auto& renderable : renderables_)
        if (renderable->image()) renderable->draw(*g);
}

fw::VotingResult InventoryItemTaskControl::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::CursorEvent*>(&event) != nullptr;
}

fw::HandlingResult InventoryItemTaskControl::process_event(const fw::events::Event& event) {
    const auto* cursor = dynamic_cast<const fw::CursorEvent*>(&event);
    InventoryItemTaskGameObject* owner = owner_.get();
    if (!cursor || event.processed_by() || !owner || !background_) return false;
    const math::Point2<int> at = cursor->get_position();
    const math::Point2<int> origin = get_absolute_position();
    const math::Dimensions2<int> size = get_dimensions();
    const int x = at.x - origin.x, y = at.y - origin.y;
    if (x < 0 || y < 0 || x >= size.width || y >= size.height) return false;
    auto* picture = dynamic_cast<Fw::MemoryImage*>(background_.get());
    if (!picture || x >= picture->GetWidth() || y >= picture->GetHeight()) return false;
    const uint32_t* bits = picture->GetBits();
    if (!bits || (bits[size_t(y) * picture->GetWidth() + x] >> 24) != 255) return false;
    if (owner->game() && owner->game()->session())
        owner->game()->action_dispatcher().dispatch(logic::SetCursorAction("normal"));
    return true;
}

}  // namespace kolta::fw_game::lw_engine
