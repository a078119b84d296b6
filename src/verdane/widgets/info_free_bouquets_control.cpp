#include "verdane/widgets/info_free_bouquets_control.h"

#include "framework/images/graphics.h"
#include "kolta/fw/gui/skins/skin.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/app/fader_effect.h"
#include "verdane/widgets/farm_text_controls.h"

namespace kolta::verdane {

InfoFreeBouquetsControl::InfoFreeBouquetsControl(const std::string& layout_path,
                                                 std::shared_ptr<VDResourceManager> resources)
    : fw::Control(layout_path, fw::lang_property_manager_id) {
    markup_ = std::make_unique<VDStaticTextMarkup>(layout_path + "/text", fw::lang_property_manager_id, resources);
    if (fw::Skin* skin = fw::skin()) markup_->set_text(skin->get_text("root/hint/bouquet_hint/@text"));
    add_child(*markup_);
    set_editable(true);
    holder_ = std::make_unique<fw::FwPropertyHolder>(layout_path, fw::lang_property_manager_id);
    color_ = holder_->color_value("color", color_, properties::make_value_updater(&color_));
    time_left_ = holder_->float_value("showing_time", 5.0f, properties::make_value_updater(&time_left_));
    set_visible(false);
}

InfoFreeBouquetsControl::~InfoFreeBouquetsControl() = default;

void InfoFreeBouquetsControl::on_update(float dt) {
    if (first_update_) {
        set_visibility_effect(std::make_shared<FaderControlVisibilityChangeEffect>(this, 1.5f));
        set_visible(true);
        first_update_ = false;
    }
    if (time_left_ > 0.0f) {
        time_left_ -= dt;
        if (time_left_ < 0.0f) {
            time_left_ = 0.0f;
            set_visible(false);
        }
    }
}

void InfoFreeBouquetsControl::on_draw(Fw::Graphics* g) {
    const Fw::Color previous = g->GetColor();
    g->SetColor(color_);
    const auto size = get_dimensions();
    g->FillRect(0, 0, size.width, size.height);
    g->SetColor(previous);
}

}  // namespace kolta::verdane
