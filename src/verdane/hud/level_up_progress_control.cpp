#include "verdane/hud/level_up_progress_control.h"

#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/progress/character_skills.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/universal_spot_button.h"

namespace kolta::verdane {

namespace {

std::unique_ptr<fw::StaticImage> make_image(fw::Control& parent, const std::string& path, const std::string& image) {
    auto control = std::make_unique<fw::StaticImage>(parent, path, fw::lang_property_manager_id);
    if (auto resources = VDResourceManager::instance()) control->set_image(resources->image(image));
    return control;
}

}  // namespace

LevelUpProgressControl::LevelUpProgressControl(fw::Control& panel, const SkillInfo& skill, bool view_only)
    : fw::Control(panel, panel.get_path() + "/level_up_progress_control/" + skill.name, fw::lang_property_manager_id),
      skill_(skill),
      view_only_(view_only),
      skill_name_(skill.name) {
    const std::string& p = get_path();
    holder_ = std::make_unique<fw::PropertyControlHolder>(*this, p, fw::lang_property_manager_id);
    back_image_ = make_image(*this, p + "/back_image", "data/game/level_up/back");
    icon_image_ = make_image(*back_image_, p + "/back_image/icon_image", "data/game/level_up/" + skill_name_);
    level_back_ = make_image(*this, p + "/back_skill_level", "data/game/level_up/back_skill_level");
    level_text_ = std::make_unique<StaticTextSpotPropFarm>(*level_back_, p + "/back_skill_level/text", "");
    show_number(skill_.level);
    if (view_only_) return;
    button_ = std::make_shared<VDUniversalSpotButton>(*this, p + "/skill_up_button", fw::common_property_manager_id,
                                                      true);
    button_->set_on_click([this] { select(); });
}

LevelUpProgressControl::~LevelUpProgressControl() = default;

bool LevelUpProgressControl::is_checked() const { return button_ && button_->is_checked(); }

void LevelUpProgressControl::set_checked(bool checked) {
    if (button_ && button_->is_checked() != checked) button_->set_checked(checked);
}

void LevelUpProgressControl::select() {
    if (!button_) return;
    if (on_select_) on_select_();
    set_checked(true);
}

const std::wstring& LevelUpProgressControl::level_text() const { return level_text_->text_spot().spot()->get_text(); }

void LevelUpProgressControl::show_number(int number) {
    shown_number_ = number;
    level_text_->text_spot().spot()->set_text(std::to_wstring(number));
}

void LevelUpProgressControl::on_update(float) {
    const int number = skill_.level + (is_checked() ? 1 : 0);
    if (number != shown_number_) show_number(number);
}

}  // namespace kolta::verdane
