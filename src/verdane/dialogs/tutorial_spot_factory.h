#pragma once
// The spot kinds of the tutorials' dialog pages, and the completion spot
// ("vd_compleate_tutorial"): an invisible rectangle on a tutorial page whose left press
// completes the current tutorial step while the press still reaches the game below (it
// never counts as covering a point). Faded out by "hide", it is inert until "show".
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "kolta/fw/dialogs/dialog_interfaces.h"
#include "kolta/fw/dialogs/dialog_page_spot.h"
#include "kolta/fw/gui/spots/basic_spot.h"

namespace kolta::fw {
class Control;
class PropertySpotHolder;
}  // namespace kolta::fw

namespace kolta::verdane {

class DialogGame;
class Game;

// The window's size in this game: the default size of the full-screen tutorial spots.
inline constexpr int kTutorialScreenWidth = 1024;
inline constexpr int kTutorialScreenHeight = 768;

// The spot path without its last two components: the dialog's own node, such as
// "root/tutorials/<name>" for ".../page_1/fader".
std::string dialog_base_path(const std::string& spot_path);

class VDTutorialSpotFactory : public fw_game::gui::DialogSpotFactory {
public:
    // The game's view answers the persons and balloons; either may be null.
    VDTutorialSpotFactory(Game* game, DialogGame* queries) : game_(game), queries_(queries) {}

    std::shared_ptr<fw_game::gui::DialogPageSpot> create(const std::string& kind, const std::string& path,
                                                         std::string manager_id,
                                                         fw_game::gui::DialogControl* owner,
                                                         fw_game::gui::DialogResources* resources,
                                                         bool design_mode) override;
    std::string kinds() override;
    // The targets for the fader and the tutorial balloon, empty for the other kinds.
    std::string action_names(const std::string& kind) override;
    // No tutorial command carries parameters.
    void read_action_params(fw_game::NamedProperties&, properties::PropertyHolder&) override {}

private:
    Game* game_;
    DialogGame* queries_;
};

class VDCompleateTutorialSpot : public fw_game::gui::DialogPageSpot {
public:
    VDCompleateTutorialSpot(fw::Control* control, const std::string& path, const std::string& manager_id,
                            Game* game);
    ~VDCompleateTutorialSpot() override;

    void on_draw(Fw::Graphics*) override {}
    // Completes the current step for a press inside the rectangle; always false.
    bool on_select_press(const Point& point) override;
    uint32_t get_die_on_page() override { return die_on_page_; }
    bool inside(const Point&) override { return false; }

    const fw::BasicSpot& rect() const { return rect_; }

private:
    Game* game_;
    fw::BasicSpot rect_;
    bool common_resource_ = false;
    uint32_t die_on_page_ = 1;
    std::unique_ptr<fw::PropertySpotHolder> holder_;
};

}  // namespace kolta::verdane
