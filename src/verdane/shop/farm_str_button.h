#pragma once
// The text button of the farm's shop panels and screens: a StringButton whose three
// fonts come from the farm's own font table ("default" for names it does not know). In
// design mode its style node and its own path offer the farm's fonts for the three font
// keys. Like every farm button it sounds: each state change plays its style's
// "sound_path" for the state ("data/sounds/buttons/simple_button_%state%" by default).
// Main thread only.
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/string_button.h"

namespace kolta::verdane {

class FarmStrButtonFontLoader : public fw::StringButtonFontLoader {
public:
    void load_normal_font(const std::string& name) override;
    void load_active_font(const std::string& name) override;
    void load_disabled_font(const std::string& name) override;

    const std::shared_ptr<Fw::Font>& font() const { return font_; }

private:
    std::shared_ptr<Fw::Font> font_;
};

class FarmStrButton : public fw::StringButton {
public:
    // An empty style path leaves the style to the button's own "button_style".
    FarmStrButton(fw::Control& parent, const std::string& layout_path, const std::string& style_path);

    void on_selected() override;
    void on_deselected() override;
    void on_activated() override;
    void on_deactivated() override;
};

}  // namespace kolta::verdane
