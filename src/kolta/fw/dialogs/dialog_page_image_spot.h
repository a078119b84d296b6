#pragma once
// The "image" spot of dialog pages (namespace kolta::fw_game::gui, see
// dialog_interfaces.h): one image of the dialog's resources, aligned inside the spot's
// rectangle or scaled to fit it, drawn with the spot's alpha. Other code reads the
// prepared picture, its draw position and the rectangle's size, and may replace the
// picture.
#include <memory>
#include <string>

#include "kolta/fw/dialogs/dialog_page_spot.h"
#include "kolta/fw/gui/spots/basic_spot.h"
#include "kolta/math/dimensions2.h"

namespace Fw {
class Image;
}

namespace kolta::fw {
class Control;
class PropertySpotHolder;
}  // namespace kolta::fw

namespace kolta::fw_game::gui {

class DialogResources;

class DialogPageImageSpot : public DialogPageSpot {
public:
    DialogPageImageSpot(DialogResources* resources, fw::Control* control, const std::string& path,
                        std::string manager_id, bool design_mode);
    ~DialogPageImageSpot() override;

    void on_draw(Fw::Graphics* g) override;
    bool inside(const Point& point) override;
    void on_die() override;
    uint32_t get_die_on_page() override { return die_on_page_; }

    // Drops the prepared picture; the next draw asks the resources for the new name.
    void set_image(const std::string& name);
    const std::string& image() const { return image_; }
    // Prepares the picture when there is none; may stay empty.
    std::shared_ptr<Fw::Image> prepared_image();
    // Kept until the next change of "image".
    void set_prepared_image(std::shared_ptr<Fw::Image> image) { prepared_ = std::move(image); }
    math::Dimensions2<int> rect_dimensions();
    Point get_draw_position();

private:
    void build_image();

    DialogResources* resources_;
    bool design_mode_;
    fw::BasicSpot rect_;
    uint32_t die_on_page_ = 1;
    bool common_resource_ = false;
    bool unload_resource_on_die_ = false;
    std::string h_align_ = "left";
    std::string v_align_ = "top";
    bool fit_in_rect_ = false;
    Point draw_position_;
    std::string image_;
    std::shared_ptr<Fw::Image> prepared_;
    std::unique_ptr<fw::PropertySpotHolder> layout_holder_;
};

}  // namespace kolta::fw_game::gui
