#pragma once
// The balloon of the tutorials' pages ("vd_tutorial_baloon"): the dialog system's balloon
// whose target commands ("to_first_bug", "to_veg_who_want_water", ...) point it at a farm
// object and name the object in its text ("%bug_name%", "%veg_name%", "%product_name%").
// A target that finds nothing leaves the balloon as it was; a target without a name keeps
// the names given before. Main thread only.
#include <string>

#include "kolta/fw/dialogs/dialog_page_baloon_spot.h"

namespace kolta::verdane {

class Game;

class VDDialogPageTutorialBaloonSpot : public fw_game::gui::DialogPageBaloonSpot {
public:
    VDDialogPageTutorialBaloonSpot(fw_game::gui::DialogResources* resources, fw::Control* control,
                                   const std::string& path, std::string manager_id, bool design_mode, Game* game,
                                   std::string base_path);
    ~VDDialogPageTutorialBaloonSpot() override;

    void on_page_action(const fw_game::NamedProperties& action) override;

    const std::shared_ptr<TextParams>& text_params() const { return params_; }

private:
    Game* game_;
    std::string base_path_;
    std::shared_ptr<TextParams> params_;
};

}  // namespace kolta::verdane
