#include "verdane/dialogs/quest_results_spot.h"

#include <algorithm>

#include "framework/fonts/font.h"
#include "framework/fw_app_base.h"
#include "framework/images/geometry.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/named_properties.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_interfaces.h"
#include "kolta/fw/dialogs/spot_keys.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/controls/tooltip.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "verdane/dialogs/dialog_game.h"
#include "verdane/dialogs/dialog_services.h"
#include "verdane/dialogs/quest_result_control.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

using fw_game::gui::bind_setter;

math::Dimensions2<int> screen_size() {
    if (Fw::FwAppBase* app = fw::fw_app()) return {app->GetWindowWidth(), app->GetWindowHeight()};
    return {1024, 768};
}

}  // namespace

VDQuestResultsDialogSpot::VDQuestResultsDialogSpot(fw_game::gui::DialogResources* resources,
                                                   fw_game::gui::DialogControl* control, const std::string& path,
                                                   const std::string& manager_id, QuestDialogRequests* screen)
    : resources_(resources),
      holder_(std::make_unique<fw::PropertySpotHolder>(rect_, control, path, false, manager_id)),
      screen_(screen),
      control_(control) {
    ok_button_ = std::make_shared<VDStringButton>(control, "root/common/result_quest_dialog_button",
                                                  fw::common_property_manager_id, std::string("root/button/ok/@label"),
                                                  false, -1, false);
    auto& holder = *holder_;
    holder.bool_value("common_resource", false, properties::make_value_updater(&common_resource_));
    holder.int_value("deep_level", 0, bind_setter<int>([this](int level) { set_deep_level(level); }));
    holder.point_value("position", {0, 0}, bind_setter<const Point&>([this](const Point&) { place(); }));
    holder.dimensions_value("dimensions", {0, 0}, properties::make_value_updater(&dimensions_));
    holder.int_value("die_on_page", 1, properties::make_value_updater(&die_on_page_));
    holder.value("tooltip_base", "", bind_setter<const std::string&>([this](const std::string& base) {
                     tooltip_base_ = base;
                     frame_.reset();
                 }));
    holder.int_value("min_width", 200, properties::make_value_updater(&min_width_, [this] { frame_.reset(); }));
    holder.int_value("max_width", 200, properties::make_value_updater(&max_width_, [this] { frame_.reset(); }));
    holder.vector_value("pointer_offset", {0, 0}, bind_setter<const math::Vector2<int>&>([this](const auto& offset) {
                            pointer_offset_ = offset;
                            place();
                        }));
    holder.bool_value("flip_horizontal", false, properties::make_value_updater(&flip_horizontal_, [this] { frame_.reset(); }));
    holder.bool_value("flip_vertical", false, properties::make_value_updater(&flip_vertical_, [this] { frame_.reset(); }));
    holder.vector_value("button_change_offset", {0, 0}, properties::make_value_updater(&button_change_offset_));
    ok_button_->set_on_click([this] { close(); });
    ok_button_->hide();
    title_y_offset_ = holder.int_value("title_y_offset", -95);
    title_font_ = holder.value("title_font", "title_24pt");
    title_image_ = holder.value("title_image", "data/game/window_title");
    title_text_color_ = holder.color_value("title_text_color", Fw::Color(255, 255, 255, 255));
    if (auto* selecters = properties::property_value_selecters()) {
        selecters->set(holder.path(), "title_text_key", fw::SkinTextPropertyValueSelecter::create(nullptr));
        holder.value("title_text_key", "root/common/result_page/@title");
        if (properties::Properties* node = holder.properties())
            if (properties::Property* key = node->property("title_text_key")) key->set_transient(true);
    }
    if (resources_) {
        title_picture_ = resources_->image(title_image_, true);
        title_font_object_ = resources_->font(title_font_, true);
    }
}

VDQuestResultsDialogSpot::~VDQuestResultsDialogSpot() {
    holder_.reset();
    result_control_.reset();
    if (ok_button_ && ok_button_->get_parent()) ok_button_->detach();
    ok_button_.reset();
}

void VDQuestResultsDialogSpot::close() {
    if (closed_) return;
    closed_ = true;
    asked_ = false;
    closed_on_page_ = control_ ? control_->current_page() : 0;
}

bool VDQuestResultsDialogSpot::on_select_press(const Point&) {
    close();
    return true;
}

void VDQuestResultsDialogSpot::update(float dt) {
    DialogPageSpot::update(dt);
    if (!closed_) return;
    // Asked once; once the dialog has moved on, the spot asks no more.
    if (control_ && control_->current_page() != closed_on_page_) {
        closed_ = false;
        return;
    }
    if (asked_) return;
    asked_ = true;
    if (screen_) screen_->request_next_page(true);
}

bool VDQuestResultsDialogSpot::inside(const Point& point) {
    const Point at = get_position();
    return point.x >= at.x && point.x < at.x + dimensions_.width && point.y >= at.y &&
           point.y < at.y + dimensions_.height;
}

void VDQuestResultsDialogSpot::place() {
    const fw::SpotRect& r = rect_.get_rect();
    const int ax = r.left + (r.right - r.left) / 2;
    const int ay = r.top + (r.bottom - r.top) / 2;
    const int w = frame_size_.width;
    const int h = frame_size_.height;
    const Point at(flip_horizontal_ ? ax - w + pointer_offset_.x : ax - pointer_offset_.x,
                   flip_vertical_ ? ay - h + pointer_offset_.y : ay - pointer_offset_.y);
    set_position(at);
    const math::Dimensions2<int> button = ok_button_->get_dimensions();
    ok_button_->set_position({at.x + (w - button.width) / 2 + button_change_offset_.x,
                              at.y + h - button.height / 2 + button_change_offset_.y});
}

