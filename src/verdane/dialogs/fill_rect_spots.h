#pragma once
// Two dialog-page spots that darken the screen.
//
// VDDialogFillRectSpot ("vd_fill_rect"): a rectangle filled with one colour, faded with
// the page.
//
// VDDialogFillRectSpotWhitsHole ("vd_fill_rect_whiths_hole"): the tutorial fader. It
// darkens a screen-sized picture (the colour's alpha) and cuts a see-through hole into it
// shaped by an image of the resource group "tutorial" ("<spot>/fader_image": "img_name"
// and "position"). A target command ("to_first_bug", "to_veg_who_want_water", ...) centres
// the hole on that farm object. It catches every point outside the hole's opening (the
// opening is where the hole picture is not transparent), shows the normal cursor over the
// dark part, and with "compleate_on_click" a left press into the opening completes the
// current tutorial step. The picture is drawn at the dialog's origin and the input tests
// use the same place, whatever the spot's "position" says. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/color.h"
#include "kolta/fw/dialogs/dialog_page_spot.h"
#include "kolta/fw/gui/spots/basic_spot.h"
#include "kolta/math/dimensions2.h"

namespace Fw {
class Image;
class MemoryImage;
}  // namespace Fw
namespace kolta::fw {
class Control;
class PropertySpotHolder;
}  // namespace kolta::fw

namespace kolta::verdane {

class Game;

class VDDialogFillRectSpot : public fw_game::gui::DialogPageSpot {
public:
    VDDialogFillRectSpot(fw::Control* control, const std::string& path, const std::string& manager_id);
    ~VDDialogFillRectSpot() override;

    void on_draw(Fw::Graphics* g) override;
    uint32_t get_die_on_page() override { return die_on_page_; }
    bool inside(const Point& point) override;

    const Fw::Color& color() const { return color_; }
    math::Dimensions2<int> dimensions() const;

private:
    fw::BasicSpot rect_;
    bool common_resource_ = false;
    Fw::Color color_{0, 0, 0, 100};
    uint32_t die_on_page_ = 1;
    std::unique_ptr<fw::PropertySpotHolder> holder_;
};

class VDDialogFillRectSpotWhitsHole : public fw_game::gui::DialogPageSpot {
public:
    // The hole picture by name; by default the farm's resource manager in the group
    // "tutorial". Null for an unknown name.
    using ImageSource = std::function<std::shared_ptr<Fw::Image>(const std::string& name)>;

    VDDialogFillRectSpotWhitsHole(fw::Control* control, const std::string& path, const std::string& manager_id,
                                  Game* game, std::string base_path, ImageSource images = {});
    ~VDDialogFillRectSpotWhitsHole() override;

    void on_draw(Fw::Graphics* g) override;
    // Shows the normal cursor over a caught point; always false.
    bool on_position(const Point& point) override;
    // A press into the opening completes the step when "compleate_on_click" is set; always
    // false.
    bool on_select_press(const Point& point) override;
    uint32_t get_die_on_page() override { return die_on_page_; }
    // True for a point of the fader outside the hole's opening.
    bool inside(const Point& point) override;
    // The nine targets move the hole; other names are ignored.
    void on_page_action(const fw_game::NamedProperties& action) override;

    const std::shared_ptr<Fw::MemoryImage>& picture() const { return picture_; }
    const Point& hole_position() const { return hole_position_; }
    const std::string& img_name() const { return img_name_; }
    bool compleate_on_click() const { return compleate_on_click_; }
    int normal_cursor_requests() const { return cursor_requests_; }

private:
    // Composes the veil with its hole; in design mode the hole node's "dimensions" take the
    // fader's size.
    void rebuild_fader();
    void punch_hole(uint32_t* bits, int width, int height);
    std::shared_ptr<Fw::Image> hole_image() const;
    // The hole picture's pixel at the offset from its top-left; 0 outside it.
    uint32_t hole_pixel(int x, int y) const;
    bool in_fader(const Point& point) const;
    bool in_hole(const Point& point) const;

    Game* game_;
    std::string base_path_;
    ImageSource images_;
    fw::BasicSpot rect_;
    fw::BasicSpot hole_rect_;
    bool common_resource_ = false;
    math::Dimensions2<int> dimensions_;
    Fw::Color color_{0, 0, 0, 100};
    uint32_t die_on_page_ = 1;
    bool compleate_on_click_ = false;
    std::string img_name_;
    Point hole_position_;
    std::shared_ptr<Fw::MemoryImage> picture_;
    // The hole picture as cut at the last rebuild.
    std::vector<uint32_t> hole_bits_;
    int hole_width_ = 0;
    int hole_height_ = 0;
    bool built_ = false;
    // The constructor has read every key.
    bool made_ = false;
    int cursor_requests_ = 0;
    std::unique_ptr<fw::PropertySpotHolder> holder_;
    std::unique_ptr<fw::PropertySpotHolder> hole_holder_;
};

}  // namespace kolta::verdane
