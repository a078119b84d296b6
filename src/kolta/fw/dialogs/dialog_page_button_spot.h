#pragma once
// The "button" spot of dialog pages (namespace kolta::fw_game::gui, see
// dialog_interfaces.h): a real button whose look is made of the text and image button
// spots named in "button_spots" and whose click runs the spot's page actions. While the
// spot is fully shown the button is a live child of the dialog control; while it fades
// the button is taken out of the tree and the spot draws a cached picture of it with the
// spot's alpha instead.
#include <memory>
#include <string>

#include "kolta/fw/dialogs/button_with_spots.h"
#include "kolta/fw/dialogs/dialog_interfaces.h"
#include "kolta/fw/dialogs/dialog_page_spot.h"

namespace Fw {
class MemoryImage;
}

namespace kolta::fw {
class Control;
class FwPropertyHolder;
}  // namespace kolta::fw

namespace kolta::fw_game::gui {

class DialogPageButtonSpot : public DialogPageSpot {
public:
    DialogPageButtonSpot(DialogResources* resources, DialogPageActionDispatcher* dispatcher,
                         const ReadActionsFunction& read_actions, fw::Control* parent, const std::string& path,
                         std::string manager_id);
    ~DialogPageButtonSpot() override;

    void update(float dt) override;
    void on_draw(Fw::Graphics* g) override;
    uint32_t get_die_on_page() override { return die_on_page_; }
    // The point is relative to the dialog control.
    bool inside(const Point& point) override;

    // Moves the picture and the live button together.
    void set_position(const Point& position);
    void set_button_spots(const std::string& list);
    void set_actions(const std::string& ids);
    // Runs the actions; nothing of the spot is touched once they ran, as they may drop
    // the page and this spot with it.
    void on_click();
    void render_image();

    ButtonWithSpots& button() { return *button_; }
    const std::shared_ptr<Fw::MemoryImage>& image() const { return image_; }
    const DialogActions& actions() const { return actions_; }

private:
    DialogResources* resources_;
    DialogPageActionDispatcher* dispatcher_;
    ReadActionsFunction read_actions_;
    fw::Control* parent_;
    std::string spots_base_;
    std::string manager_id_;
    std::unique_ptr<ButtonWithSpots> button_;
    uint32_t die_on_page_ = 1;
    DialogActions actions_;
    std::unique_ptr<fw::FwPropertyHolder> actions_holder_;
    std::shared_ptr<Fw::MemoryImage> image_;
    // The button's click function holds this weakly: a click after the spot died, or
    // the rest of a click whose actions dropped it, reaches nothing.
    std::shared_ptr<DialogPageButtonSpot*> self_;
};

}  // namespace kolta::fw_game::gui
