#include "verdane/screens/day/perks_screen.h"

#include <algorithm>

#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/text_params.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/state/game.h"
#include "verdane/game/progress/level_ups.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/quests/perk.h"
#include "verdane/screens/day/choice_buttons.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/shop/shop_services.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/string_button.h"
#include "verdane/widgets/universal_spot_button.h"

namespace kolta::verdane {

namespace {

constexpr const char* kLayout = "root/perks_screen";
constexpr const char* kArea = "root/perks_screen/button_control";
constexpr const char* kButton = "root/perks_screen/button_control/button";
constexpr const char* kPerkButtonSounds = "data/sounds/perks/perk_button_%state%";
constexpr std::size_t kOffered = 3;

// The perks the character may take now, in the user's order.
std::vector<std::shared_ptr<Perk>> candidates(Game* game, bool companion) {
    std::vector<std::shared_ptr<Perk>> found;
    User* user = game ? game->user() : nullptr;
    if (!user) return found;
    const int started = companion ? level_ups::tamsel_perks_started(*game) : level_ups::hero_perks_started(*game);
    const bool limit_reached = started >= level_ups::perks_started_limit;
    for (const auto& perk : user->perks()) {
        if (perk->is_helper_perk() != companion) continue;
        if (limit_reached && perk->level() < 1) continue;
        if (perk->can_level_up()) found.push_back(perk);
    }
    return found;
}

}  // namespace

PerksScreen::PerksScreen(std::shared_ptr<ScreenHost> host, bool companion)
    : LevelUpChoiceScreen(std::move(host), kLayout, kPerksScreenName, companion, kPerksScreenSound) {
    fw::ScreenControl& root = control();
    button_area_ = std::make_unique<fw::Control>(root, kArea, fw::lang_property_manager_id);
    // The designer moves the buttons' area on the window in design mode.
    button_area_->set_editable(true);
    area_holder_ = std::make_unique<fw::FwPropertyHolder>(kArea, fw::lang_property_manager_id);
    background_ = std::make_unique<ScreenBackGroundControl>(root, kLayout, host_->resources());
    title_image_ =
        std::make_unique<fw::StaticImage>(root, std::string(kLayout) + "/back_title", fw::lang_property_manager_id);
    avatar_image_ =
        std::make_unique<fw::StaticImage>(root, std::string(kLayout) + "/avatar", fw::lang_property_manager_id);
    add_avatar_label(kLayout);
    root.set_dimensions({host_->width(), host_->height()});
    if (auto image = image_or_none(host_->resources(), "data/game/window_title")) title_image_->set_image(image);
    title_text_ = std::make_unique<StaticTextSpotPropFarm>(*title_image_, std::string(kLayout) + "/title_text",
                                                           "root/perks_screen/header/@text", host_->resources());

    // Up to three distinct perks drawn at random.
    std::vector<std::shared_ptr<Perk>> pool = candidates(host_->game(), companion_);
    while (offered_.size() < kOffered && !pool.empty()) {
        const std::size_t at = static_cast<std::size_t>(static_cast<unsigned>(Fw::Rand())) % pool.size();
        offered_.push_back(pool[at]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    const auto star = image_or_none(host_->resources(), "data/perks/rang_star");
    for (std::size_t i = 0; i < offered_.size(); ++i) {
        PerkButton entry;
        entry.perk = offered_[i];
        entry.button = std::make_unique<VDUniversalSpotButton>(*button_area_, kButton, fw::common_property_manager_id,
                                                               false, host_->resources());
        entry.icon = std::make_unique<fw::StaticImage>(*entry.button, std::string(kButton) + "/icon_image",
                                                       fw::lang_property_manager_id);
        if (auto icon = image_or_none(host_->resources(), entry.perk->image_path())) entry.icon->set_image(icon);
        entry.button->set_sound(kPerkButtonSounds);
        // One star per level the perk reaches when taken.
        for (int n = 1; n <= entry.perk->level() + 1; ++n) {
            auto image = std::make_unique<fw::StaticImage>(
                *entry.button, std::string(kButton) + "/rang_star_" + std::to_string(n), fw::lang_property_manager_id);
            if (star) image->set_image(star);
            entry.stars.push_back(std::move(image));
        }
        entry.button->set_on_click([this, i] { choose(i); });
        buttons_.push_back(std::move(entry));
    }
    arrange();
    // A perk in focus from the start; with none on offer OK only closes.
    if (!buttons_.empty()) choose(static_cast<std::size_t>(static_cast<unsigned>(Fw::Rand())) % buttons_.size());
    ok_->set_on_click([this] { apply(); });
    root.add_child(*ok_);
    root.add_child(*button_area_);
    ok_->set_enabled(true);
    const char* avatar_path = companion_ ? "data/game/helper_avatar" : "data/game/hero_avatar";
    if (auto avatar = image_or_none(host_->resources(), avatar_path)) avatar_image_->set_image(avatar);
}

PerksScreen::~PerksScreen() = default;

void PerksScreen::arrange() {
    const int y_offset = area_holder_->int_value("y_offset", 0);
    area_holder_->int_value("left_offset", 0);
    std::vector<fw::Control*> placed;
    for (auto& entry : buttons_) placed.push_back(entry.button.get());
    arrange_choice_buttons(button_area_->get_dimensions().width, y_offset, placed);
}

void PerksScreen::choose(std::size_t index) {
    if (index >= buttons_.size()) return;
    for (auto& entry : buttons_) entry.button->set_checked(false);
    focused_ = buttons_[index].perk;
    TextParams params;
    focused_->fill_text_params(params, true, true);
    name_key_ = focused_->name_text_path();
    description_key_ = focused_->desc_text_path(true);
    description_ = description_key_.empty() ? std::wstring() : shop_text(description_key_, params);
    name_ = shop_text(name_key_, params);
    fw::ScreenControl& root = control();
    description_control_ = std::make_unique<StaticTextSpotPropFarm>(root, std::string(kLayout) + "/description",
                                                                    std::string(), host_->resources());
    name_control_ = std::make_unique<StaticTextSpotPropFarm>(root, std::string(kLayout) + "/name_text", std::string(),
                                                             host_->resources());
    description_control_->text_spot().spot()->set_text(description_);
    name_control_->text_spot().spot()->set_text(name_);
    buttons_[index].button->set_checked(true);
    fw::FwVisualHoldersManager* editor = fw::FwVisualHoldersManager::instance();
    if (editor && fw::settings::config_keys().debug_design_mode.get()) {
        if (!text_editor_) text_editor_ = std::make_shared<PerksPropEventListener>(*this);
        for (StaticTextSpotPropFarm* text : {name_control_.get(), description_control_.get()})
            editor->add_listener(&text->text_spot().get_rect_holder(), text_editor_);
    }
}

void PerksScreen::bind_text_keys() {
    if (name_control_) name_control_->text_spot().set_text_path(name_key_);
    if (description_control_) description_control_->text_spot().set_text_path(description_key_);
}

void PerksPropEventListener::on_selected(fw::RectanglePropertyHolderBase*) {
    if (fw::FwVisualHoldersManager::is_active()) screen_.bind_text_keys();
}

void PerksScreen::apply() {
    if (applied_) return;
    applied_ = true;
    if (focused_ && focused_->can_level_up()) focused_->level_up();
    if (is_top()) close(true);
}

void register_perks_screen() { set_perks_screen_maker(level_up_screen_maker<PerksScreen>()); }

}  // namespace kolta::verdane
