#include "verdane/screens/day/level_up_screen.h"

#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "properties/property_manager_selecter.h"
#include "verdane/bouquets/town.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/progress/level_ups.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/hud/hud_services.h"
#include "verdane/hud/level_up_control.h"
#include "verdane/quests/properties_quest_manager.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"

namespace kolta::verdane {

namespace {

constexpr const char* kLayout = "root/level_up";
constexpr float kEffectTime = 0.2f;

}  // namespace

LevelUpScreen::LevelUpScreen(std::shared_ptr<ScreenHost> host, bool companion, bool view_only, bool keys_close)
    : VDBasicScreen(host->screen_system(), std::string(), kLevelUpScreenName),
      host_(std::move(host)),
      keys_close_(keys_close),
      companion_(companion),
      effect_(this, *host_, kEffectTime) {
    fw::ScreenControl& root = control();
    background_ = std::make_unique<ScreenBackGroundControl>(root, kLayout, host_->resources());
    title_image_ =
        std::make_unique<fw::StaticImage>(root, std::string(kLayout) + "/back_title", fw::lang_property_manager_id);
    if (Game* game = host_->game())
        panel_ = std::make_unique<LevelUpControl>(*game, companion, view_only, *background_);
    root.set_dimensions({host_->width(), host_->height()});
    if (auto resources = host_->resources())
        if (auto picture = resources->image("data/game/window_title")) title_image_->set_image(picture);
    title_text_ = std::make_unique<StaticTextSpotPropFarm>(*title_image_, std::string(kLayout) + "/title_text",
                                                           "root/level_up/header/@text", host_->resources());
}

LevelUpScreen::~LevelUpScreen() = default;

void LevelUpScreen::close_once() {
    if (closing_ || !is_top()) return;
    close(true);
    // A screen without a close effect is popped at once: no second close either way.
    closing_ = true;
}

void LevelUpScreen::on_focus() {
    VDBasicScreen::on_focus();
    if (Game* game = host_->game())
        if (auto town = game->current_town())
            if (auto* quests = town->quest_manager()) quests->update();
}

void LevelUpScreen::on_calculate() {
    VDBasicScreen::on_calculate();
    if (!panel_) {
        // Without a running game there is nothing to show.
        close_once();
        return;
    }
    if (panel_->is_done() || panel_->is_ok_pressed()) close_once();
}

void LevelUpScreen::on_escape() {
    if (keys_close_) close_once();
}

void LevelUpScreen::on_enter() {
    if (keys_close_) close_once();
}

fw::ScreenEffect* LevelUpScreen::make_close_effect() {
    effect_.set_closing(true);
    closing_ = true;
    return &effect_;
}

void register_level_up_screen() {
    set_level_up_screen_factory([](Game& game, bool companion, bool view_only) -> std::shared_ptr<screens::Screen> {
        auto* session = dynamic_cast<GameSession*>(game.session());
        if (!session) return nullptr;
        return std::make_shared<LevelUpScreen>(std::make_shared<SessionScreenHost>(*session), companion, view_only,
                                               true);
    });
}

}  // namespace kolta::verdane