std::shared_ptr<Fw::MemoryImage> VDQuestResultsDialogSpot::build_frame() {
    if (tooltip_base_.empty()) return nullptr;
    fw::FwPropertyHolder frame(tooltip_base_, fw::common_property_manager_id);
    fw::Tooltip tooltip(frame.path(), frame.manager_id());
    const std::string frame_image = frame.value("frame_image", "");
    tooltip.set_frame_image(resources_ ? resources_->image(frame_image, common_resource_) : nullptr);
    if (flip_horizontal_) tooltip.mirror();
    if (flip_vertical_) tooltip.mirror_vertically();
    // One row per spot: its items follow their keys, and its sound plays once.
    if (!result_control_) {
        result_control_ =
            std::make_unique<QuestResultControl>(holder_->path() + "/result_control", holder_->manager_id(), false,
                                                 resources_);
        dialog_services().play_random_sound("data/sounds/result_screen");
    }
    result_control_->update_size();
    auto content = std::make_shared<fw::Control>();
    content->set_dimensions(result_control_->get_dimensions());
    tooltip.set_content(content);
    frame_size_ = tooltip.get_dimensions();
    place();

    const int w = frame_size_.width;
    const int h = frame_size_.height;
    const math::Dimensions2<int> button = ok_button_->get_dimensions();
    const Point button_at((w - button.width) / 2 + button_change_offset_.x,
                          h - button.height / 2 + button_change_offset_.y);
    const int width = w + std::max(0, button_at.x + button.width - w);
    const int height = h + std::max(0, button_at.y + button.height - h);
    auto picture = fw_game::gui::make_clear_image(width, height);
    if (picture) {
        Fw::Graphics g(picture.get());
        tooltip.draw_at(g, 0, 0);
        g.SetClip(0, 0, width, height);
        const math::Point2<int> inside = content->get_position();
        result_control_->draw_at(g, inside.x, inside.y);
        g.SetClip(0, 0, width, height);
        if (get_alpha() < 1) {
            const bool shown = ok_button_->is_visible();
            ok_button_->set_visible(true);
            ok_button_->draw_at(g, button_at.x, button_at.y);
            ok_button_->set_visible(shown);
        }
    }
    place();
    return picture;
}

void VDQuestResultsDialogSpot::on_draw(Fw::Graphics* g) {
    const float alpha = get_alpha();
    if (alpha >= 1 && !ok_button_->is_visible()) {
        frame_ = build_frame();
        ok_button_->set_visible(true);
    } else if (alpha < 1 && ok_button_->is_visible()) {
        ok_button_->hide();
    }
    if (!frame_) frame_ = build_frame();
    if (!g) return;
    const Point at = get_position();
    const int frame_width = frame_ ? frame_->GetWidth() : frame_size_.width;
    if (title_picture_) {
        const int picture_width = title_picture_->GetWidth();
        const int picture_height = title_picture_->GetHeight();
        const int x = at.x + (frame_width - picture_width) / 2;
        fw::draw_image_alpha(title_picture_.get(), g, x, at.y + title_y_offset_, alpha);
        if (title_font_object_) {
            const std::wstring title = fw::skin_text("root/common/result_page/@title");
            const int text_width = title_font_object_->StringWidth(title);
            const int baseline = at.y + title_y_offset_ + title_font_object_->GetAscent() +
                                 (picture_height - title_font_object_->GetHeight()) / 2;
            Fw::Color color = title_text_color_;
            color.mAlpha = int(alpha * float(title_text_color_.mAlpha) + 0.5f);
            const math::Dimensions2<int> screen = screen_size();
            title_font_object_->DrawString(g, x + (picture_width - text_width) / 2, baseline, title, color,
                                           Fw::Rect{0, 0, screen.width, screen.height});
        }
    }
    if (frame_) fw::draw_image_alpha(frame_.get(), g, at.x, at.y, alpha);
}

void VDQuestResultsDialogSpot::move_to(const Point& point) {
    const auto [width, height] = rect_.get_dimensions();
    rect_.set_position(point.x - width / 2, point.y - height / 2);
    if (!frame_) frame_ = build_frame();
    const fw::SpotRect& r = rect_.get_rect();
    const int fx = r.left + (r.right - r.left) / 2 - pointer_offset_.x;
    const int fy = r.top + (r.bottom - r.top) / 2 - pointer_offset_.y;
    const math::Dimensions2<int> screen = screen_size();
    if (fx - frame_size_.width < 0) flip_horizontal_ = false;
    else if (fx + frame_size_.width > screen.width) flip_horizontal_ = true;
    if (fy - frame_size_.height < 0) flip_vertical_ = false;
    else if (fy + frame_size_.height > screen.height) flip_vertical_ = true;
    frame_.reset();
}

void VDQuestResultsDialogSpot::on_page_action(const fw_game::NamedProperties& action) {
    if (action.name != "move_to_center") return;
    if (!frame_) frame_ = build_frame();
    const math::Dimensions2<int> screen = screen_size();
    move_to({screen.width / 2 + frame_size_.width / 2, screen.height / 2 + frame_size_.height / 2});
}

}  // namespace kolta::verdane
