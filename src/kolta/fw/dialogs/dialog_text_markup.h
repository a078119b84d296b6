#pragma once
// What the text and balloon spots of dialog pages (namespace kolta::fw_game::gui, see
// dialog_interfaces.h) share to lay out their texts: fonts of markup tags from the
// dialog's resources, the skin's text at a key with parameters put in, and the in-place
// text editor of design mode.
#include <functional>
#include <memory>
#include <string>

#include "kolta/fw/gui/text/text_markup.h"

namespace kolta {
class TextParams;
}

namespace kolta::fw {
class Control;
class FontLoader;
class TextSpotProp;
}  // namespace kolta::fw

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

// The design-mode editor of a spot's text: a text spot property object at
// "for_remove/" + spot path + "/text_fake" in the language database, whose settings are
// never saved; a change of its text calls on_changed. Its text path is set later.
std::unique_ptr<fw::TextSpotProp> make_spot_text_editor(fw::Control* control, const std::string& spot_path,
                                                        std::shared_ptr<fw::FontLoader> font_loader,
                                                        std::function<void()> on_changed);
// Binds the editor to the skin text at the key; a key the skin does not hold is a plain
// text given by a caller and is left alone (the editor would create an empty text there).
void bind_spot_text_editor(fw::TextSpotProp& editor, const std::string& key);

}  // namespace kolta::fw_game::gui
