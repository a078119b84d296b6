#include "verdane/screens/day/skill_up_screen.h"

#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/fw_helpers/rand.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/state/game.h"
#include "verdane/game/progress/level_ups.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/screens/day/choice_buttons.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/small_widgets.h"
#include "verdane/widgets/string_button.h"
#include "verdane/widgets/universal_spot_button.h"

namespace kolta::verdane {

namespace {

constexpr const char* kLayout = "root/skill_up_screen";
constexpr const char* kArea = "root/skill_up_screen/button_control";
constexpr const char* kButton = "root/skill_up_screen/button_control/button";

std::string at(const char* part) { return std::string(kLayout) + "/" + part; }

std::shared_ptr<Fw::Image> picture(ScreenHost& host, const std::string& path) {
    auto resources = host.resources();
    return resources ? resources->image(path) : nullptr;
}

bool helper_skill(const std::string& name) { return name.find("helper") != std::string::npos; }

}  // namespace

SkillUpScreen::SkillUpScreen(std::shared_ptr<ScreenHost> host, bool companion)
    : LevelUpChoiceScreen(std::move(host), kLayout, kSkillUpScreenName, companion, kSkillUpScreenSound) {
    fw::ScreenControl& root = control();
    button_area_ = std::make_unique<fw::Control>(root, kArea, fw::lang_property_manager_id);
    // The designer moves the buttons' area on the window in design mode.
    button_area_->set_editable(true);
    area_holder_ = std::make_unique<fw::FwPropertyHolder>(kArea, fw::lang_property_manager_id);
    background_ = std::make_unique<ScreenBackGroundControl>(root, kLayout, host_->resources());
    title_image_ = std::make_unique<fw::StaticImage>(root, at("back_title"), fw::lang_property_manager_id);
    avatar_image_ = std::make_unique<fw::StaticImage>(root, at("avatar"), fw::lang_property_manager_id);
    add_avatar_label(kLayout);
    root.set_dimensions({host_->width(), host_->height()});
    if (auto image = picture(*host_, "data/game/window_title")) title_image_->set_image(image);
    title_text_ = std::make_unique<StaticTextSpotPropFarm>(*title_image_, at("title_text"),
                                                           "root/skill_up_screen/header/@text", host_->resources());

    Game* game = host_->game();
    User* user = game ? game->user() : nullptr;
    if (user) user->skills().fill_skill_infos(choices_);
    for (const auto& [name, info] : choices_) {
        if (helper_skill(name) != companion_ || info.level >= info.count) continue;
        SkillButton entry;
        entry.skill = name;
        entry.button = std::make_shared<VDUniversalSpotButton>(*button_area_, kButton, fw::common_property_manager_id,
                                                               false, host_->resources());
        entry.image =
            std::make_shared<fw::StaticImage>(*entry.button, std::string(kButton) + "/image", fw::lang_property_manager_id);
        if (auto image = picture(*host_, "data/game/level_up/" + name)) entry.image->set_image(image);
        entry.stars = std::make_shared<DrawStarsControl>(static_cast<unsigned>(info.count),
                                                         static_cast<unsigned>(info.result_level), host_->resources());
        entry.button->add_child(*entry.stars);
        const auto size = entry.button->get_dimensions();
        const auto [width, height] = entry.image->get_image_size();
        entry.image->set_position({size.width / 2 - width / 2, size.height / 2 - height / 2});
        entry.button->set_on_click([this, name = name] { choose(name); });
        buttons_.push_back(std::move(entry));
    }
    arrange();
    // A skill in focus from the start; with none on offer OK only spends the level.
    if (!buttons_.empty())
        choose(buttons_[static_cast<std::size_t>(static_cast<unsigned>(Fw::Rand())) % buttons_.size()].skill);
    ok_->set_on_click([this] { apply(); });
    root.add_child(*ok_);
    root.add_child(*button_area_);
    ok_->set_enabled(true);
    if (auto avatar = picture(*host_, companion_ ? "data/game/helper_avatar" : "data/game/hero_avatar"))
        avatar_image_->set_image(avatar);
}

SkillUpScreen::~SkillUpScreen() = default;

void SkillUpScreen::arrange() {
    const int y_offset = area_holder_->int_value("y_offset", 0);
    area_holder_->int_value("left_offset", 0);
    std::vector<fw::Control*> placed;
    for (auto& entry : buttons_) placed.push_back(entry.button.get());
    arrange_choice_buttons(button_area_->get_dimensions().width, y_offset, placed);
}

void SkillUpScreen::choose(const std::string& skill) {
    const SkillButton* pressed = nullptr;
    for (const auto& entry : buttons_) {
        entry.button->set_checked(false);
        if (entry.skill == skill) pressed = &entry;
    }
    if (!pressed) return;
    focused_ = skill;
    fw::ScreenControl& root = control();
    // The texts of the skill that had the focus go with it.
    description_text_ = std::make_unique<StaticTextSpotPropFarm>(root, at("description"), "root/level_desc/@" + skill,
                                                                 host_->resources());
    name_text_ = std::make_unique<StaticTextSpotPropFarm>(root, at("name_text"), "root/level_titles/@" + skill,
                                                          host_->resources());
    pressed->button->set_checked(true);
}

void SkillUpScreen::apply() {
    // The close has started: a second press spends nothing.
    if (applied_) return;
    applied_ = true;
    Game* game = host_->game();
    User* user = game ? game->user() : nullptr;
    if (user) {
        const auto found = choices_.find(focused_);
        if (found != choices_.end()) user->skills().apply_level(found->second);
        if (companion_)
            user->inc_tamsel_level();
        else
            user->inc_hero_level();
    }
    if (!focused_.empty())
        post_screen_statistics(std::string(companion_ ? "level_up&who=tamsel&skill=" : "level_up&who=hero&skill=") +
                               focused_);
    if (is_top()) close(true);
}

void register_skill_up_screen() { set_skill_up_screen_maker(level_up_screen_maker<SkillUpScreen>()); }

}  // namespace kolta::verdane
