#pragma once
// The base of the dialog page spots that show a skin text laid out as markup (the "text"
// and "baloon" kinds, namespace kolta::fw_game::gui, see dialog_interfaces.h): the
// dialog's resources, the spot's box, the text's key, font, colour and line offset, the
// page after which the spot dies, the layout and language holders at the spot's path,
// the in-place text editor of design mode, and the picture the text is rendered into
// once, which every change of its look drops.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "kolta/fw/dialogs/dialog_page_spot.h"
#include "kolta/fw/gui/spots/basic_spot.h"

namespace Fw {
class Font;
class MemoryImage;
}  // namespace Fw

namespace kolta::fw {
class Control;
class FwPropertyHolder;
class PropertySpotHolder;
class TextSpotProp;
}  // namespace kolta::fw

namespace kolta::fw_game::gui {

class DialogResources;

class DialogPageMarkupSpot : public DialogPageSpot {
public:
    ~DialogPageMarkupSpot() override;

    // The visible pixels of the picture, rendered first when there is none.
    bool inside(const Point& point) override;
    uint32_t get_die_on_page() override { return die_on_page_; }

    // A key the skin does not hold is shown as it is, so plain text may be given.
    void set_text_key(const std::string& key);
    const std::string& text_key() const { return text_key_; }
    void set_line_offset(int offset);
    // The in-place text editor of design mode; null outside it.
    fw::TextSpotProp* text_editor() const { return text_fake_.get(); }

protected:
    // The holders bind nothing yet: each kind binds its keys in its own order.
    DialogPageMarkupSpot(DialogResources* resources, fw::Control* control, const std::string& path,
                         const std::string& manager_id, const Fw::Color& color);

    // The text rendered anew; null when none can be made.
    virtual std::shared_ptr<Fw::MemoryImage> make_picture() = 0;
    // The picture, rendered when there is none.
    const std::shared_ptr<Fw::MemoryImage>& picture();
    // Drops the picture; the editor may call it while this base is destroyed, after the kind.
    std::function<void()> picture_dropper() {
        return [this] { picture_.reset(); };
    }

    DialogResources* resources_;
    fw::BasicSpot box_;
    std::shared_ptr<Fw::Font> font_;
    Fw::Color color_;
    int line_offset_ = 0;
    std::string text_key_;
    uint32_t die_on_page_ = 1;
    bool common_resource_ = true;
    std::shared_ptr<Fw::MemoryImage> picture_;
    std::unique_ptr<fw::PropertySpotHolder> layout_holder_;
    std::unique_ptr<fw::FwPropertyHolder> language_holder_;
    std::unique_ptr<fw::TextSpotProp> text_fake_;
};

}  // namespace kolta::fw_game::gui
