#pragma once
// What the spot panels and the buttons with spots share: a spot's anchor moved by its
// alignment words, the choice lists of those words, the markup's font tags through a
// spot's font loader, and a property value bound to a setter. Internal to the dialogs.
#include <memory>
#include <string>
#include <utility>

#include "kolta/fw/gui/skins/font_loaders.h"
#include "kolta/fw/gui/text/text_markup.h"
#include "kolta/math/point2.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::gui::spot_layout {

// The anchor moved by the alignment words; other words leave it.
inline math::Point2<int> aligned(math::Point2<int> at, int width, int height, const std::string& h_align,
                                 const std::string& v_align) {
    if (h_align == "right") at.x -= width;
    if (h_align == "center") at.x -= width / 2;
    if (v_align == "bottom") at.y -= height;
    if (v_align == "center") at.y -= height / 2;
    return at;
}

inline void offer_alignments(const std::string& path) {
    properties::register_choice_list(path, "h_align", "left; center; right");
    properties::register_choice_list(path, "v_align", "top; center; bottom");
}

// Fonts of the markup's tags through the spot's font loader.
class TextMarkup_FontLoader final : public fw::TextMarkup::FontLoader {
public:
    explicit TextMarkup_FontLoader(std::shared_ptr<fw::FontLoader> fonts) : fonts_(std::move(fonts)) {}
    std::shared_ptr<Fw::Font> load(const std::string& name) override { return fonts_ ? fonts_->load(name) : nullptr; }

private:
    std::shared_ptr<fw::FontLoader> fonts_;
};

template <class T, class Setter>
properties::UpdaterPtr bind_to(Setter&& setter) {
    return properties::make_property_value_updater<T>(std::forward<Setter>(setter));
}

}  // namespace kolta::fw_game::gui::spot_layout
