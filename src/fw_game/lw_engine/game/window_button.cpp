#include "fw_game/lw_engine/game/window_button.h"

#include "framework/fonts/font.h"
#include "framework/images/color.h"
#include "framework/images/image.h"
#include "fw_game/game_resources.h"
#include "fw_game/lw_engine/game/paths.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/skins/font_loaders.h"
#include "kolta/fw/gui/skins/skin.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

namespace {

// The game's fonts by name; the empty name is the skin's caption font.
class SkinFonts final : public fw::FontLoader {
public:
    SkinFonts(std::shared_ptr<GameResources> resources, std::string caption_font)
        : resources_(std::move(resources)), caption_font_(std::move(caption_font)) {}
    std::shared_ptr<Fw::Font> load(const std::string& name) override {
        if (!resources_) return nullptr;
        return resources_->get_font(name.empty() ? caption_font_ : name);
    }

private:
    std::shared_ptr<GameResources> resources_;
    std::string caption_font_;
};

}  // namespace

WindowButton::WindowButton(const std::string& layout_path, const std::string& text_key,
                           const std::shared_ptr<GameResources>& resources)
    : layout_path_(layout_path) {
    const std::string skin_id =
        fw::FwPropertyHolder(layout_path, fw::common_property_manager_id).value("skin_id", "simple");
    const std::string base = "root/common/window_buttons/" + skin_id;
    fw::FwPropertyHolder back(base + "/back", fw::common_property_manager_id);
    const std::string image = back.value("image", "buttons/window_button");
    fw::FwPropertyHolder text(base + "/text", fw::common_property_manager_id);
    const std::string font = text.value("font", "verdane_title");
    const Fw::Color color = text.color_value<Fw::Color>("color", Fw::Color(255, 255, 255));
    const Fw::Color active_color = text.color_value<Fw::Color>("active_color", Fw::Color(255, 230, 150));

    std::shared_ptr<Fw::Image> plain;
    std::shared_ptr<Fw::Image> hovered;
    if (resources) {
        plain = resources->get_image(image);
        hovered = resources->get_image(image + "_active");
    }
    if (!hovered) hovered = plain;
    back_ = gui::ImageButtonSpot::create(plain, hovered, hovered, plain, layout_path + "/back",
                                         fw::common_property_manager_id, nullptr);
    if (fw::Skin* layout = fw::skin()) text_ = layout->get_text("root/buttons/@" + text_key);
    caption_ = gui::TextButtonSpot::create(text_, layout_path + "/caption", fw::common_property_manager_id,
                                           std::make_shared<SkinFonts>(resources, font));
    caption_->set_color(color, normal);
    caption_->set_color(active_color, active);
    caption_->set_color(active_color, selected);
    caption_->set_color(color, disabled);
    caption_->set_h_align("center");
    caption_->set_v_align("center");
    caption_->set_deep_level(1);
    add_spot(back_);
    add_spot(caption_);
    set_use_rect_for_input(true);
}

WindowButton::~WindowButton() = default;

void WindowButton::bind_layout() {
    set_holder(std::make_shared<fw::PropertyControlHolder>(*this, layout_path_, fw::common_property_manager_id));
    const math::Dimensions2<int> size = get_dimensions();
    for (State state : {normal, active, selected, disabled})
        caption_->set_position({size.width / 2, size.height / 2}, state);
}

void WindowButton::on_activated() {
    gui::ButtonWithSpots::on_activated();
    mark_dirty();
}

void WindowButton::on_deactivated() {
    gui::ButtonWithSpots::on_deactivated();
    mark_dirty();
}

std::shared_ptr<WindowButton> make_window_button(const std::string& layout_path, const std::string& text_key,
                                                 const std::shared_ptr<GameResources>& resources,
                                                 fw::Control& parent) {
    auto button = std::make_shared<WindowButton>(layout_path, text_key, resources);
    button->set_sound(in_game_menu_button_sound());
    parent.add_child(*button);
    button->bind_layout();
    return button;
}

}  // namespace kolta::fw_game::lw_engine
