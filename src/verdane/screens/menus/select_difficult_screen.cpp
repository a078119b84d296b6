#include "verdane/screens/menus/select_difficult_screen.h"

#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/log_channels.h"
#include "kolta/screens/screen_system.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/state/tutorial_starter.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/string_button.h"
#include "verdane/widgets/universal_spot_button.h"

namespace kolta::verdane {

namespace {

const std::string kLayout = "root/screens/select_difficult_screen";

}  // namespace

SelectDifficultScreen::SelectDifficultScreen(std::shared_ptr<ScreenHost> host, GameSession& session)
    : SelectDifficultScreen(std::move(host), session.user().get(), session.game()) {}

SelectDifficultScreen::SelectDifficultScreen(std::shared_ptr<ScreenHost> host, User* user, Game* game)
    : VDBasicScreen(host->screen_system(), kLayout, kSelectDifficultScreenName), host_(std::move(host)), user_(user),
      game_(game), effect_(this, *host_, kEffectTime) {
    fw::ScreenControl& root = control();
    background_ = std::make_unique<ScreenBackGroundControl>(root, kLayout, host_->resources());
    title_image_ = std::make_unique<fw::StaticImage>(root, kLayout + "/title_image", fw::lang_property_manager_id);
    title_text_ = std::make_unique<StaticTextSpotPropFarm>(*title_image_, kLayout + "/title_text",
                                                           "root/headers/@difficult", host_->resources());
    const auto button = [&](const char* name, const char* label) {
        return std::make_unique<VDStringButton>(background_.get(), kLayout + "/" + name, fw::common_property_manager_id,
                                                std::string(label), false, -1, false, host_->resources());
    };
    casual_ = button("casual", "root/button/difficult/@casual");
    hardcore_ = button("hardcore", "root/button/difficult/@hardcore");
    tutorial_ = std::make_unique<VDUniversalSpotButton>(*background_, kLayout + "/checkbox",
                                                        fw::common_property_manager_id, false, host_->resources());
    description_ = std::make_unique<StaticTextSpotPropFarm>(*background_, kLayout + "/description",
                                                            kLayout + "/@description", host_->resources());
    holder_ = std::make_unique<fw::FwPropertyHolder>(kLayout, fw::common_property_manager_id);
    if (auto resources = host_->resources())
        if (auto picture = resources->image("data/game/window_title")) title_image_->set_image(picture);
    casual_->set_on_click([this] { choose(0); });
    hardcore_->set_on_click([this] { choose(1); });
    tutorial_->set_checked(user_ && game_ && user_->is_new_game(game_->name()));
    root.set_dimensions({host_->width(), host_->height()});
    post_screen_statistics("select_difficult_screen");
}

SelectDifficultScreen::~SelectDifficultScreen() = default;

void SelectDifficultScreen::choose(int difficulty) {
    if (chosen_) return;
    chosen_ = true;
    const bool tutorial = tutorial_->is_checked();
    if (tutorial && user_) user_->clear_marks();
    if (game_) game_->set_difficulty(difficulty);
    post_screen_statistics("difficulty&difficult=" + std::to_string(difficulty));
    if (tutorial) {
        if (game_) game_->set_mark(kTutorialEnabledMark);
        post_screen_statistics("tutorial&enabled=yes");
    } else {
        if (game_) game_->reset_mark(kTutorialEnabledMark);
        post_screen_statistics("tutorial&enabled=no");
    }
    channels::information().stream() << "Select difficulty: " << difficulty << (tutorial ? ", tutorial\n" : "\n");
    if (screens::ScreenSystem* system = host_->screen_system()) system->pop();
    if (on_selected_) on_selected_();
}

}  // namespace kolta::verdane
