#include "fw_game/lw_engine/game_objects/inventory_slot_renderables.h"

#include <algorithm>
#include <cmath>

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/lw_engine/game/inventory_chapters.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_items.h"
#include "fw_game/lw_engine/game_objects/inventory_items_by_type.h"
#include "fw_game/lw_engine/objects/tasks/items_by_type.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/skins/sys_fonts.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

namespace {

const std::string& multi_slot_path() {
    static const std::string path = "root/gui/inventory_multi_slot";
    return path;
}

int round_half_away(float value) { return int(std::lround(value)); }

std::shared_ptr<Fw::MemoryImage> red_picture() {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(50, 50);
    uint32_t* bits = image->GetBits();
    std::fill(bits, bits + 50 * 50, 0xFFFF0000u);
    return image;
}

void replace_all(std::wstring& text, const std::wstring& key, const std::wstring& value) {
    for (size_t at = text.find(key); at != std::wstring::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

}  // namespace

void fit_into_slot(float image_width, float image_height, float x, float y, float width, float height, float& out_x,
                   float& out_y, float& out_width, float& out_height) {
    const float ratio = std::min(width / image_width, height / image_height);
    out_width = image_width * ratio;
    out_height = image_height * ratio;
    out_x = x + (width - out_width) / 2;
    out_y = y + (height - out_height) / 2;
}

void draw_fitted_image(Fw::Graphics& graphics, Fw::Image& image, float x, float y, float width, float height) {
    if (image.GetWidth() <= 0 || image.GetHeight() <= 0) return;
    float fx = 0, fy = 0, fw = 0, fh = 0;
    fit_into_slot(float(image.GetWidth()), float(image.GetHeight()), x, y, width, height, fx, fy, fw, fh);
    const Fw::Color saved = graphics.GetColor();
    graphics.SetColor(Fw::Color(255, 255, 255));
    graphics.DrawImageStretched(&image, int(fx + 0.5f), int(fy + 0.5f), int(fw + 0.5f), int(fh + 0.5f));
    graphics.SetColor(saved);
}

void draw_missing_picture(Fw::Graphics& graphics, const std::string& text, float x, float y, float width, float height) {
    const Fw::Color saved = graphics.GetColor();
    graphics.SetColor(Fw::Color(255, 0, 0));
    graphics.FillRect(int(x + 0.5f), int(y + 0.5f), int(width + 0.5f), int(height + 0.5f));
    if (auto font = fw::sys_fonts().get("Courier New", 12)) {
        const std::wstring wide = to_wstring(text);
        const int left = round_half_away(x), top = round_half_away(y);
        const int w = round_half_away(width), h = round_half_away(height);
        const int tx = left + (w - font->StringWidth(wide)) / 2;
        const int ty = top + (h - font->GetHeight()) / 2 + font->GetAscent();
        font->DrawString(&graphics, tx, ty, wide, Fw::Color(0, 0, 0), Fw::Rect{left, top, w, h});
    }
    graphics.SetColor(saved);
}

InventorySlotItemRenderable::InventorySlotItemRenderable(std::weak_ptr<InventoryItemGameObject> item, bool multi_slot)
    : item_(std::move(item)), multi_slot_(multi_slot) {
    std::weak_ptr<bool> alive = alive_;
    style_holder_ = make_scene_holder(multi_slot_path(), fw::lang_property_manager_id);
    if (style_holder_) {
        style_holder_->value("font", "", properties::make_property_value_updater<const std::string&>([this, alive](const std::string& name) {
                                 if (alive.expired()) return;
                                 counter_font_.reset();
                                 auto item = item_.lock();
                                 if (!item || name.empty()) return;
                                 if (GameResources* resources = game_resources_of_game(item->owner_game()))
                                     counter_font_ = resources->get_font(name);
                             }));
        counter_color_ = style_holder_->color_value("color", Fw::Color(0, 0, 0),
                                                    properties::make_value_updater(&counter_color_));
    }
    auto owner = item_.lock();
    if (multi_slot && owner) {
        count_holder_ = make_scene_holder(multi_slot_path() + "/slots/" + owner->slot_name(), fw::common_property_manager_id);
        total_count_ = 2;
        if (count_holder_) total_count_ = count_holder_->int_value("total_count", 2, properties::make_value_updater(&total_count_));
    }
}

InventorySlotItemRenderable::~InventorySlotItemRenderable() = default;

std::shared_ptr<Fw::Image> InventorySlotItemRenderable::state_image() {
    auto item = item_.lock();
    if (!item) return nullptr;
    std::string picture = "inventory/" + item->name();
    if (auto holder = make_scene_holder(item->properties_path() + "/states/" + item->state(), item->scene_name()))
        picture = holder->value("image", picture);
    if (auto scene = current_scene_of(item->owner_game()))
        if (auto resources = scene_resources(*scene))
            if (auto image = resources->image(picture)) return image;
    return red_picture();
}

void InventorySlotItemRenderable::draw(Fw::Graphics& graphics) {
    ProfileBlock scope("InventorySlotItemRenderable::on_draw");
    auto item = item_.lock();
    if (!item) return;
    if (!image_ || item->state() != image_state_) {
        image_state_ = item->state();
        image_ = state_image();
    }
    if (image_)
        draw_fitted_image(graphics, *image_, x_, y_, width_, height_);
    else
        draw_missing_picture(graphics, item->name(), x_, y_, width_, height_);
    counter_text_.clear();
    if (counter_font_) draw_counter(graphics, *item);
}

void InventorySlotItemRenderable::draw_counter(Fw::Graphics& graphics, InventoryItemGameObject& item) {
    // A counter font alone is not enough: only items that stack in one slot count.
    if (!multi_slot_) return;
    auto inventory = inventory_.lock();
    if (!inventory) {
        inventory = find_inventory(item.owner_game());
        inventory_ = inventory;
    }
    size_t count = 0;
    if (inventory) {
        for (size_t i = 0; i < inventory->items_count(); ++i) {
            auto top = inventory->item(i).lock();
            if (top && top->slot_name() == item.slot_name()) {
                count = inventory->slot_items_count(i);
                break;
            }
        }
    }
    if (count <= 1 && total_count_ <= 1) return;
    fw::Skin* skin = fw::skin();
    if (!skin) return;
    std::wstring text;
    const std::string own = "root/inventory_multi_slot/@" + item.slot_name();
    const std::string fallback = "root/inventory_multi_slot/@default";
    if (skin->exists(own))
        text = skin->get_text(own);
    else if (skin->exists(fallback))
        text = skin->get_text(fallback);
    replace_all(text, L"%count%", std::to_wstring(count));
    replace_all(text, L"%total_count%", std::to_wstring(total_count_));
    if (text.empty()) return;
    const int w = round_half_away(width_), h = round_half_away(height_);
    const int x = round_half_away(x_), y = round_half_away(y_);
    counter_font_->DrawString(&graphics, x + w - counter_font_->StringWidth(text),
                              y + h - counter_font_->GetHeight() + counter_font_->GetAscent(), text, counter_color_,
                              Fw::Rect{x, y, w, h});
    counter_text_ = to_ansi_string(text);
}

GlobalInventorySlotItemRenderable::GlobalInventorySlotItemRenderable(std::weak_ptr<InventoryItemGameObject> item,
                                                                     bool multi_slot)
    : InventorySlotItemRenderable(std::move(item), multi_slot) {
    auto owner = item_.lock();
    if (!owner) return;
    std::weak_ptr<bool> alive = alive_;
    image_holder_ = make_scene_holder(global_item_object_key(owner->name()) + "/states/" + owner->state(), owner->scene_name());
    const std::string fallback = "inventory/" + owner->name();
    const auto load = [this, alive](const std::string& name) {
        if (alive.expired()) return;
        global_image_.reset();
        auto item = item_.lock();
        if (!item) return;
        if (GameResources* resources = game_resources_of_game(item->owner_game()))
            global_image_ = resources->get_image(global_item_image_name(name));
    };
    if (image_holder_)
        image_holder_->value("image", fallback, properties::make_property_value_updater<const std::string&>(load));
    else
        load(fallback);
}

GlobalInventorySlotItemRenderable::~GlobalInventorySlotItemRenderable() = default;

void GlobalInventorySlotItemRenderable::on_finished() { image_holder_.reset(); }

InventorySlotItemsByTypeRenderable::InventorySlotItemsByTypeRenderable(
    std::shared_ptr<InventoryItemsByTypeGameObject> slot)
    : slot_(std::move(slot)) {}

InventorySlotItemsByTypeRenderable::~InventorySlotItemsByTypeRenderable() = default;

void InventorySlotItemsByTypeRenderable::make_counter_spot() {
    counter_spot_ = std::make_shared<fw::TextSpot>();
    counter_spot_->set_align(1);
    counter_spot_->set_rect_alignment_hor(1);
    counter_spot_->set_rect_alignment_ver(1);
    std::string font_name;
    Fw::Color color(0, 0, 0);
    if (auto style = make_scene_holder("root/gui/necessary_objects_by_type", fw::lang_property_manager_id)) {
        font_name = style->value("font", "");
        color = style->color_value("color", Fw::Color(0, 0, 0));
        back_color_ = style->color_value("back_color", Fw::Color(255, 255, 255));
    }
    counter_spot_->set_color(color);
    if (!font_name.empty())
        if (GameResources* resources = game_resources_of_game(slot_->owner_game()))
            counter_spot_->set_font(resources->get_font(font_name));
}

void InventorySlotItemsByTypeRenderable::set_counter_font(std::shared_ptr<Fw::Font> font) {
    if (!counter_spot_) make_counter_spot();
    counter_spot_->set_font(font);
}

void InventorySlotItemsByTypeRenderable::draw(Fw::Graphics& graphics) {
    if (!slot_) return;
    const std::string picture = "inventory/" + slot_->name();
    if (!image_)
        if (auto scene = current_scene_of(slot_->owner_game()))
            if (auto resources = scene_resources(*scene)) image_ = resources->image(picture);
    if (image_)
        draw_fitted_image(graphics, *image_, x_, y_, width_, height_);
    else
        draw_missing_picture(graphics, picture, x_, y_, width_, height_);

    if (!counter_spot_) make_counter_spot();
    const auto& font = counter_spot_->get_font();
    if (font) {
        const int strip = font->GetHeight();
        counter_spot_->set_dimensions(int(width_ + 0.5f), strip);
        counter_spot_->set_position(round_half_away(x_), round_half_away(y_) + int(height_ + 0.5f) - strip);
    }
    const auto& items = slot_->items();
    const int remaining = items ? int(items->remaining()) : 0;
    if (items && remaining != shown_remaining_) {
        shown_remaining_ = remaining;
        std::wstring text;
        if (fw::Skin* skin = fw::skin(); skin && skin->exists("root/tasks/by_type/@counter"))
            text = skin->get_text("root/tasks/by_type/@counter");
        replace_all(text, L"%current%", std::to_wstring(items->current()));
        replace_all(text, L"%total%", std::to_wstring(items->needed()));
        counter_spot_->set_text(text);
    }
    if (!font) return;
    const Fw::Color saved = graphics.GetColor();
    graphics.SetColor(back_color_);
    const fw::SpotRect& strip = counter_spot_->get_rect();
    graphics.FillRect(strip.left, strip.top, strip.right - strip.left, strip.bottom - strip.top);
    graphics.SetColor(saved);
    counter_spot_->draw(&graphics);
}

}  // namespace kolta::fw_game::lw_engine
