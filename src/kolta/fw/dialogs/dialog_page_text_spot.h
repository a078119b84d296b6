#pragma once
// The "text" spot of dialog pages (namespace kolta::fw_game::gui, see
// dialog_interfaces.h): a skin text laid out as markup inside the spot's box, rendered
// once into a picture and drawn with the spot's alpha, optionally turned. The style keys
// that depend on the language ("font", "color", "line_offset") come from the language
// database at the spot's path, the others from the dialog's own.
#include <memory>
#include <string>

#include "kolta/fw/dialogs/dialog_page_markup_spot.h"
#include "kolta/math/dimensions2.h"

namespace kolta::fw_game::gui {

class DialogPageTextSpot : public DialogPageMarkupSpot {
public:
    DialogPageTextSpot(DialogResources* resources, fw::Control* control, const std::string& path,
                       std::string manager_id, bool design_mode);
    ~DialogPageTextSpot() override;

    void on_draw(Fw::Graphics* g) override;

    void set_font(const std::string& name);
    void set_color(const Fw::Color& color);
    void set_box_dimensions(const math::Dimensions2<int>& dimensions);
    void drop_rendering() { picture_.reset(); }
    // The text at the box size; null for a box with a zero side.
    std::shared_ptr<Fw::MemoryImage> render_text();
    const std::shared_ptr<Fw::MemoryImage>& rendered() const { return picture_; }
    float angle() const { return angle_; }

private:
    std::shared_ptr<Fw::MemoryImage> make_picture() override { return render_text(); }

    float angle_ = 0;
};

}  // namespace kolta::fw_game::gui
