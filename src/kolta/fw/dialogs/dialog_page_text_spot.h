#pragma once
// The "text" spot of dialog pages (namespace kolta::fw_game::gui, see
// dialog_interfaces.h): a skin text laid out as markup inside the spot's box, rendered
// once into a picture and drawn with the spot's alpha, optionally turned. The style keys
// that depend on the language ("font", "color", "line_offset") come from the language
// database at the spot's path, the others from the dialog's own.
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "kolta/fw/dialogs/dialog_page_spot.h"
#include "kolta/fw/gui/basic_spot.h"
#include "kolta/math/dimensions2.h"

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

class DialogPageTextSpot : public DialogPageSpot {
public:
    DialogPageTextSpot(DialogResources* resources, fw::Control* control, const std::string& path,
                       std::string manager_id, bool design_mode);
    ~DialogPageTextSpot() override;

    void on_draw(Fw::Graphics* g) override;
    bool inside(const Point& point) override;
    uint32_t get_die_on_page() override { return die_on_page_; }

    // A key the skin does not hold is shown as it is, so plain text may be given.
    void set_text_key(const std::string& key);
    const std::string& text_key() const { return text_key_; }
    void set_font(const std::string& name);
    void set_color(const Fw::Color& color);
    void set_line_offset(int offset);
    void set_box_dimensions(const math::Dimensions2<int>& dimensions);
    void drop_rendering() { rendered_.reset(); }
    // The text at the box size; null for a box with a zero side.
    std::shared_ptr<Fw::MemoryImage> render_text();
    const std::shared_ptr<Fw::MemoryImage>& rendered() const { return rendered_; }
    float angle() const { return angle_; }
    // The in-place text editor of design mode; null outside it.
    fw::TextSpotProp* text_editor() const { return text_fake_.get(); }

private:
    DialogResources* resources_;
    fw::BasicSpot text_box_;
    std::shared_ptr<Fw::Font> font_;
    Fw::Color color_{255, 255, 255, 255};
    int line_offset_ = 0;
    std::string text_key_;
    float angle_ = 0;
    uint32_t die_on_page_ = 1;
    bool common_resource_ = true;
    std::shared_ptr<Fw::MemoryImage> rendered_;
    std::unique_ptr<fw::PropertySpotHolder> layout_holder_;
    std::unique_ptr<fw::FwPropertyHolder> language_holder_;
    std::unique_ptr<fw::TextSpotProp> text_fake_;
};

}  // namespace kolta::fw_game::gui
