#include "verdane/dialogs/tutorial_spot_factory.h"

#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/spot_keys.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "verdane/dialogs/dialog_game.h"
#include "verdane/dialogs/fill_rect_spots.h"
#include "verdane/dialogs/person_spot.h"
#include "verdane/dialogs/tutorial_baloon_spot.h"
#include "verdane/dialogs/vd_dialog_page_baloon_spot.h"
#include "verdane/game/state/game.h"

namespace kolta::verdane {

using fw_game::gui::bind_setter;

namespace {

const char* const kTargets =
    "to_first_bug; to_first_prize; to_veg_who_want_water; to_first_product; to_first_dieing_vegetation; "
    "to_tutor_pos; to_helper; to_first_dropped_bug_item; to_global_shop";

}  // namespace

std::string dialog_base_path(const std::string& spot_path) {
    std::string base = spot_path;
    for (int cut = 0; cut < 2; ++cut) {
        const auto slash = base.rfind('/');
        base = slash == std::string::npos ? std::string() : base.substr(0, slash);
    }
    return base;
}

std::shared_ptr<fw_game::gui::DialogPageSpot> VDTutorialSpotFactory::create(const std::string& kind,
                                                                            const std::string& path,
                                                                            std::string manager_id,
                                                                            fw_game::gui::DialogControl* owner,
                                                                            fw_game::gui::DialogResources* resources,
                                                                            bool design_mode) {
    const std::string location = queries_ ? queries_->current_location() : std::string();
    if (kind == "person")
        return std::make_shared<DialogPageAnimationPersonVD>(resources, owner, path, manager_id, location, queries_);
    if (kind == "vd_baloon")
        return std::make_shared<VDDialogPageBaloonSpot>(resources, owner, path, manager_id, design_mode, location,
                                                        queries_);
    if (kind == "vd_fill_rect") return std::make_shared<VDDialogFillRectSpot>(owner, path, manager_id);
    if (kind == "vd_fill_rect_whiths_hole")
        return std::make_shared<VDDialogFillRectSpotWhitsHole>(owner, path, manager_id, game_, dialog_base_path(path));
    if (kind == "vd_tutorial_baloon")
        return std::make_shared<VDDialogPageTutorialBaloonSpot>(resources, owner, path, manager_id, design_mode,
                                                                game_, dialog_base_path(path));
    if (kind == "vd_compleate_tutorial")
        return std::make_shared<VDCompleateTutorialSpot>(owner, path, manager_id, game_);
    return nullptr;
}

std::string VDTutorialSpotFactory::kinds() {
    return "person; vd_baloon; vd_fill_rect; vd_fill_rect_whiths_hole; vd_tutorial_baloon; vd_compleate_tutorial";
}

std::string VDTutorialSpotFactory::action_names(const std::string& kind) {
    return kind == "vd_fill_rect_whiths_hole" || kind == "vd_tutorial_baloon" ? kTargets : "";
}

VDCompleateTutorialSpot::VDCompleateTutorialSpot(fw::Control* control, const std::string& path,
                                                 const std::string& manager_id, Game* game)
    : game_(game) {
    rect_.get_rect().right = kTutorialScreenWidth;
    rect_.get_rect().bottom = kTutorialScreenHeight;
    holder_ = std::make_unique<fw::PropertySpotHolder>(rect_, control, path, manager_id);
    auto& holder = *holder_;
    holder.bool_value("common_resource", false, properties::make_value_updater(&common_resource_));
    holder.int_value("deep_level", 0, bind_setter<int>([this](int level) { set_deep_level(level); }));
    set_position(holder.point_value("position", {0, 0},
                                    bind_setter<const Point&>([this](const Point& at) { set_position(at); })));
    holder.int_value("die_on_page", 1, properties::make_value_updater(&die_on_page_));
}

VDCompleateTutorialSpot::~VDCompleateTutorialSpot() { holder_.reset(); }

bool VDCompleateTutorialSpot::on_select_press(const Point& point) {
    const auto [width, height] = rect_.get_rect().get_dimensions();
    const Point& at = get_position();
    if (game_ && point.x >= at.x && point.x < at.x + width && point.y >= at.y && point.y < at.y + height)
        game_->complete_current_tutorial();
    return false;
}

}  // namespace kolta::verdane
