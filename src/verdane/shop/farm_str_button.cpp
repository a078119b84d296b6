#include "verdane/shop/farm_str_button.h"

#include "properties/fw_property_holder.h"
#include "properties/value_selecters.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/widgets/farm_text_controls.h"

namespace kolta::verdane {

namespace {

std::shared_ptr<Fw::Font> farm_font(const std::string& name) { return VDResourceManager::instance()->get_font(name); }

}  // namespace

void FarmStrButtonFontLoader::load_normal_font(const std::string& name) {
    font_ = farm_font(name);
    if (get_button()) get_button()->set_normal_font(font_);
}

void FarmStrButtonFontLoader::load_active_font(const std::string& name) {
    font_ = farm_font(name);
    if (get_button()) get_button()->set_active_font(font_);
}

void FarmStrButtonFontLoader::load_disabled_font(const std::string& name) {
    font_ = farm_font(name);
    if (get_button()) get_button()->set_disabled_font(font_);
}

FarmStrButton::FarmStrButton(fw::Control& parent, const std::string& layout_path, const std::string& style_path)
    : fw::StringButton(parent, layout_path, style_path, std::make_shared<FarmStrButtonFontLoader>()) {
    properties::PropertyValueSelecters* selecters = properties::property_value_selecters();
    if (!selecters) return;
    fw::FwPropertyHolder layout(layout_path, true);
    const std::string style = layout.value("button_style", style_path);
    auto selecter = std::make_shared<TextSpotPropFarmValueSelecter>();
    for (const std::string& path : {style, layout_path})
        for (const char* key : {"normal_font", "active_font", "disabled_font"}) selecters->set(path, key, selecter);
}

// The plain string button keeps quiet; the farm's plays the state's sound after it.
void FarmStrButton::on_selected() {
    fw::StringButton::on_selected();
    play_event_sound("selected");
}

void FarmStrButton::on_deselected() {
    fw::StringButton::on_deselected();
    play_event_sound("deselected");
}

void FarmStrButton::on_activated() {
    fw::StringButton::on_activated();
    play_event_sound("activated");
}

void FarmStrButton::on_deactivated() {
    fw::StringButton::on_deactivated();
    play_event_sound("deactivated");
}

}  // namespace kolta::verdane
