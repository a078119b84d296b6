#include "fw_game/lw_engine/game/window_button.h"

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "fw_game/game_resources.h"
#include "fw_game/lw_engine/game/paths.h"
#include "kolta/fw/gui/control_property_holders.h"
#include "kolta/fw/gui/skin.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

WindowButton::WindowButton(const std::string& layout_path, const std::string& text_key,
                           const std::shared_ptr<GameResources>& resources)
    : layout_path_(layout_path), color_(255, 255, 255), active_color_(255, 230, 150) {
    const std::string skin_id =
        fw::FwPropertyHolder(layout_path, fw::common_property_manager_id).value("skin_id", "simple");
    const std::string base = "root/common/window_buttons/" + skin_id;
    fw::FwPropertyHolder back(base + "/back", fw::common_property_manager_id);
    const std::string image = back.value("image", "buttons/window_button");
    fw::FwPropertyHolder text(base + "/text", fw::common_property_manager_id);
    const std::string font = text.value("font", "verdane_title");
    color_ = text.color_value<Fw::Color>("color", color_);
    active_color_ = text.color_value<Fw::Color>("active_color", active_color_);
    if (resources) {
        back_ = resources->get_image(image);
        back_active_ = resources->get_image(image + "_active");
        font_ = resources->get_font(font);
    }
    if (fw::Skin* layout = fw::skin()) text_ = layout->get_text("root/buttons/@" + text_key);
}

WindowButton::~WindowButton() = default;

void WindowButton::bind_layout() {
    holder_ = std::make_unique<fw::PropertyControlHolder>(*this, layout_path_, fw::common_property_manager_id);
}

void WindowButton::on_activated() {
    fw::BasicButton::on_activated();
    mark_dirty();
}

void WindowButton::on_deactivated() {
    fw::BasicButton::on_deactivated();
    mark_dirty();
}

void WindowButton::on_draw(Fw::Graphics* g) {
    if (!g) return;
    const math::Dimensions2<int> size = get_dimensions();
    const bool hovered = is_active() || is_selected();
    Fw::Image* back = hovered && back_active_ ? back_active_.get() : back_.get();
    if (back) g->DrawImageStretched(back, 0, 0, size.width, size.height);
    if (!font_ || text_.empty()) return;
    const int x = (size.width - font_->StringWidth(text_)) / 2;
    const int y = (size.height - font_->GetHeight()) / 2 + font_->GetAscent();
    font_->DrawString(g, x, y, text_, hovered ? active_color_ : color_, Fw::Rect{0, 0, size.width, size.height});
}

std::shared_ptr<WindowButton> make_window_button(const std::string& layout_path, const std::string& text_key,
                                                 const std::shared_ptr<GameResources>& resources,
                                                 fw::Control& parent) {
    auto button = std::make_shared<WindowButton>(layout_path, text_key, resources);
    button->use_hand_cursor();
    button->set_sound(in_game_menu_button_sound());
    parent.add_child(*button);
    button->bind_layout();
    return button;
}

}  // namespace kolta::fw_game::lw_engine
