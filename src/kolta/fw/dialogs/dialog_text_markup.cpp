#include "kolta/fw/dialogs/dialog_text_markup.h"

#include "kolta/fw/dialogs/dialog_interfaces.h"
#include "kolta/fw/gui/skin.h"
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

}  // namespace kolta::fw_game::gui
