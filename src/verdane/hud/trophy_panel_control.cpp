#include "verdane/hud/trophy_panel_control.h"

#include "kolta/fw/dialogs/button_with_spots.h"
#include "kolta/profiler.h"
#include "properties/property_manager_selecter.h"
#include "verdane/bouquets/trophy_manager.h"
#include "verdane/game/state/game.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/hud/hud_services.h"
#include "verdane/shop/shop_services.h"
#include "verdane/widgets/universal_spot_button.h"

namespace kolta::verdane {

TrophyPanelControl::TrophyPanelControl(fw::Control& parent, const std::string& path, Game* game)
    : fw::MacOSLikePanel(path, fw::common_property_manager_id), game_(game) {
    parent.add_child(*this);
}

TrophyPanelControl::~TrophyPanelControl() {
    clear_controls();
    buttons_.clear();
}

std::string TrophyPanelControl::icon_name(const Entry& entry) {
    return icon_folder + entry.first + "_" + std::to_string(entry.second);
}

std::vector<std::shared_ptr<Trophy>> TrophyPanelControl::trophies() const {
    User* user = game_ ? game_->user() : nullptr;
    if (!user) return {};
    return user->trophies().trophies();
}

std::vector<std::shared_ptr<Trophy>> TrophyPanelControl::ready_trophies() const {
    std::vector<std::shared_ptr<Trophy>> ready;
    if (!game_) return ready;
    for (const auto& trophy : trophies())
        if (trophy && trophy_ready(*game_, *trophy)) ready.push_back(trophy);
    return ready;
}

void TrophyPanelControl::on_trophy_click() {
    post_hud_statistics("on_trophy_click");
    const auto ready = ready_trophies();
    if (ready.empty() || !game_) return;
    push_shop_screen_over(*game_, make_trophy_screen(*game_, ready.front()));
}

void TrophyPanelControl::on_update(float seconds) {
    fw::MacOSLikePanel::on_update(seconds);
    ProfileBlock scope("TrophyPanelControl::on_update");
    std::vector<Entry> entries;
    for (const auto& trophy : ready_trophies()) entries.emplace_back(trophy->name(), trophy->level() + 1);
    if (entries != shown_) rebuild(entries);
}

void TrophyPanelControl::rebuild(const std::vector<Entry>& entries) {
    clear_controls();
    buttons_.clear();
    shown_ = entries;
    auto resources = VDResourceManager::instance();
    std::shared_ptr<fw::ImageLoader> images;
    if (resources) images = std::shared_ptr<fw::ImageLoader>(resources, &resources->image_loader());
    for (const Entry& entry : entries) {
        auto button = std::make_shared<VDUniversalSpotButton>(*this, get_path() + "/vd_button",
                                                              fw::common_property_manager_id, true);
        button->set_on_click([this] { on_trophy_click(); });
        const auto picture = image_or_none(resources, icon_name(entry));
        button->add_spot(fw_game::gui::ImageButtonSpot::create(picture, picture, picture, picture,
                                                               get_path() + "/vd_button/spots/icon",
                                                               fw::common_property_manager_id, images));
        add_control(*button);
        buttons_.push_back(std::move(button));
    }
}

}  // namespace kolta::verdane
