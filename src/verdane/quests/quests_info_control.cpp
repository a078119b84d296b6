#include "verdane/quests/quests_info_control.h"

#include <algorithm>
#include <exception>

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/config/config.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/items/inventory_item.h"
#include "verdane/game/items/inventory_manager.h"
#include "verdane/game/items/item_creator.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/quests/conditions.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/farm_tooltip.h"

namespace kolta::verdane {

namespace {

constexpr const char* portrait_folder = "data\\game\\towns\\quests\\miniimages\\";
constexpr const char* need_folder = "data/game/towns/quests/miniimages/need/";
constexpr const char* money_folder = "data/interface/money/";
constexpr const char* check_image_path = "data/game/towns/quests/miniimages/need/check";
// The second row lies this far below the first, beyond the portrait's own offset.
constexpr int second_row_gap = 20;
constexpr int amount_box_width = 200;

std::string icon_path(const QuestsInfo::NeedData& need) {
    if (need.name == "money") return money_folder + need.location;
    if (need.kind == QuestsInfo::need_kind_decoration) return need_folder + need.name + "_" + std::to_string(need.count);
    return need_folder + need.name;
}

// Like the model counts a "have_items" need, with the need's own location for both the
// stores and the money; -1 when it cannot be counted.
int items_have(const QuestsInfo::NeedData& need, Game& game) {
    if (game.item_creator().item_registered(need.name)) {
        std::shared_ptr<InventoryItem> item = game.item_creator().create_item(need.name);
        InventoryManager* manager = item ? game.inventory_manager_at(*item, need.location) : nullptr;
        return manager ? manager->items_count(*item) : -1;
    }
    if (need.name == "money") return game.money_at(need.location);
    return -1;
}

}  // namespace

bool show_capacity_option() {
    try {
        return fw::user_config().get("options/@show_capacity", 0) != 0;
    } catch (const std::exception&) {
        // A damaged value in the user's file reads as off rather than stopping the frame.
        return false;
    }
}

QuestsInfoControl::QuestsInfoControl(fw::Control& parent, Game& game, const std::string& holder,
                                     const std::string& title_key, const std::vector<QuestsInfo::NeedData>& needs,
                                     const std::string& layout_path, int index,
                                     std::shared_ptr<VDResourceManager> resources)
    : QuestsInfoControl(parent, game, holder, title_key, needs, {}, layout_path, index, std::move(resources)) {}

QuestsInfoControl::QuestsInfoControl(fw::Control& parent, Game& game, const std::string& holder,
                                     const std::string& title_key, const std::vector<QuestsInfo::NeedData>& needs,
                                     const std::vector<QuestsInfo::NeedData>& next_needs,
                                     const std::string& layout_path, int index,
                                     std::shared_ptr<VDResourceManager> resources)
    : fw::Control(parent, layout_path, fw::lang_property_manager_id),
      resources_(resources ? std::move(resources) : VDResourceManager::instance()),
      portrait_(std::make_unique<fw::ImageSpot>()),
      title_(std::make_unique<VDStaticTextMarkup>(layout_path + "/static_text_markup", fw::lang_property_manager_id,
                                                  resources_)),
      layout_path_(layout_path),
      needs_(needs),
      next_needs_(next_needs),
      game_(game),
      index_(index),
      title_key_(title_key),
      holder_(holder) {
    add_child(*title_);
    layout();
}

QuestsInfoControl::~QuestsInfoControl() = default;

void QuestsInfoControl::layout() {
    if (properties::property_value_selecters()) {
        title_proxy_ = std::make_shared<fw::TextSpotProp>(
            this, "for_remove/" + layout_path_ + "/text_fake_" + std::to_string(index_), std::string(),
            fw::lang_property_manager_id, fw::lang_property_manager_id);
        for (fw::FwPropertyHolder* holder : {static_cast<fw::FwPropertyHolder*>(&title_proxy_->get_rect_holder()),
                                             &title_proxy_->get_property_holder()})
            if (properties::Properties* set = holder->properties()) set->set_transient();
    }

    own_holder_ = std::make_unique<fw::FwPropertyHolder>(layout_path_, fw::lang_property_manager_id);
    title_font_ = resources_->get_font(own_holder_->value("title_font", ""));
    const Fw::Color title_color = own_holder_->color_value("title_font_color", Fw::Color(255, 255, 255, 255));
    own_holder_->float_value("time_to_change_value", 0.0f, properties::make_value_updater(&change_timer_));
    set_editable(true);

    title_->set_font(title_font_);
    title_->set_text(fw::skin_text_or_path(title_key_));
    // The title's box keeps the feet of its letters.
    title_->fit_to_glyphs();
    if (title_proxy_) {
        title_proxy_->set_text_path(title_key_);
        const math::Point2<int> at = title_->get_position();
        const math::Dimensions2<int> size = title_->get_dimensions();
        title_proxy_->spot()->set_position(at.x, at.y);
        title_proxy_->spot()->set_dimensions(size.width, size.height);
    }
    title_->set_color(title_color);

    const std::string holders_path = layout_path_ + "/quest_info_control";
    count_text_holder_ = std::make_shared<fw::FwPropertyHolder>(holders_path + "/count_text", true);
    const std::string count_font_name = count_text_holder_->value("font", "");
    if (properties::PropertyValueSelecters* selecters = properties::property_value_selecters())
        selecters->set(count_text_holder_->path(), "font", std::make_shared<TextSpotPropFarmValueSelecter>(resources_));
    color_ = count_text_holder_->color_value("color", color_, properties::make_value_updater(&color_));
    complete_color_ =
        count_text_holder_->color_value("complete_color", complete_color_, properties::make_value_updater(&complete_color_));
    quests_tasks_holder_ = std::make_shared<fw::FwPropertyHolder>(holders_path + "/quests_tasks", true);
    const int offset_per_x = quests_tasks_holder_->int_value("offset_per_x", 0);
    const int offset_task_x = quests_tasks_holder_->int_value("offset_task_x", 0);
    const int offset_text_x = quests_tasks_holder_->int_value("offset_text_x", 0);

    const int title_height = get_dimensions().height;
    portrait_->set_image(resources_->image(portrait_folder + holder_));
    const auto [portrait_width, portrait_height] = portrait_->get_image_size();
    portrait_->set_rect(0, title_height, portrait_width, title_height + portrait_height);
    const int portrait_x = portrait_->get_rect().left;
    const int portrait_y = portrait_->get_rect().top;

    const bool show_capacity = show_capacity_option();
    const int row_start = portrait_x + portrait_width + offset_per_x;
    int x = row_start;
    int row_offset = 0;
    int first_row_end = 0;
    entries_.reserve(needs_.size());
    for (size_t i = 0; i < needs_.size(); ++i) {
        if (i >= size_t(icons_per_row) && row_offset == 0) {
            first_row_end = x;
            row_offset = portrait_y + second_row_gap;
            x = row_start;
        }
        NeedEntry entry;
        entry.need = needs_[i];
        entry.image = std::make_shared<fw::ImageSpot>();
        entry.image->set_image(resources_->image(icon_path(entry.need)));
        const int icon_x = x;
        const int icon_y = portrait_y + row_offset;
        entry.image->set_rect(icon_x, icon_y, icon_x + icon_size, icon_y + icon_size);
        x += icon_size + offset_task_x;
        entry.shown = entry.need.have;
        entry.count = entry.need.count;
        if (!entry.need.show_count) {
            entry.complete = entry.need.complete;
            entries_.push_back(std::move(entry));
            continue;
        }

        entry.count_text = std::make_shared<fw::TextSpot>();
        fw::TextSpot& text = *entry.count_text;
        if (!count_font_name.empty()) {
            entry.count_font = resources_->get_font(count_font_name);
            text.set_font(entry.count_font);
        }
        // The widest amount the need can show fixes the width of its text.
        text.set_dimensions(amount_box_width, portrait_height);
        text.set_align(0);
        text.set_text(delimiter_int(entry.count) + L"/" + delimiter_int(entry.count));
        text.fit_to_text();
        const int amount_width = text.get_dimensions().first;
        text.set_text(delimiter_int(entry.count));
        text.set_color(color_);
        text.set_wrap_words(false);
        if (i < next_needs_.size()) entry.next = next_needs_[i].have;
        if (entry.shown >= 0) {
            if (entry.shown < entry.count) {
                entry.complete = false;
                if (show_capacity) text.set_text(delimiter_int(entry.shown) + L"/" + delimiter_int(entry.count));
            } else {
                text.set_color(complete_color_);
                entry.complete = true;
            }
        }
        text.set_rect(x, icon_y, x + amount_width, icon_y + portrait_height);
        text.set_rect_alignment_ver(1);

        if (!entry.need.tooltip_key.empty()) {
            entry.tooltip_control = std::make_shared<fw::Control>();
            add_child(*entry.tooltip_control);
            entry.tooltip_control->set_position({icon_x, icon_y});
            entry.tooltip_control->set_dimensions({icon_size, icon_size});
            entry.tooltip_control->set_tooltip(
                FarmTooltip::make("root/tooltip", "quest_info_tooltip", entry.need.tooltip_key, resources_));
        }
        x += amount_width + offset_text_x;
        entries_.push_back(std::move(entry));
    }

    const int content_width = row_offset != 0 ? first_row_end : x;
    const math::Dimensions2<int> size = get_dimensions();
    set_dimensions({std::max(content_width, size.width), size.height + portrait_height + row_offset});
    check_image_ = resources_->image(check_image_path);
}

void QuestsInfoControl::show_amount(NeedEntry& entry, int have) {
    if (have < 0 || !entry.count_text) return;
    fw::TextSpot& text = *entry.count_text;
    if (have < entry.count) {
        text.set_text(show_capacity_option() ? delimiter_int(have) + L"/" + delimiter_int(entry.count)
                                             : delimiter_int(entry.count));
        text.set_color(color_);
        entry.complete = false;
    } else {
        text.set_text(delimiter_int(entry.count));
        text.set_color(complete_color_);
        entry.complete = true;
    }
}

void QuestsInfoControl::retest(NeedEntry& entry) {
    switch (entry.need.kind) {
    case QuestsInfo::need_kind_mark:
        entry.complete = game_.have_mark(entry.need.name);
        break;
    case QuestsInfo::need_kind_global_shop_item:
        entry.complete = have_global_shop_item(entry.need.name, game_);
        break;
    case QuestsInfo::need_kind_decoration:
        entry.complete = have_decoration_level(entry.need.name, entry.count, game_);
        break;
    default:
        break;
    }
}

void QuestsInfoControl::on_update(float seconds) {
    {
        ProfileBlock scope("QuestsInfoControl::on_update::first_part");
        for (NeedEntry& entry : entries_) {
            if (entry.need.kind == QuestsInfo::need_kind_items) {
                if (entry.count_text) show_amount(entry, items_have(entry.need, game_));
            } else {
                retest(entry);
            }
        }
        const std::wstring title = title_proxy_ ? title_proxy_->spot()->get_text() : fw::skin_text_or_path(title_key_);
        if (title != title_->get_text()) title_->set_text(title);
    }

    ProfileBlock scope("QuestsInfoControl::on_update::second_part");
    if (!is_visible() || next_needs_.empty()) return;
    if (change_timer_ > 0.0f) change_timer_ = std::max(0.0f, change_timer_ - seconds);
    if (change_timer_ != 0.0f) return;
    for (NeedEntry& entry : entries_) {
        retest(entry);
        if (entry.next == -1 || entry.next == entry.shown || !entry.count_text) continue;
        entry.shown = entry.next;
        // An amount that cannot be counted keeps showing what is asked.
        entry.count_text->set_text(delimiter_int(entry.next < 0 ? entry.count : entry.next));
        show_amount(entry, entry.next);
    }
    next_needs_.clear();
}

void QuestsInfoControl::on_draw(Fw::Graphics* g) {
    portrait_->draw(g);
    for (const NeedEntry& entry : entries_) {
        const std::shared_ptr<Fw::Image>& image = entry.image->get_image();
        if (image) {
            const int longest = std::max(image->GetWidth(), image->GetHeight());
            if (longest > 0) {
                const float scale = float(icon_size) / float(longest);
                const int width = int(float(image->GetWidth()) * scale + 0.5f);
                const int height = int(float(image->GetHeight()) * scale + 0.5f);
                const fw::SpotRect& at = entry.image->get_rect();
                g->DrawImageStretched(image.get(), at.left, at.top, width, height);
                if (check_image_ && entry.complete)
                    g->DrawImageStretched(check_image_.get(), at.left, at.top, width, height);
            }
        }
        if (entry.count_text) entry.count_text->draw(g);
    }
}

}  // namespace kolta::verdane
