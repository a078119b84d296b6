#pragma once
// The "color" spot of dialog pages (namespace kolta::fw_game::gui, see
// dialog_interfaces.h): a rectangle filled with one colour, typically a translucent veil
// behind the page's other spots; the spot's alpha scales the colour's own.
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "kolta/fw/dialogs/dialog_page_spot.h"
#include "kolta/fw/gui/spots/basic_spot.h"

namespace kolta::fw {
class Control;
class PropertySpotHolder;
}  // namespace kolta::fw

namespace kolta::fw_game::gui {

class DialogResources;

class DialogPageColorSpot : public DialogPageSpot {
public:
    DialogPageColorSpot(DialogResources* resources, fw::Control* control, const std::string& path,
                        std::string manager_id);
    ~DialogPageColorSpot() override;

    void on_draw(Fw::Graphics* g) override;
    bool inside(const Point& point) override;
    uint32_t get_die_on_page() override { return die_on_page_; }

    const Fw::Color& color() const { return color_; }
    const fw::BasicSpot& rect() const { return rect_; }
    DialogResources* resources() const { return resources_; }

private:
    DialogResources* resources_;
    Fw::Color color_{0, 0, 0, 150};
    fw::BasicSpot rect_;
    uint32_t die_on_page_ = 1;
    std::unique_ptr<fw::PropertySpotHolder> layout_holder_;
};

}  // namespace kolta::fw_game::gui
