#pragma once
// What the text and balloon spots of dialog pages (namespace kolta::fw_game::gui, see
// dialog_interfaces.h) share to lay out their texts: fonts of markup tags from the
// dialog's resources, and the skin's text at a key with parameters put in.
#include <memory>
#include <string>

#include "kolta/fw/gui/text_markup.h"

namespace kolta {
class TextParams;
}

namespace kolta::fw_game::gui {

class DialogResources;

class DialogResourcesTextMarkupFontLoader : public fw::TextMarkup::FontLoader {
public:
    DialogResourcesTextMarkupFontLoader(DialogResources* resources, bool common)
        : resources_(resources), common_(common) {}
    std::shared_ptr<Fw::Font> load(const std::string& name) override;

private:
    DialogResources* resources_;
    bool common_;
};

// The skin's text at the key (the key itself without a skin or a text there).
std::wstring skin_text(const std::string& key, const TextParams* params);

}  // namespace kolta::fw_game::gui
