#pragma once
// The result page of a quest ("vd_quest_result_spot"): a framed panel around the row of
// what the quest brought, with a title picture and text above it and an OK button on its
// bottom edge. The panel points at the spot's rectangle, flipped as configured, or is
// centred by the page command "move_to_center". The OK button, or any left press on the
// page, closes it: the quest dialog screen is asked once for the next page. The panel is
// rendered once into a picture (with the OK button in it while the page fades in).
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "kolta/fw/dialogs/dialog_page_spot.h"
#include "kolta/fw/gui/spots/basic_spot.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/vector2.h"

namespace Fw {
class Font;
class Image;
class MemoryImage;
}  // namespace Fw
namespace kolta::fw {
class PropertySpotHolder;
}
namespace kolta::fw_game::gui {
class DialogControl;
class DialogResources;
}  // namespace kolta::fw_game::gui

namespace kolta::verdane {

class QuestDialogRequests;
class QuestResultControl;
class VDStringButton;

class VDQuestResultsDialogSpot : public fw_game::gui::DialogPageSpot {
public:
    VDQuestResultsDialogSpot(fw_game::gui::DialogResources* resources, fw_game::gui::DialogControl* control,
                             const std::string& path, const std::string& manager_id, QuestDialogRequests* screen);
    ~VDQuestResultsDialogSpot() override;

    void update(float dt) override;
    void on_draw(Fw::Graphics* g) override;
    // Closes the page wherever the press is.
    bool on_select_press(const Point& point) override;
    uint32_t get_die_on_page() override { return die_on_page_; }
    bool inside(const Point& point) override;
    // "move_to_center" only.
    void on_page_action(const fw_game::NamedProperties& action) override;

    // The OK button's click.
    void close();
    void place();
    // The panel's picture; null without a "tooltip_base".
    std::shared_ptr<Fw::MemoryImage> build_frame();
    void move_to(const Point& point);

    VDStringButton& ok_button() const { return *ok_button_; }
    const std::shared_ptr<Fw::MemoryImage>& frame() const { return frame_; }
    const math::Dimensions2<int>& frame_size() const { return frame_size_; }
    // The size of the last frame; tests set it to check the placement alone.
    void set_frame_size(const math::Dimensions2<int>& size) { frame_size_ = size; }
    bool closed() const { return closed_; }
    // The title plate drawn over the frame, and how far its top stands from the frame's top.
    const std::shared_ptr<Fw::Image>& title_picture() const { return title_picture_; }
    int title_y_offset() const { return title_y_offset_; }
    bool flip_horizontal() const { return flip_horizontal_; }
    bool flip_vertical() const { return flip_vertical_; }
    fw::BasicSpot& rect() { return rect_; }
    const QuestResultControl* result_control() const { return result_control_.get(); }

private:
    fw_game::gui::DialogResources* resources_;
    fw::BasicSpot rect_;
    bool common_resource_ = false;
    math::Dimensions2<int> dimensions_;
    math::Dimensions2<int> frame_size_;
    std::unique_ptr<fw::PropertySpotHolder> holder_;
    std::shared_ptr<Fw::MemoryImage> frame_;
    std::shared_ptr<VDStringButton> ok_button_;
    QuestDialogRequests* screen_;
    fw_game::gui::DialogControl* control_;
    uint32_t die_on_page_ = 1;
    int min_width_ = 200;
    int max_width_ = 200;
    math::Vector2<int> button_change_offset_;
    math::Vector2<int> pointer_offset_;
    bool flip_horizontal_ = false;
    bool flip_vertical_ = false;
    std::string tooltip_base_;
    std::string title_font_ = "title_24pt";
    std::string title_image_ = "data/game/window_title";
    Fw::Color title_text_color_{255, 255, 255, 255};
    int title_y_offset_ = -95;
    bool closed_ = false;
    bool asked_ = false;
    int32_t closed_on_page_ = 0;
    std::shared_ptr<Fw::Image> title_picture_;
    std::shared_ptr<Fw::Font> title_font_object_;
    std::unique_ptr<QuestResultControl> result_control_;
};

}  // namespace kolta::verdane
