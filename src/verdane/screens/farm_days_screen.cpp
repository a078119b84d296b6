#include "verdane/screens/farm_days_screen.h"

#include "kolta/fw/gui/screen_control.h"
#include "kolta/log_channels.h"
#include "kolta/screens/screen_system.h"
#include "verdane/farm/farm.h"
#include "verdane/game/game.h"
#include "verdane/screens/game_screen.h"
#include "verdane/screens/screen_host.h"

namespace kolta::verdane {

FarmDaysScreen::FarmDaysScreen(std::shared_ptr<ScreenHost> host)
    : VDBasicScreen(host->screen_system(), std::string(), kFarmDaysScreenName), host_(std::move(host)) {
    control().set_dimensions({host_->width(), host_->height()});
}

FarmDaysScreen::~FarmDaysScreen() = default;

void FarmDaysScreen::on_focus() {
    VDBasicScreen::on_focus();
    screens::ScreenSystem* system = host_->screen_system();
    if (!system) return;
    if (host_->leaving() || !host_->game()) {
        system->pop();
        return;
    }
    start_day();
}

void FarmDaysScreen::start_day() {
    Game* game = host_->game();
    if (game->current_location().empty()) game->set_current_location(kFirstLocation);
    const auto farm = game->enter_farm();
    if (!farm) return;
    farm->begin_day();
    host_->screen_system()->push(std::make_shared<GameScreen>(host_));
    game->next_day();
    ++days_started_;
    channels::information().stream() << "Farm days: day " << game->day() << " on " << farm->location()
                                     << ", GameScreen pushed\n";
}

}  // namespace kolta::verdane
