#pragma once
// The "baloon" spot of dialog pages (namespace kolta::fw_game::gui, see
// dialog_interfaces.h): a skin text laid out as markup, framed by a tooltip's frame
// image, with a tip. The centre of the spot's rectangle is the point the tip points at;
// the balloon is placed around it by its pointer offset and two flips. The balloon is
// rendered once into a picture, which every change of its look drops.
#include <memory>
#include <string>

#include "kolta/fw/dialogs/dialog_page_markup_spot.h"
#include "kolta/math/vector2.h"

namespace kolta {
class TextParams;
}

namespace kolta::fw_game::gui {

class DialogPageBaloonSpot : public DialogPageMarkupSpot {
public:
    DialogPageBaloonSpot(DialogResources* resources, fw::Control* control, const std::string& path,
                         std::string manager_id, bool design_mode);
    ~DialogPageBaloonSpot() override;

    void on_draw(Fw::Graphics* g) override;
    // Called while rendering, once the text is laid out and before it is framed.
    virtual void on_content_created(fw::Control* content) {}

    void set_font(const std::string& name);
    void set_color(const Fw::Color& color);
    void set_tooltip_base(const std::string& path);
    void set_min_width(int width);
    void set_max_width(int width);
    void set_flip_horizontal(bool flip);
    void set_flip_vertical(bool flip);
    bool flip_horizontal() const { return flip_horizontal_; }
    bool flip_vertical() const { return flip_vertical_; }
    // Moves the balloon; the picture stays.
    void set_pointer_offset(const math::Vector2<int>& offset);
    // The picture stays: call reset_image when the text must change at once.
    void set_text_params(std::shared_ptr<TextParams> params) { text_params_ = std::move(params); }
    void reset_image() { picture_.reset(); }
    // Places the tip at the point and flips the balloon to stay on the screen.
    void point_to(const Point& point);
    // Re-anchors the picture: the tip lands on the rectangle's centre.
    void update_position();
    // Null without a "tooltip_base".
    std::shared_ptr<Fw::MemoryImage> render_image();

    const std::shared_ptr<Fw::MemoryImage>& image() const { return picture_; }
    fw::BasicSpot& rect() { return box_; }
    // The size of the last rendering; tests set it to check the placement alone.
    void set_image_size(int width, int height) {
        image_width_ = width;
        image_height_ = height;
    }
    const Point& text_offset() const { return text_offset_; }

private:
    std::shared_ptr<Fw::MemoryImage> make_picture() override { return render_image(); }

    int min_width_ = 200;
    int max_width_ = 200;
    math::Vector2<int> pointer_offset_;
    bool flip_horizontal_ = false;
    bool flip_vertical_ = false;
    std::shared_ptr<TextParams> text_params_;
    int image_width_ = 0;
    int image_height_ = 0;
    Point text_offset_;
    std::string tooltip_base_;
};

}  // namespace kolta::fw_game::gui
