#include "verdane/dialogs/tutorial_baloon_spot.h"

#include "fw_game/named_properties.h"
#include "kolta/text_params.h"
#include "verdane/dialogs/tutorial_targets.h"

namespace kolta::verdane {

VDDialogPageTutorialBaloonSpot::VDDialogPageTutorialBaloonSpot(fw_game::gui::DialogResources* resources,
                                                               fw::Control* control, const std::string& path,
                                                               std::string manager_id, bool design_mode, Game* game,
                                                               std::string base_path)
    : DialogPageBaloonSpot(resources, control, path, std::move(manager_id), design_mode),
      game_(game),
      base_path_(std::move(base_path)) {}

VDDialogPageTutorialBaloonSpot::~VDDialogPageTutorialBaloonSpot() = default;

void VDDialogPageTutorialBaloonSpot::on_page_action(const fw_game::NamedProperties& action) {
    const auto target = find_tutorial_target(action.name, game_, base_path_);
    if (!target) return;
    point_to(target->point);
    if (target->placeholder.empty()) return;
    auto params = std::make_shared<TextParams>();
    params->set(target->placeholder, target->name);
    params_ = params;
    set_text_params(std::move(params));
    reset_image();
}

}  // namespace kolta::verdane
