#include "verdane/widgets/string_button.h"

#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/skins/font_loaders.h"
#include "kolta/fw/gui/skins/loaders.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/widgets/text_button_spot.h"

namespace kolta::verdane {

namespace {
constexpr const char* kButtonSounds = "data/sounds/buttons/simple_button_%state%";
}

VDStringButton::VDStringButton(fw::Control* parent, const std::string& path, const std::string& manager_id,
                               const std::wstring& text, bool free_layout, int index, bool keep_size,
                               std::shared_ptr<VDResourceManager> resources)
    : resources_(resources ? std::move(resources) : VDResourceManager::instance()) {
    build(parent, path, manager_id, text, true, free_layout, index, keep_size);
}

VDStringButton::VDStringButton(fw::Control* parent, const std::string& path, const std::string& manager_id,
                               const std::string& text_key, bool free_layout, int index, bool keep_size,
                               std::shared_ptr<VDResourceManager> resources)
    : resources_(resources ? std::move(resources) : VDResourceManager::instance()) {
    build(parent, path, manager_id, std::wstring(), false, free_layout, index, keep_size);
    set_text_key(text_key);
}

VDStringButton::~VDStringButton() = default;

void VDStringButton::build(fw::Control* parent, const std::string& path, const std::string& manager_id,
                           const std::wstring& text, bool text_given, bool free_layout, int index, bool keep_size) {
    if (parent) parent->add_child(*this);
    std::shared_ptr<fw::PropertyControlHolder> holder;
    if (!free_layout) {
        holder = std::make_shared<fw::PropertyControlHolder>(*this, path, manager_id);
        set_holder(holder);
    }
    std::shared_ptr<fw::ImageLoader> images;
    std::shared_ptr<fw::FontLoader> fonts;
    if (resources_) {
        images = std::shared_ptr<fw::ImageLoader>(resources_, &resources_->image_loader());
        fonts = std::shared_ptr<fw::FontLoader>(resources_, &resources_->font_loader());
    }
    add_spot(fw_game::gui::ImageButtonSpot::create(path + "/back", manager_id, images), show_always);
    if (!keep_size) {
        const math::Dimensions2<int> size = spots_dimensions();
        if (holder)
            holder->set_dimensions(size);
        else
            set_dimensions(size);
    }
    text_spot_ = std::make_shared<VDTextButtonSpot>(text, path + "/text", manager_id, fonts, text_given, this, index,
                                                    resources_);
    add_spot(text_spot_, show_always);
    set_sound(holder ? holder->value("sounds_path", kButtonSounds) : std::string(kButtonSounds));
}

void VDStringButton::set_text(const std::wstring& text) { text_spot_->set_text(text); }

void VDStringButton::set_text_key(const std::string& key) { text_spot_->set_text_key(key); }

void VDStringButton::on_select_double_down(int x, int y) {
    ButtonWithSpots::on_select_double_down(x, y);
    if (!on_double_click_) return;
    const math::Point2<int> origin = get_absolute_position();
    if (inside({origin.x + x, origin.y + y})) on_double_click_();
}

}  // namespace kolta::verdane
