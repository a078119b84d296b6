#include "kolta/fw/dialogs/dialog_text_markup.h"

#include "kolta/fw/dialogs/dialog_interfaces.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/skins/font_loaders.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "properties/properties.h"
#include "properties/property_manager_selecter.h"
#include "platform/text.h"

namespace kolta::fw_game::gui {

std::shared_ptr<Fw::Font> DialogResourcesTextMarkupFontLoader::load(const std::string& name) {
    return resources_ ? resources_->font(name, common_) : nullptr;
}

std::wstring skin_text(const std::string& key, const TextParams* params) {
    fw::Skin* texts = fw::skin();
    if (!texts) return platform::ansi_to_wide(key);
    return params ? texts->get_text_replaced(key, *params) : texts->get_text(key);
}

std::unique_ptr<fw::TextSpotProp> make_spot_text_editor(fw::Control* control, const std::string& spot_path,
                                                        std::shared_ptr<fw::FontLoader> font_loader,
                                                        std::function<void()> on_changed) {
    auto editor = std::make_unique<fw::TextSpotProp>(control, "for_remove/" + spot_path + "/text_fake", "",
                                                     fw::lang_property_manager_id, fw::lang_property_manager_id,
                                                     std::move(font_loader));
    editor->set_on_text_changed(std::move(on_changed));
    // Offered to the design overlay only once its spot has been drawn and placed.
    editor->spot()->hide();
    for (properties::Properties* set :
         {editor->get_rect_holder().properties(), editor->get_property_holder().properties()}) {
        if (set) set->set_transient();
    }
    return editor;
}

void bind_spot_text_editor(fw::TextSpotProp& editor, const std::string& key) {
    fw::Skin* texts = fw::skin();
    editor.set_text_path(texts && !key.empty() && texts->exists(key) ? key : std::string());
}

}  // namespace kolta::fw_game::gui
