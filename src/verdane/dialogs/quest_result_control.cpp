#include "verdane/dialogs/quest_result_control.h"

#include <algorithm>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/fw/dialogs/dialog_interfaces.h"
#include "kolta/fw/dialogs/spot_keys.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/text_markup.h"
#include "kolta/string_helpers.h"
#include "kolta/text_params.h"
#include "properties/fw_property_holder.h"
#include "properties/value_selecters.h"
#include "verdane/dialogs/dialog_services.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace kolta::verdane {

using fw_game::gui::bind_setter;

QuestResultControl::QuestResultControl(const std::string& path, const std::string& manager_id, bool play_sound,
                                       std::shared_ptr<VDResourceManager> resources)
    : holder_(std::make_unique<fw::FwPropertyHolder>(path, manager_id)), resources_(std::move(resources)) {
    init_properties(play_sound);
}

QuestResultControl::QuestResultControl(const std::string& path, const std::string& manager_id, bool play_sound,
                                       fw_game::gui::DialogResources* resources)
    : holder_(std::make_unique<fw::FwPropertyHolder>(path, manager_id)), dialog_resources_(resources) {
    init_properties(play_sound);
}

void QuestResultControl::init_properties(bool play_sound) {
    auto& holder = *holder_;
    holder.value("items", "", bind_setter<const std::string&>([this](const std::string& text) { set_items(text); }));
    text_position_ = holder.point_value("text_postion", {0, 0});
    icon_offset_ = holder.vector_value("icon_offset", {0, 0});
    slot_dimensions_ = holder.dimensions_value("slot_dimensions", {200, 150});
    font_name_ = holder.value("font", "");
    text_color_ = holder.color_value("text_color", Fw::Color(255, 255, 255, 255));
    back_ = image("data/game/towns/quests/interface/back");
    update_size();
    if (play_sound) dialog_services().play_random_sound("data/sounds/result_screen");
}

QuestResultControl::~QuestResultControl() {
    items_.clear();
    holder_.reset();
}

std::shared_ptr<Fw::Image> QuestResultControl::image(const std::string& name) const {
    if (dialog_resources_) return dialog_resources_->image(name, true);
    return (resources_ ? resources_ : VDResourceManager::instance())->image(name);
}

std::shared_ptr<Fw::Font> QuestResultControl::font(const std::string& name) const {
    if (dialog_resources_) return dialog_resources_->font(name, true);
    return (resources_ ? resources_ : VDResourceManager::instance())->get_font(name);
}

void QuestResultControl::set_items(const std::string& text) {
    items_.clear();
    for (const std::string& name : split_semicolon_list(text)) {
        if (name.empty()) continue;
        QuestResult item;
        item.name = name;
        item.holder = std::make_shared<fw::FwPropertyHolder>(holder_->path() + "/" + name, holder_->manager_id());
        item.count = item.holder->int_value("count", 0);
        if (auto* selecters = properties::property_value_selecters())
            selecters->set(item.holder->path(), "text_path", fw::SkinTextPropertyValueSelecter::create(nullptr));
        item.text_path = item.holder->value("text_path", "root/common/result_quests_names/@" + name);
        item.picture = image(images_folder_ + "/" + name);
        items_.push_back(std::move(item));
    }
}

void QuestResultControl::update_size() {
    set_dimensions({slot_dimensions_.width * int(items_.size()), slot_dimensions_.height});
}

void QuestResultControl::on_draw(Fw::Graphics* g) {
    if (!g || !back_) return;
    const int back_width = back_->GetWidth();
    const int back_height = back_->GetHeight();
    int slot_x = 0;
    for (const QuestResult& item : items_) {
        // An item without a picture takes no slot.
        if (!item.picture) continue;
        const int picture_width = item.picture->GetWidth();
        const int picture_height = item.picture->GetHeight();
        const int back_x = icon_offset_.x + slot_x + (slot_dimensions_.width - back_width) / 2;
        const int back_y = icon_offset_.y;
        g->DrawImage(back_.get(), back_x, back_y);
        // A picture without a size has no scale to draw at.
        if (picture_width > 0 && picture_height > 0) {
            const float scale = std::min({1.0f, float(back_width) / float(picture_width),
                                          float(back_height) / float(picture_height)});
            const int drawn_width = int(float(picture_width) * scale + 0.5f);
            const int drawn_height = int(float(picture_height) * scale + 0.5f);
            g->DrawImageStretched(item.picture.get(), back_x + (back_width - drawn_width) / 2,
                                  back_y + (back_height - drawn_height) / 2, drawn_width, drawn_height);
        }
        if (!item.text_path.empty()) {
            fw::TextMarkup markup;
            markup.set_max_width(slot_dimensions_.width);
            markup.set_color(text_color_);
            font_ = font(font_name_);
            markup.set_font(font_);
            markup.set_h_align(1);
            TextParams params;
            const auto given = counts_.find(item.name);
            if (item.count > 0) params.set(L"%count%", delimiter_int(item.count));
            else if (given != counts_.end()) params.set(L"%count%", delimiter_int(given->second));
            fw::Skin* texts = fw::skin();
            markup.set_text(texts ? texts->get_text_replaced(item.text_path, params)
                                  : std::wstring(item.text_path.begin(), item.text_path.end()));
            const int text_width = markup.get_text_dimensions().first;
            markup.set_position(text_position_.x + slot_x + (slot_dimensions_.width - text_width) / 2,
                                text_position_.y);
            markup.draw(g);
        }
        slot_x += slot_dimensions_.width;
    }
}

}  // namespace kolta::verdane
